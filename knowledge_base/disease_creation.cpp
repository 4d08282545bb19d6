/*
 * Creates a disease under the next free number: its references enter the attribute lists first,
 * then its own records are written, then the arrays and text chains, and the counts last. The
 * caller's counts are updated along the way.
 */
#include "knowledge_base/disease_creation.h"

#include <algorithm>

#include "knowledge_base/arrays.h"
#include "knowledge_base/text_chains.h"

namespace zel::knowledge_base {

std::vector<AttributeEntry> AddDiseaseReferences(DiseaseLists& lists, int disease,
                                                 const std::vector<AttributeEntry>& entries,
                                                 std::vector<std::string>& refusals) {
  std::vector<AttributeEntry> kept;
  kept.reserve(entries.size());
  for (const AttributeEntry& entry : entries) {
    // Each entry is tried on its own, so a refusal does not stop the rest: if the second of three
    // is refused, the first and third are kept in order.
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
                                        int newAttributes, std::string_view alphabet) {
  // With 41 diseases stored the new one is 42; the lists are told of it before a reference to it
  // is added.
  const int d = counts.DiseaseCount + 1;
  lists.SetCounts(d, counts.AttributeCount + newAttributes);
  std::vector<std::string> refusals;
  const std::vector<AttributeEntry> kept =
      AddDiseaseReferences(lists, d, disease.entries, refusals);

  WriteAttributeList(kb, d, kept);
  // The disease begins with default chain starts; the loop below stores its texts afterwards.
  WriteChainStarts(kb, d, ChainStarts{});
  WriteDiseaseName(kb, d, disease.name);
  WriteIcdCode(kb, d, disease.icd);
  WriteDrgText(kb, d, disease.drg);

  // Read with the old count because the stored arrays do not contain d yet.
  DiseaseArrays arrays = ReadDiseaseArrays(kb, counts.DiseaseCount);
  AddDiseaseToArrays(arrays, d, disease.name, disease.prevalenceCode, alphabet,
                     [&kb](int other) { return ReadDiseaseName(kb, other); });
  WriteDiseaseArrays(kb, arrays);

  // Raised before the chains are stored, so StoreChain sees counts that include d.
  counts.DiseaseCount = d;
  for (const Chain chain :
       {Chain::kPredisposing, Chain::kSimilar, Chain::kComplication, Chain::kComment})
    StoreChain(kb, counts, d, chain, disease.chains[static_cast<size_t>(chain)]);
  WriteCounts(kb, counts);
  return refusals;
}

}  // namespace zel::knowledge_base
