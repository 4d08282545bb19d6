#pragma once
// Creating, renaming and deleting classifications: "class." stays sorted by name and every
// classification keeps its class file. Run each change inside one transaction (edit.h).
#include <string>
#include <string_view>
#include <vector>

#include "knowledge_base/location.h"

namespace zel::knowledge_base {

// True when `name` (as stored) may not name a classification besides `others`: its first
// eight characters equal those of another (ignoring case), name a file of the data base, or
// name a class file left behind by a deleted classification that still holds lines (an
// empty one is taken over).
bool ClassificationNameTaken(const KnowledgeBase& kb, const std::vector<std::string>& others,
                             std::string_view name);

// Each returns "class." as written, sorted by name.
// Adds `name`; its class file is made when an attribute first moves into it.
std::vector<std::string> CreateClassification(const KnowledgeBase& kb, const std::string& name);
// Renames classification `index` (0-based in `names`) and its class file; an empty class file
// already under the new name is replaced.
std::vector<std::string> RenameClassification(const KnowledgeBase& kb,
                                              std::vector<std::string> names, size_t index,
                                              const std::string& newName);
// Removes classification `index` from "class."; its class file (empty) stays on the disk.
std::vector<std::string> DeleteClassification(const KnowledgeBase& kb,
                                              std::vector<std::string> names, size_t index);

}  // namespace zel::knowledge_base
