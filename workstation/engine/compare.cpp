#include "workstation/engine/compare.h"

#include <cstdlib>

#include "workstation/engine/codes.h"
#include "workstation/engine/entered_attributes.h"

namespace zel::workstation::engine {

Comparison CompareWithDisease(const std::vector<int>& reference,
                              const std::vector<int16_t>& codes) {
  std::vector<int> remaining(codes.begin(), codes.end());  // 0 marks a consumed code
  Comparison result;
  for (int r : reference) {
    const int attribute = std::abs(r) % kRecordSlots;
    bool matched = false;
    for (int& code : remaining) {
      if (code == 0 || code % kRecordSlots != attribute) continue;
      matched = true;
      if (r > 0) {
        result.SupportingList.push_back(code);
        code = 0;
        break;
      }
      result.UnsupportingList.push_back(-code);
      code = 0;
    }
    if (!matched) (r > 0 ? result.UnsupportingList : result.SupportingList).push_back(r);
  }
  for (int code : remaining) {
    if (code > 0) result.OtherList.push_back(code);
  }
  return result;
}

Comparison CompareWithDisease(const AnalysisState& state, KnowledgeSource& source, int disease) {
  return CompareWithDisease(SignedAttributeNumbers(state.EnteredAttributes()),
                            source.ReadDiseaseAttributes(disease));
}

}  // namespace zel::workstation::engine
