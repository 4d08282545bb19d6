#include "workstation/engine/knowledge_files.h"

#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/key_file.h"

namespace zel::workstation::engine {
namespace kbf = knowledge_base::files;
namespace {

bool IsRemovedName(const std::string& record) {
  const auto end = record.find_last_not_of(' ');
  return end == std::string::npos || record.substr(0, end + 1) == knowledge_base::kRemovedMark;
}

}  // namespace

KnowledgeFiles::KnowledgeFiles(const knowledge_base::KnowledgeBase& kb)
    : KnowledgeFiles(kb, knowledge_base::ReadCounts(kb)) {}

KnowledgeFiles::KnowledgeFiles(const knowledge_base::KnowledgeBase& kb,
                               const knowledge_base::Counts& counts)
    : kb_(&kb),
      diseaseCount_(counts.DiseaseCount),
      attributeCount_(counts.AttributeCount),
      otherDiseaseLimit_(static_cast<float>(counts.InferenceLimit)),
      lists_(kb, counts.DiseaseCount, counts.AttributeCount, ""),
      attributeLists_(platform::OpenExistingRandomFile(
          kb.drives(), kb.FileName(kbf::kAttributeList), kbf::kAttributeList.recordLength)),
      names_(platform::OpenExistingRandomFile(kb.drives(), kb.FileName(kbf::kDisease),
                                              kbf::kDisease.recordLength)) {
  const platform::RandomFile shortLists = platform::OpenExistingRandomFile(
      kb.drives(), kb.FileName(kbf::kShortLists), kbf::kShortLists.recordLength);
  serial_ = shortLists.Read(kRecordSlots).substr(0, 5);
}

void KnowledgeFiles::ReadDiseaseList(int attribute, DiseaseList& list) {
  list.entries.clear();
  list.capacity = knowledge_base::kShortSlots;
  if (attribute < 1 || attribute > attributeCount_) return;
  const knowledge_base::ListPlace place = lists_.FindSizeClass(attribute);
  list.capacity = place.size == knowledge_base::SizeClass::kLong     ? knowledge_base::kLongSlots
                  : place.size == knowledge_base::SizeClass::kMedium ? knowledge_base::kMediumSlots
                                                                     : knowledge_base::kShortSlots;
  list.entries = lists_.References(attribute);
}

std::vector<int16_t> KnowledgeFiles::ReadDiseaseAttributes(int disease) {
  std::vector<int16_t> codes;
  if (disease < 1 || disease > kMaxDiseaseNumber || IsRemovedName(names_.Read(disease))) {
    return codes;
  }
  const std::string fileName = kb_->FileName(kbf::kAttributeList);
  for (const auto& entry : knowledge_base::DecodeAttributeList(attributeLists_.Read(disease))) {
    if (entry.attribute < 1 || entry.attribute > attributeCount_ || entry.sensitivity < 1 ||
        entry.sensitivity > 10) {
      knowledge_base::ThrowDamaged(fileName, "record " + std::to_string(disease) +
                                                 " names an attribute outside the data base");
    }
    codes.push_back(entry.Encode());
  }
  return codes;
}

void LoadAnalysisData(AnalysisState& state, const knowledge_base::KnowledgeBase& kb,
                      const KnowledgeFiles& files) {
  const knowledge_base::IndexArray prevalence =
      knowledge_base::ReadArrayImage(kb, kbf::kPrevalence);
  for (int d = 0; d < knowledge_base::kArrayElements; ++d) state.PrevalenceTable[d] = prevalence[d];
  state.PrevalenceTable[kOtherDiseases] = 0;
  state.OtherDiseaseLimit = files.OtherDiseaseLimit();
}

}  // namespace zel::workstation::engine
