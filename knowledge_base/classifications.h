#pragma once
// Classifications ("class.", one name per line in byte order) and the class files (one line
// per attribute: five digits of its number, then its wording, in wording order).
#include <string>
#include <string_view>
#include <vector>

#include "knowledge_base/location.h"

namespace zel::knowledge_base {

inline constexpr size_t kClassificationWidth = 20;

// A typed name as stored: each blank becomes "_", each "/" becomes "-" and each "+" becomes
// "&" (the same rule in both editors).
std::string NormalizeClassificationName(std::string_view typed);
// True when the first eight characters equal, ignoring case, the base name of a file of the
// data base (the file set, the configuration, label, print, patient, telecom and log-on files),
// so that its class file would overwrite that file.
bool IsReservedClassificationName(std::string_view name);
// True when `name` may not be added: its first eight characters equal (ignoring case) those of
// an existing classification, or it is reserved.
bool IsDuplicateClassification(const std::vector<std::string>& existing, std::string_view name);

// The Shell sort of the system over whole lines, comparing the text from character `from`
// (1-based) on as byte strings.
void ShellSortLines(std::vector<std::string>& lines, size_t from);

// "class." lines; a line that is empty, longer than 20, or holds "/", NUL or another control
// character, or more than 50 lines, is damage.
std::vector<std::string> ReadClassifications(const KnowledgeBase& kb);
// Adds the names to the lines of the file, sorts them and rewrites the whole file.
void AddClassifications(const KnowledgeBase& kb, const std::vector<std::string>& names);
// Rewrites "class." with the names as given (the caller keeps them sorted).
void WriteClassifications(const KnowledgeBase& kb, const std::vector<std::string>& names);

struct ClassEntry {
  int attribute = 0;
  std::string wording;
  bool operator==(const ClassEntry&) const = default;
};
std::string ClassLine(const ClassEntry& entry);  // "00017" + wording

// Lines must be five digits of an attribute 1 … attributeCount followed by the wording.
std::vector<ClassEntry> ReadClassFile(const KnowledgeBase& kb, std::string_view classification,
                                      int attributeCount);
// Adds the entries to the lines of the file, sorts them by wording and rewrites the file.
void AddToClassFile(const KnowledgeBase& kb, std::string_view classification,
                    const std::vector<ClassEntry>& entries);
// Rewrites the class file with the entries as given.
void WriteClassFile(const KnowledgeBase& kb, std::string_view classification,
                    const std::vector<ClassEntry>& entries);

}  // namespace zel::knowledge_base
