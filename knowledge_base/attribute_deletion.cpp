/*
 * Deletes an attribute and closes the gap in the numbering by giving its number to the highest
 * attribute. DeleteAttribute first removes each trace of the old attribute, then RenumberAttribute
 * moves the highest one into the free number, and the lower count is written last. Two helpers do
 * the work on class files and on the diseases' lists, and both serve removal as well as
 * renumbering.
 */
#include "knowledge_base/attribute_deletion.h"

#include <algorithm>
#include <stdexcept>

#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/record_text.h"

namespace zel::knowledge_base {
namespace {

// The first class file, in the order of "class.", holding a line of `attribute`: that line
// renumbered to `to` (or removed when `to` is 0) and the file rewritten.
void ChangeClassLine(const KnowledgeBase& kb, int attributeCount, int attribute, int to) {
  for (const std::string& classification : ReadClassifications(kb)) {
    std::vector<ClassEntry> entries = ReadClassFile(kb, classification, attributeCount);
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const ClassEntry& e) { return e.attribute == attribute; });
    if (found == entries.end()) continue;
    if (to == 0) {
      entries.erase(found);
    } else {
      found->attribute = to;
    }
    // No sort is needed: the lines are ordered by wording, and neither a removal nor a new number
    // changes that order.
    WriteClassFile(kb, classification, entries);
    return;
  }
}

// Each disease of `references` gets its entry of attribute `from` changed by `change`. The two
// files stay open across the diseases: a deletion touches up to 800 records.
template <typename Change>
void ChangeEntries(const KnowledgeBase& kb, const std::vector<int16_t>& references,
                   int attributeCount, int from, Change change) {
  const platform::RandomFile names = OpenForReading(kb, files::kDisease);
  platform::RandomFile lists = OpenForWriting(kb, files::kAttributeList);
  const std::string fileName = kb.FileName(files::kAttributeList);
  for (const int16_t reference : references) {
    const int disease = ReferenceDisease(reference);
    const std::string name = TrimField(names.Read(disease));
    // A disease with a blank name or the removed mark has no live list, so its record is neither
    // parsed nor rewritten.
    if (name.empty() || name == kRemovedMark) continue;
    std::vector<AttributeEntry> entries =
        ParseAttributeList(lists.Read(disease), disease, attributeCount, fileName);
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const AttributeEntry& e) { return e.attribute == from; });
    if (found == entries.end()) continue;
    change(entries, found);
    lists.Write(disease, EncodeAttributeList(entries));
  }
}

}  // namespace

void RenumberAttribute(const KnowledgeBase& kb, DiseaseLists& lists, int z, int a) {
  if (a < 1 || a > z) throw std::invalid_argument("attribute numbers out of order");
  // Copied before the lists are renumbered, since z's diseases stand under a afterwards. With a =
  // z there is nothing to move and the vector stays empty.
  const std::vector<int16_t> moved = a != z ? lists.References(z) : std::vector<int16_t>{};
  lists.RenumberAttribute(z, a);
  // The first z is the attribute count the lists are checked against, the second the number
  // sought. The entries still carry z here, so a count of z - 1 would make them look damaged.
  ChangeEntries(kb, moved, z, z,
                [a](std::vector<AttributeEntry>&, auto entry) { entry->attribute = a; });
  AttributeArrays arrays = ReadAttributeArrays(kb, z);
  RemoveAttributeFromArrays(arrays, a, z);
  WriteAttributeArrays(kb, arrays);
  if (a != z) {
    // Wording and cost are copied before z's own records are overwritten below.
    WriteWording(kb, a, ReadWording(kb, z));
    WriteCost(kb, a, ReadCost(kb, z));
    ChangeClassLine(kb, z, z, a);
  }
  WriteWording(kb, z, kRemovedMark);
  WriteCost(kb, z, 0);
}

void DeleteAttribute(const KnowledgeBase& kb, DiseaseLists& lists, Counts& counts, int a) {
  const int z = counts.AttributeCount;
  if (a < 1 || a > z) throw std::invalid_argument("no attribute " + std::to_string(a));
  // This must come before the renumbering. Otherwise two lines could carry the number a, and
  // ChangeClassLine changes only the first it finds.
  ChangeClassLine(kb, z, a, 0);
  // Removing a's entries first keeps each list free of duplicates. With z = 10 and a = 4, a
  // disease listing both loses its 4 here, and its 10 then becomes the only 4.
  ChangeEntries(kb, lists.References(a), z, a,
                [](std::vector<AttributeEntry>& entries, auto entry) { entries.erase(entry); });
  // The slot is freed only now because the step above still needed a's references.
  lists.FreeSlotOf(a);
  RenumberAttribute(kb, lists, z, a);
  Counts changed = counts;
  changed.AttributeCount = z - 1;
  WriteCounts(kb, changed);
  counts = changed;
}

}  // namespace zel::knowledge_base
