/*
 * Deletes one disease and fills its number with another, the moving disease m. The references to d
 * leave the attributes' lists first; then the arrays and the five record files give m's data to d,
 * record m is marked, and m's references are renumbered. The counts change last, since the list
 * checks in between still need the old ones.
 */
#include "knowledge_base/disease_deletion.h"

#include <stdexcept>

#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/record_text.h"

namespace zel::knowledge_base {

int MovingDisease(const Counts& counts, int orderCount) {
  return counts.DiseaseCount == counts.FixedDiseaseCount ? orderCount : counts.DiseaseCount;
}

std::vector<std::string> DeleteDisease(const KnowledgeBase& kb, DiseaseLists& lists, Counts& counts,
                                       int d) {
  if (d < 1 || d > counts.DiseaseCount || IsRemovedDisease(kb, d))
    throw std::invalid_argument("no disease " + std::to_string(d));
  std::vector<std::string> messages;
  const int attributeCount = counts.AttributeCount;

  for (const AttributeEntry& entry : ReadAttributeList(kb, d, attributeCount)) {
    if (auto message =
            lists.RemoveReference(entry.attribute, DiseaseReference(d, entry.sensitivity)))
      messages.push_back(std::move(*message));
  }

  DiseaseArrays arrays = ReadDiseaseArrays(kb, counts.DiseaseCount);
  const int m = MovingDisease(counts, arrays.order[0]);
  if (m < d || IsRemovedDisease(kb, m))
    ThrowDamaged(kb.FileName(files::kDiseaseOrder),
                 "disease " + std::to_string(m) + " cannot take number " + std::to_string(d));
  // Read now because record m gets the removed mark below; the renumbering works from this copy.
  const std::vector<AttributeEntry> moved =
      m != d ? ReadAttributeList(kb, m, attributeCount) : std::vector<AttributeEntry>{};
  RemoveDiseaseFromArrays(arrays, d, m);
  WriteDiseaseArrays(kb, arrays);

  if (m != d) {
    for (const FileKind* kind : {&files::kDisease, &files::kAttributeList, &files::kIcd,
                                 &files::kDrg, &files::kChainStarts}) {
      platform::RandomFile file = OpenForWriting(kb, *kind);
      file.Write(d, file.Read(m));
    }
  }
  WriteRemovedDisease(kb, m);

  if (m != d) {
    for (const AttributeEntry& entry : moved) {
      // The sensitivity digit is kept: with m = 9 and d = 3, reference 94 becomes 34.
      lists.ReplaceReference(entry.attribute, DiseaseReference(m, entry.sensitivity),
                             DiseaseReference(d, entry.sensitivity));
    }
  }

  Counts changed = counts;
  if (counts.DiseaseCount != counts.FixedDiseaseCount) --changed.DiseaseCount;
  WriteCounts(kb, changed);
  counts = changed;
  // Lowered only after the renumbering, as a list still naming m would be refused as damaged under
  // the smaller count.
  lists.SetCounts(counts.DiseaseCount, counts.AttributeCount);
  return messages;
}

}  // namespace zel::knowledge_base
