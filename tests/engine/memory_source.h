#pragma once
// A knowledge base held in memory for the computation tests: both directions (attribute ->
// diseases, disease -> attributes) kept consistent by Add.
#include <map>
#include <vector>

#include "workstation/engine/codes.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::engine::testing {

class MemorySource : public KnowledgeSource {
 public:
  // Disease d has attribute a with a sensitivity of 10 ... 100 percent.
  MemorySource& Add(int disease, int attribute, int percent, bool essential = false) {
    const int s = percent / 10;
    lists_[attribute].push_back(static_cast<int16_t>(10 * disease + s - 1));
    codes_[disease].push_back(static_cast<int16_t>(kRecordSlots * (s - 1) + attribute +
                                                   (essential ? kEssentialOffset : 0)));
    return *this;
  }
  // Attribute a listed for diseases first ... first + count - 1.
  MemorySource& AddRun(int attribute, int first, int count, int percent) {
    for (int d = first; d < first + count; ++d) Add(d, attribute, percent);
    return *this;
  }

  void ReadDiseaseList(int attribute, DiseaseList& list) override {
    ++listReads;
    list.entries.clear();
    const auto it = lists_.find(attribute);
    if (it != lists_.end()) list.entries = it->second;
    const int n = list.ListLength();
    list.capacity = n <= 20 ? 20 : n <= 80 ? 80 : 400;
  }
  std::vector<int16_t> ReadDiseaseAttributes(int disease) override {
    const auto it = codes_.find(disease);
    return it == codes_.end() ? std::vector<int16_t>{} : it->second;
  }

  int listReads = 0;

 private:
  std::map<int, std::vector<int16_t>> lists_;
  std::map<int, std::vector<int16_t>> codes_;
};

}  // namespace zel::workstation::engine::testing
