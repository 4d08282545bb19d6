#pragma once
// Reads a data base's file set back into a model (for dump). Damaged or foreign files raise
// platform::SystemError or std::runtime_error with a sentence naming the file.
#include <filesystem>
#include <string>

#include "tools/zelkb/source_model.h"

namespace zel::zelkb {

// The data-base name: the one "key.*" file of the directory, or `name` when given.
std::string FindDataBaseName(const std::filesystem::path& dir, const std::string& name = "");
KbModel ReadKnowledgeBase(const std::filesystem::path& dir, const std::string& name = "");
// The source text of a model; parsing it gives the model back.
std::string WriteSource(const KbModel& model);

}  // namespace zel::zelkb
