#pragma once
// Comparison of a reference list (the entered attributes as signed numbers, or another
// disease's attribute codes) with a disease's attribute codes.
#include <cstdint>
#include <vector>

#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::engine {

// The combined attribute codes of two diseases.
inline constexpr int kCombinedListCapacity = 2 * kDiseaseAttributeCapacity;

struct Comparison {
  // Present attributes the disease has (its codes) and absent ones it lacks (negative numbers).
  std::vector<int> SupportingList;
  // Absent attributes it has (negated codes) and present ones it lacks (positive numbers).
  std::vector<int> UnsupportingList;
  // Its codes that match no reference.
  std::vector<int> OtherList;
  int SupportingCount() const { return static_cast<int>(SupportingList.size()); }
  int UnsupportingCount() const { return static_cast<int>(UnsupportingList.size()); }
  int OtherCount() const { return static_cast<int>(OtherList.size()); }
};

// A match is |reference| mod 1201 = code mod 1201. A present reference takes the first
// matching code; an absent one takes every matching code.
Comparison CompareWithDisease(const std::vector<int>& reference, const std::vector<int16_t>& codes);

// The entered attributes against disease d's attribute list.
Comparison CompareWithDisease(const AnalysisState& state, KnowledgeSource& source, int disease);

// The same comparison for callers that need only part of its outcome, many times over: the
// table of chains is kept and only the entries a comparison touched are reset, and nothing
// is collected into lists.
class CountingComparer {
 public:
  CountingComparer();
  // SupportingCount of CompareWithDisease(reference, codes).
  int SupportingCount(const std::vector<int>& reference, const int16_t* codes, int n);
  // Calls visit(code) for each code of OtherList, in its order.
  template <class Visit>
  void ForEachOther(const std::vector<int>& reference, const int16_t* codes, int n, Visit visit) {
    Consume(reference, codes, n);
    for (int i = 0; i < n; ++i) {
      if (codes[i] > 0 && !consumed_[static_cast<size_t>(i)]) visit(codes[i]);
    }
    Reset(codes, n);
  }

 private:
  // Chains the codes, walks the references and returns the supporting count.
  int Consume(const std::vector<int>& reference, const int16_t* codes, int n);
  void Reset(const int16_t* codes, int n);

  std::vector<int16_t> front_;  // kRecordSlots entries, -1 = no unconsumed code
  std::vector<int16_t> next_;
  std::vector<char> consumed_;
};

}  // namespace zel::workstation::engine
