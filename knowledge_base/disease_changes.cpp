/*
 * Edits an existing disease held in two mirrored forms: its own list of attribute entries, and the
 * reference each attribute's list keeps back to it. Attribute changes read the disease's list,
 * update the references through DiseaseLists and write the disease's list last, so that it
 * reflects what the reference lists accepted. Renaming and prevalence changes instead read the
 * arrays, alter them in memory and write them back.
 */
#include "knowledge_base/disease_changes.h"

#include <algorithm>

#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_records.h"

namespace zel::knowledge_base {

std::vector<std::string> AddAttributesToDisease(const KnowledgeBase& kb, DiseaseLists& lists,
                                                const Counts& counts, int d,
                                                const std::vector<AttributeEntry>& added,
                                                int newAttributes) {
  // The lists must know the attributes about to be created before references to them are added:
  // 120 stored and 2 new make 122. The stored list predates them, so it is read with the old
  // count.
  lists.SetCounts(counts.DiseaseCount, counts.AttributeCount + newAttributes);
  std::vector<AttributeEntry> entries = ReadAttributeList(kb, d, counts.AttributeCount);
  std::vector<std::string> refusals;
  const std::vector<AttributeEntry> kept = AddDiseaseReferences(lists, d, added, refusals);
  // Only accepted entries are appended; a refused one would otherwise name an attribute whose list
  // does not point back to d.
  entries.insert(entries.end(), kept.begin(), kept.end());
  WriteAttributeList(kb, d, entries);
  return refusals;
}

std::vector<std::string> RemoveAttributesFromDisease(const KnowledgeBase& kb, DiseaseLists& lists,
                                                     const Counts& counts, int d,
                                                     const std::vector<int>& positions) {
  std::vector<AttributeEntry> entries = ReadAttributeList(kb, d, counts.AttributeCount);
  std::vector<std::string> messages;
  // Marking first keeps each position tied to the original numbering: for entries A B C D and
  // positions 2 and 4, indexes 1 and 3 are marked and A C remain. A repeated position still
  // removes one reference, and one out of range is skipped.
  std::vector<bool> marked(entries.size(), false);
  for (const int p : positions) {
    if (p < 1 || p > static_cast<int>(entries.size())) continue;
    marked[static_cast<size_t>(p - 1)] = true;
  }
  std::vector<AttributeEntry> kept;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!marked[i]) {
      kept.push_back(entries[i]);
      continue;
    }
    // The reference is rebuilt from the disease number and the stored sensitivity, so it must use
    // the entry's own values to match what was added. A message does not keep the entry: it leaves
    // d's list all the same.
    auto message =
        lists.RemoveReference(entries[i].attribute, DiseaseReference(d, entries[i].sensitivity));
    if (message) messages.push_back(std::move(*message));
  }
  WriteAttributeList(kb, d, kept);
  return messages;
}

// Only looks and changes nothing. A list below its capacity has room; a full short or medium list
// has room only while another list of the next size may still be made, and a full long list has
// nowhere to go. The messages for the first two name the attribute, the last one the reference.
std::optional<std::string> RoomForReference(const DiseaseLists& lists, int attribute,
                                            const std::string& dataBaseName,
                                            const std::string& callSuffix, int16_t reference) {
  const ListPlace place = lists.FindSizeClass(attribute);
  const ListSlots slots = lists.ReadSlots(attribute);
  const int capacity = place.size == SizeClass::kShort    ? kShortSlots
                       : place.size == SizeClass::kMedium ? kMediumSlots
                                                          : kLongSlots;
  if (CountReferences(slots) < capacity) return std::nullopt;
  const std::string number = " " + std::to_string(attribute);
  switch (place.size) {
    case SizeClass::kShort:
      if (lists.MediumSlotCount() < kMaxMediumLists) return std::nullopt;
      return "dmcodes." + dataBaseName + " max at" + number + callSuffix;
    case SizeClass::kMedium:
      if (lists.LongSlotCount() < kMaxLongLists) return std::nullopt;
      return "dlcodes." + dataBaseName + " max at" + number + callSuffix;
    case SizeClass::kLong:
      break;
  }
  return "dl." + dataBaseName + " full at " + std::to_string(reference) + callSuffix;
}

Substitution SubstituteAttribute(const KnowledgeBase& kb, DiseaseLists& lists, const Counts& counts,
                                 int d, int position, const AttributeEntry& replacement,
                                 int newAttributes, const std::string& callSuffix) {
  Substitution result;
  lists.SetCounts(counts.DiseaseCount, counts.AttributeCount + newAttributes);
  std::vector<AttributeEntry> entries = ReadAttributeList(kb, d, counts.AttributeCount);
  if (position < 1 || position > static_cast<int>(entries.size())) {
    result.refused = "no entry " + std::to_string(position);
    return result;
  }
  // A reference into `entries`, so the assignment further down replaces the entry at its own
  // position and leaves the order of the others alone.
  AttributeEntry& old = entries[static_cast<size_t>(position - 1)];
  const int16_t newReference = DiseaseReference(d, replacement.sensitivity);
  // The same attribute leaves its place before it takes one again, so it always has room.
  if (replacement.attribute != old.attribute) {
    result.refused =
        RoomForReference(lists, replacement.attribute, kb.DataBaseName, callSuffix, newReference);
    if (result.refused) return result;
  }
  // Must come before `old` is overwritten, since the old attribute and sensitivity identify the
  // reference to take out. Removing before adding also frees the slot when only the sensitivity
  // changes in a full list.
  if (auto message = lists.RemoveReference(old.attribute, DiseaseReference(d, old.sensitivity)))
    result.messages.push_back(std::move(*message));
  if (auto message = lists.AddReference(replacement.attribute, newReference)) {
    result.refused = std::move(*message);  // not reached after the room check
    return result;
  }
  old = replacement;
  WriteAttributeList(kb, d, entries);
  return result;
}

void RenameDisease(const KnowledgeBase& kb, const Counts& counts, int d, const std::string& name,
                   std::string_view alphabet) {
  DiseaseArrays arrays = ReadDiseaseArrays(kb, counts.DiseaseCount);
  // The callback fetches stored names from the data base as they are needed. At this point the
  // file still holds d's old name; the new one is passed separately and written afterwards.
  RenameDiseaseInArrays(arrays, d, name, alphabet,
                        [&kb](int other) { return ReadDiseaseName(kb, other); });
  WriteDiseaseName(kb, d, name);
  WriteDiseaseArrays(kb, arrays);
}

void ChangePrevalence(const KnowledgeBase& kb, const Counts& counts, int d, int prevalenceCode) {
  DiseaseArrays arrays = ReadDiseaseArrays(kb, counts.DiseaseCount);
  // The array is indexed by the disease number itself, not by d - 1, so `d` must be the number of
  // an existing disease.
  arrays.prevalence[static_cast<size_t>(d)] = static_cast<int16_t>(prevalenceCode);
  WriteDiseaseArrays(kb, arrays);
}

}  // namespace zel::knowledge_base
