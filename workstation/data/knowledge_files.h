#pragma once
// The analyses' records read from the data base: an attribute's disease list from the three
// list files kept open for the run ("ds.", "dm.", "dl."), and a disease's attribute codes
// from "attribin.".
#include <optional>
#include <vector>

#include "knowledge_base/location.h"
#include "platform/files.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation {

class KnowledgeFiles : public engine::KnowledgeSource {
 public:
  explicit KnowledgeFiles(const knowledge_base::KnowledgeBase& kb) : kb_(kb) {}

  // Opens the three list files (a missing one raises 53) and returns the first five
  // characters of record 1201 of "ds.": the data base's serial.
  std::string OpenListFiles();
  bool ListFilesOpen() const { return shortLists_.has_value(); }
  // The attribute numbers owning the "dm." and "dl." records, by record number - 1.
  void SetListCodes(std::vector<int> medium, std::vector<int> large);
  void SetDiseaseCount(int diseaseCount) { diseaseCount_ = diseaseCount; }

  void ReadDiseaseList(int attribute, engine::DiseaseList& list) override;
  std::vector<int16_t> ReadDiseaseAttributes(int disease) override;

 private:
  const knowledge_base::KnowledgeBase& kb_;
  std::optional<platform::RandomFile> shortLists_;
  std::optional<platform::RandomFile> mediumLists_;
  std::optional<platform::RandomFile> longLists_;
  std::vector<int> medium_;
  std::vector<int> large_;
  int diseaseCount_ = 0;
};

}  // namespace zel::workstation
