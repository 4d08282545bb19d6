#pragma once
// The analyses' access to the knowledge-base files, shared by the workstation and the case
// evaluation so that both compute alike: the three list files stay open with the codes
// tables in memory, so that each attribute's list costs one record read; "attribin." and
// "disease." stay open as well for the diseases' attribute lists. Every file is opened as it
// is: a missing one raises 53 and nothing is created.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "knowledge_base/disease_lists.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/location.h"
#include "platform/files.h"
#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::engine {

// Selects the constructor that reads nothing yet, for a caller that runs the loading steps
// one by one under its own error handling (the workstation's start-up).
struct LoadStepByStep {};

class KnowledgeFiles : public KnowledgeSource {
 public:
  // Reads "key.", "dlcodes." and "dmcodes.", opens the list files, "attribin." and
  // "disease.", and reads the serial from record 1201 of "ds.". Raises SystemError.
  explicit KnowledgeFiles(const knowledge_base::KnowledgeBase& kb);
  // Binds the data base only. The steps below may then be run in order; a step left out is
  // done on the first read that needs it.
  KnowledgeFiles(const knowledge_base::KnowledgeBase& kb, LoadStepByStep);

  // The counts of "key.": references and attribute codes are checked against them.
  void SetCounts(const knowledge_base::Counts& counts);
  // The attribute numbers owning the "dm." and "dl." records (by record number - 1), as read
  // with knowledge_base::ReadCodesFile.
  void SetListCodes(std::vector<int> medium, std::vector<int> large);
  // Opens "ds.", "dm." and "dl." for reading and returns DataBaseSerial.
  const std::string& OpenListFiles();
  bool ListFilesOpen() const { return lists_.has_value(); }

  int DiseaseCount() const { return diseaseCount_; }
  int AttributeCount() const { return attributeCount_; }
  // The eighth value of "key.".
  float OtherDiseaseLimit() const { return otherDiseaseLimit_; }
  const std::vector<int>& LargeListCodes() const { return large_; }
  const std::vector<int>& MediumListCodes() const { return medium_; }
  // The first five characters of record 1201 of "ds.", printed on reports.
  const std::string& DataBaseSerial() const { return serial_; }

  // An attribute outside 1 ... AttributeCount has an empty list; a reference to no disease
  // of the data base raises a damaged-file error.
  void ReadDiseaseList(int attribute, DiseaseList& list) override;
  // A disease named "$" or nothing is removed and has no attributes; codes outside the
  // formats' range raise a damaged-file error.
  std::vector<int16_t> ReadDiseaseAttributes(int disease) override;
  void ReadDiseaseAttributesInto(int disease, std::vector<int16_t>& codes) override;

 private:
  void EnsureCounts();
  void EnsureListCodes();

  const knowledge_base::KnowledgeBase* kb_;
  bool countsSet_ = false;
  bool codesSet_ = false;
  int diseaseCount_ = 0;
  int attributeCount_ = 0;
  float otherDiseaseLimit_ = 0.0f;
  std::vector<int> medium_;
  std::vector<int> large_;
  std::optional<knowledge_base::DiseaseLists> lists_;
  std::optional<platform::RandomFile> attributeLists_;
  std::optional<platform::RandomFile> names_;
  std::string serial_;
  std::string record_;  // the reused buffer of the disease reads
};

// What the analyses need of the start-up load: the prevalences from "prev." into
// PrevalenceTable (element 1201 cleared) and OtherDiseaseLimit.
void LoadAnalysisData(AnalysisState& state, const knowledge_base::KnowledgeBase& kb,
                      const KnowledgeFiles& files);

}  // namespace zel::workstation::engine
