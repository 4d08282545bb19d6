#pragma once
// Writes the complete file set of a knowledge base for a hard-disk install.
#include <filesystem>

#include "knowledge_base/file_set/source_model.h"

namespace zel::zelkb {

struct BuildOptions {
  bool writeSpec = false;  // also the run directory's "spec"
  bool replace = false;    // replace a directory that already holds files
};

// Writes every file into a new directory beside `dir`, then renames it into place, so that a
// failure leaves nothing behind. Throws platform::SystemError or std::runtime_error.
void BuildKnowledgeBase(const KbModel& model, const std::filesystem::path& dir,
                        const BuildOptions& options = {});
// Writes the files into an existing empty directory (no rename).
void WriteKnowledgeBase(const KbModel& model, const std::filesystem::path& dir, bool writeSpec);

}  // namespace zel::zelkb
