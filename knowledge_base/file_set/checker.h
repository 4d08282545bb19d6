#pragma once
// Verifies the invariants of a data base's file set; each violation is one sentence.
#include <filesystem>
#include <string>
#include <vector>

namespace zel::zelkb {

std::vector<std::string> CheckKnowledgeBase(const std::filesystem::path& dir,
                                            const std::string& name = "");

}  // namespace zel::zelkb
