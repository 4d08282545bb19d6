#pragma once
// A small data base at the edges of the list sizes, and byte snapshots of a directory.
#include <filesystem>
#include <map>
#include <string>

#include "knowledge_base/file_set/source_model.h"

namespace zel::journal_testing {

// 90 diseases and 12 attributes. Attribute 1 is listed by 20 diseases (1-20), 2 by 21 (1-21),
// 3 by 80 (1-80), 4 by 81 (1-81), 12 (the highest) by 81 (10-90); 5-11 by a few. Three
// classifications; diseases 1-5 have chains.
zelkb::KbModel SmallModel();

// Every file of `dir` (hidden ones too) with its bytes, except the lock file, which a writer
// creates and which is not part of the data base.
using Snapshot = std::map<std::string, std::string>;
Snapshot TakeSnapshot(const std::filesystem::path& dir);
// The first difference, "" when equal.
std::string Difference(const Snapshot& expected, const Snapshot& actual);

void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace zel::journal_testing
