/*
 * Checks the whole data base, sets aside the violations in derived files and writes the source
 * only if none are left. The name FindDataBaseName returns serves both the check and the read, so
 * both look at the same data base. kDerivedSections drives the filter as well as the note, so a
 * change there alters both.
 */
#include "knowledge_base/file_set/dump.h"

#include <algorithm>

#include "knowledge_base/file_set/base_reader.h"
#include "knowledge_base/file_set/checker.h"

namespace zel::zelkb {
namespace {
// "ds." is derived but for its record 1201, the serial, which the reader checks itself.
const char* const kDerivedSections[] = {"ds.",       "dm.",       "dl.",       "dmcodes.",
                                        "dlcodes.",  "disindex.", "disorder.", "atindex1.",
                                        "atindex2.", "attorder."};

bool IsDerived(const std::string& section) {
  return std::find(std::begin(kDerivedSections), std::end(kDerivedSections), section) !=
         std::end(kDerivedSections);
}
}  // namespace

DumpResult DumpKnowledgeBase(const std::filesystem::path& dir, const std::string& givenName) {
  const std::string name = FindDataBaseName(dir, givenName);
  DumpResult result;
  for (const Violation& violation : FindViolations(dir, name))
    if (!IsDerived(violation.section)) result.refusals.push_back(violation.Message());
  // Reading waits for an empty refusal list; otherwise source stays empty and refusals gives the
  // reasons.
  if (result.refusals.empty()) result.source = WriteSource(ReadKnowledgeBase(dir, name));
  return result;
}

std::string DerivedFilesNote(const std::string& dataBaseName) {
  std::string files;
  for (const char* section : kDerivedSections)
    files += std::string(files.empty() ? "" : ", ") + section + dataBaseName;
  return "dump did not read the derived files " + files + " (only the serial of ds." +
         dataBaseName + "); build makes them anew.";
}

}  // namespace zel::zelkb
