#include "knowledge_base/disease_creation.h"

#include <algorithm>

#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/text_chains.h"

namespace zel::knowledge_base {

void WritePendingItems(const KnowledgeBase& kb, Counts& counts, const PendingItems& pending,
                       std::string_view alphabet) {
  if (pending.empty()) return;
  if (!pending.classes.empty()) AddClassifications(kb, pending.classes);
  if (pending.attributes.empty()) return;
  const int written = counts.AttributeCount;
  const int total = written + static_cast<int>(pending.attributes.size());
  AttributeArrays arrays = ReadAttributeArrays(kb, written);
  const auto wordingOf = [&](int attribute) {
    if (attribute > written)
      return pending.attributes[static_cast<size_t>(attribute - written - 1)].wording;
    return ReadWording(kb, attribute);
  };
  for (const PendingAttribute& attribute : pending.attributes) {
    AddToClassFile(kb, attribute.classification, {{attribute.number, attribute.wording}});
    AddAttributeToArrays(arrays, attribute.number, attribute.wording, alphabet, wordingOf);
    WriteWording(kb, attribute.number, attribute.wording);
    WriteCost(kb, attribute.number, attribute.cost);
  }
  WriteAttributeArrays(kb, arrays);
  counts.AttributeCount = total;
  WriteCounts(kb, counts);
}

std::vector<AttributeEntry> AddDiseaseReferences(DiseaseLists& lists, int disease,
                                                 const std::vector<AttributeEntry>& entries,
                                                 std::vector<std::string>& refusals) {
  std::vector<AttributeEntry> kept;
  kept.reserve(entries.size());
  for (const AttributeEntry& entry : entries) {
    auto refused =
        lists.AddReference(entry.attribute, DiseaseReference(disease, entry.sensitivity));
    if (refused) {
      refusals.push_back(std::move(*refused));
    } else {
      kept.push_back(entry);
    }
  }
  return kept;
}

std::vector<std::string> SaveNewDisease(const KnowledgeBase& kb, DiseaseLists& lists,
                                        Counts& counts, const NewDisease& disease,
                                        const PendingItems& pending, std::string_view alphabet) {
  const int d = counts.DiseaseCount + 1;
  lists.SetCounts(d, counts.AttributeCount + static_cast<int>(pending.attributes.size()));
  std::vector<std::string> refusals;
  const std::vector<AttributeEntry> kept =
      AddDiseaseReferences(lists, d, disease.entries, refusals);

  WriteAttributeList(kb, d, kept);
  WriteChainStarts(kb, d, ChainStarts{});
  WriteDiseaseName(kb, d, disease.name);
  WriteIcdCode(kb, d, disease.icd);
  WriteDrgText(kb, d, disease.drg);

  DiseaseArrays arrays = ReadDiseaseArrays(kb, counts.DiseaseCount);
  AddDiseaseToArrays(arrays, d, disease.name, disease.prevalenceCode, alphabet,
                     [&kb](int other) { return ReadDiseaseName(kb, other); });
  WriteDiseaseArrays(kb, arrays);

  counts.DiseaseCount = d;
  for (const Chain chain :
       {Chain::kPredisposing, Chain::kSimilar, Chain::kComplication, Chain::kComment})
    StoreChain(kb, counts, d, chain, disease.chains[static_cast<size_t>(chain)]);
  WriteCounts(kb, counts);

  WritePendingItems(kb, counts, pending, alphabet);
  return refusals;
}

}  // namespace zel::knowledge_base
