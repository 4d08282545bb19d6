#pragma once
// Writes the complete file set of a knowledge base for a hard-disk install.
#include <filesystem>
#include <vector>

#include "knowledge_base/file_set/source_model.h"
#include "platform/fault_injection.h"

namespace zel::zelkb {

struct BuildOptions {
  bool writeSpec = false;  // also the run directory's "spec"
  bool replace = false;    // replace a directory that already holds files
  // Further files copied into the new directory with the rest (the evaluation's mappings).
  std::vector<std::filesystem::path> companionFiles;
  platform::FaultInjector* faults = nullptr;  // tests: sees every write of the build
};

// Writes every file into a new directory beside `dir`, then swaps it into place in one step,
// so that a failure or a crash leaves the old directory (or none) whole. Throws
// platform::SystemError or std::runtime_error.
void BuildKnowledgeBase(const KbModel& model, const std::filesystem::path& dir,
                        const BuildOptions& options = {});
// Writes the files into an existing empty directory (no rename).
void WriteKnowledgeBase(const KbModel& model, const std::filesystem::path& dir, bool writeSpec);

}  // namespace zel::zelkb
