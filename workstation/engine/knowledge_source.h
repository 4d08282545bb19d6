#pragma once
// Where the analyses get their records: an attribute's list of diseases and a disease's list
// of attributes. The workstation reads them from the knowledge-base files (KnowledgeFiles);
// tests may hand in lists held in memory.
#include <cstdint>
#include <vector>

namespace zel::workstation::engine {

// An attribute's list of diseases as one record holds it.
struct DiseaseList {
  std::vector<int16_t> entries;  // the references before the first 0 (ListLength = size())
  int capacity = 20;             // 20, 80 or 400 by the record's size class
  int ListLength() const { return static_cast<int>(entries.size()); }
};

class KnowledgeSource {
 public:
  virtual ~KnowledgeSource() = default;
  // The list of attribute a, one record read. Every reference names a disease 1 ... 1200.
  virtual void ReadDiseaseList(int attribute, DiseaseList& list) = 0;
  // The attribute codes of disease d before the first 8224, at most 50; none for a disease
  // whose name record is "$" or empty.
  virtual std::vector<int16_t> ReadDiseaseAttributes(int disease) = 0;
  // The same into `codes`, whose storage the analyses reuse from one disease to the next.
  virtual void ReadDiseaseAttributesInto(int disease, std::vector<int16_t>& codes) {
    codes = ReadDiseaseAttributes(disease);
  }
};

}  // namespace zel::workstation::engine
