/*
 * Changes the list of classifications and returns it as written. Callers test a name with
 * ClassificationNameTaken first, since the changes themselves do not check for clashes. Renaming
 * also moves the class file, while creating and deleting touch only the list.
 */
#include "knowledge_base/classification_changes.h"

#include <algorithm>
#include <cctype>

#include "knowledge_base/classifications.h"
#include "platform/files.h"

namespace zel::knowledge_base {
namespace {

// A missing file and an empty one both give false, so either leaves the name free.
bool HoldsLines(const KnowledgeBase& kb, std::string_view name) {
  const std::string file = kb.ClassFileName(name);
  if (!platform::FileExists(kb.drives(), file)) return false;
  return !platform::ReadWholeFile(kb.drives(), file).empty();
}

// The four-iterator form of std::equal gives false for texts of different lengths. The casts
// matter because std::tolower is undefined for negative values other than EOF.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool ClassificationNameTaken(const KnowledgeBase& kb, const std::vector<std::string>& others,
                             std::string_view name) {
  return IsDuplicateClassification(others, name) || HoldsLines(kb, name);
}

std::vector<std::string> CreateClassification(const KnowledgeBase& kb, const std::string& name) {
  AddClassifications(kb, {name});
  return ReadClassifications(kb);
}

std::vector<std::string> RenameClassification(const KnowledgeBase& kb,
                                              std::vector<std::string> names, size_t index,
                                              const std::string& newName) {
  // at() throws std::out_of_range for a bad index before a file is touched.
  const std::string from = kb.ClassFileName(names.at(index));
  const std::string to = kb.ClassFileName(newName);
  // The drives find files whatever the case of their names: a name that differs from the
  // old one only in case keeps its file.
  if (!SameIgnoringCase(from, to)) {
    // The file is removed without looking at its contents; ClassificationNameTaken is what
    // establishes that it holds no lines.
    if (platform::FileExists(kb.drives(), to)) platform::RemoveFile(kb.drives(), to);
    platform::RenameFile(kb.drives(), from, to);
  }
  names[index] = newName;
  // The new name may sort elsewhere, so `index` need not point at this classification in the
  // returned list.
  ShellSortLines(names, 1);
  WriteClassifications(kb, names);
  return names;
}

std::vector<std::string> DeleteClassification(const KnowledgeBase& kb,
                                              std::vector<std::string> names, size_t index) {
  // `index` must be below names.size(), as erase does not check it. The remaining names keep their
  // order, so no sort follows.
  names.erase(names.begin() + static_cast<long>(index));
  WriteClassifications(kb, names);
  return names;
}

}  // namespace zel::knowledge_base
