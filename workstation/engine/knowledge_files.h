#pragma once
// The workstation's access to the knowledge-base files for the analyses: the three list files
// stay open with the codes tables in memory, so that each attribute's list costs one record
// read; "attribin." and "disease." stay open as well for the diseases' attribute lists.
#include <cstdint>
#include <string>
#include <vector>

#include "knowledge_base/disease_lists.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/location.h"
#include "platform/files.h"
#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::engine {

class KnowledgeFiles : public KnowledgeSource {
 public:
  // Reads "key.", "dlcodes." and "dmcodes.", opens the list files, "attribin." and
  // "disease.", and reads the serial from record 1201 of "ds.". Raises SystemError.
  explicit KnowledgeFiles(const knowledge_base::KnowledgeBase& kb);

  int DiseaseCount() const { return diseaseCount_; }
  int AttributeCount() const { return attributeCount_; }
  // The eighth value of "key.".
  float OtherDiseaseLimit() const { return otherDiseaseLimit_; }
  const std::vector<int>& LargeListCodes() const { return lists_.LongOwners(); }
  const std::vector<int>& MediumListCodes() const { return lists_.MediumOwners(); }
  // The first five characters of record 1201 of "ds.", printed on reports.
  const std::string& DataBaseSerial() const { return serial_; }

  // An attribute outside 1 ... AttributeCount has an empty list.
  void ReadDiseaseList(int attribute, DiseaseList& list) override;
  // Codes outside the formats' range raise a damaged-file error.
  std::vector<int16_t> ReadDiseaseAttributes(int disease) override;

 private:
  KnowledgeFiles(const knowledge_base::KnowledgeBase& kb, const knowledge_base::Counts& counts);

  const knowledge_base::KnowledgeBase* kb_;
  int diseaseCount_ = 0;
  int attributeCount_ = 0;
  float otherDiseaseLimit_ = 0.0f;
  knowledge_base::DiseaseLists lists_;
  platform::RandomFile attributeLists_;
  platform::RandomFile names_;
  std::string serial_;
};

// What the analyses need of the start-up load: the prevalences from "prev." into
// PrevalenceTable (element 1201 cleared) and OtherDiseaseLimit.
void LoadAnalysisData(AnalysisState& state, const knowledge_base::KnowledgeBase& kb,
                      const KnowledgeFiles& files);

}  // namespace zel::workstation::engine
