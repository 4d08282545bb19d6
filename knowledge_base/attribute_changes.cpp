/*
 * Answers whether a wording is in use, and changes one attribute's wording or classification. A
 * new wording goes through the arrays, then the class file, then the wording record. A move
 * touches only the two class files, because the arrays and records go by attribute number and not
 * by classification. Both changes find the class-file line by that number.
 */
#include "knowledge_base/attribute_changes.h"

#include <algorithm>
#include <vector>

#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "platform/files.h"

namespace zel::knowledge_base {
namespace {

// Throws when the number is not listed, so callers use the iterator without testing it. It points
// into the caller's vector and is valid only until that vector changes.
std::vector<ClassEntry>::iterator FindLine(std::vector<ClassEntry>& entries, int attribute,
                                           const KnowledgeBase& kb,
                                           std::string_view classification) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const ClassEntry& e) { return e.attribute == attribute; });
  if (found == entries.end()) {
    ThrowDamaged(kb.ClassFileName(classification),
                 "it does not list attribute " + std::to_string(attribute));
  }
  return found;
}

}  // namespace

bool WordingTaken(const KnowledgeBase& kb, int attributeCount, std::string_view wording) {
  // Reading the order also checks that its elements lie in 1 … attributeCount, so the search asks
  // ReadWording only for existing attributes.
  const IndexArray order = ReadOrderArray(kb, files::kAttributeOrder, attributeCount);
  return LookUpName(
             order, [&](int a) { return ReadWording(kb, a); }, wording)
      .found;
}

void ChangeWording(const KnowledgeBase& kb, std::string_view classification, int attribute,
                   const std::string& wording, int attributeCount, std::string_view alphabet) {
  AttributeArrays arrays = ReadAttributeArrays(kb, attributeCount);
  // The order is searched before the names file changes: the attribute has left the order by
  // then, so its old wording is never compared.
  RenameAttributeInArrays(arrays, attribute, wording, alphabet,
                          [&](int a) { return ReadWording(kb, a); });
  WriteAttributeArrays(kb, arrays);

  std::vector<ClassEntry> entries = ReadClassFile(kb, classification, attributeCount);
  FindLine(entries, attribute, kb, classification)->wording = wording;
  std::vector<std::string> lines;
  for (const ClassEntry& entry : entries) lines.push_back(ClassLine(entry));
  // Sorting starts at character 6, after the five digits of the number, so the file is ordered by
  // wording.
  ShellSortLines(lines, 6);
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  platform::WriteWholeFile(kb.drives(), kb.ClassFileName(classification), bytes);

  WriteWording(kb, attribute, wording);
}

void MoveToClassification(const KnowledgeBase& kb, std::string_view from, std::string_view to,
                          int attribute, int attributeCount) {
  std::vector<ClassEntry> old = ReadClassFile(kb, from, attributeCount);
  const auto line = FindLine(old, attribute, kb, from);
  // Copied before the erase, which invalidates `line`.
  const ClassEntry moved = *line;
  old.erase(line);
  // Removing one line leaves the others in order, so this file needs no sort.
  WriteClassFile(kb, from, old);
  AddToClassFile(kb, to, {moved});
}

}  // namespace zel::knowledge_base
