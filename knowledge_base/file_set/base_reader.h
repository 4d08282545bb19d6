#pragma once
// Reads a data base's file set back into a model (for dump). Damaged or foreign files raise
// platform::SystemError or std::runtime_error with a sentence naming the file.
#include <filesystem>
#include <string>

#include "knowledge_base/file_set/source_model.h"
#include "platform/drives.h"

namespace zel::zelkb {

// A data base's serial as the first five characters of "ds." record 1201 hold it: one to five
// printable ASCII characters, not beginning with a blank (the rest is padding).
bool IsSerial(const std::string& serial);
// The data-base name: the one "key.*" file of the directory, or `name` when given.
std::string FindDataBaseName(const std::filesystem::path& dir, const std::string& name = "");
KbModel ReadKnowledgeBase(const std::filesystem::path& dir, const std::string& name = "");
// The source text of a model; parsing it gives the model back.
std::string WriteSource(const KbModel& model);

}  // namespace zel::zelkb
