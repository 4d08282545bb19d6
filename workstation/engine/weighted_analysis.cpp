#include "workstation/engine/weighted_analysis.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "workstation/engine/codes.h"
#include "workstation/engine/compare.h"
#include "workstation/engine/engine.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation/engine/gap_sort.h"

namespace zel::workstation::engine {
namespace {

// The codes of a disease that match no entered attribute (OtherList of the comparison). When
// the references name distinct attributes (as entered attributes do) a code is left over
// when no reference names its attribute, or when a present one does and an earlier code of
// the same attribute took the match; an absent reference takes all of them. Otherwise the
// full walk decides.
class UnreportedCodes {
 public:
  explicit UnreportedCodes(const std::vector<int>& reference)
      : reference_(reference), signOf_(kRecordSlots, 0), taken_(kRecordSlots, 0) {
    for (const int r : reference) {
      int8_t& sign = signOf_[static_cast<size_t>(std::abs(r) % kRecordSlots)];
      if (sign != 0) {
        distinct_ = false;
        return;
      }
      sign = r > 0 ? 1 : -1;
    }
  }

  template <class Visit>
  void ForEach(const std::vector<int16_t>& codes, Visit visit) {
    if (!distinct_) {
      comparer_.ForEachOther(reference_, codes.data(), static_cast<int>(codes.size()), visit);
      return;
    }
    for (const int16_t code : codes) {
      if (code <= 0) continue;  // no attribute: never matches, never listed
      const size_t attribute = static_cast<size_t>(code % kRecordSlots);
      const int8_t sign = signOf_[attribute];
      if (sign == 0) {
        visit(code);
      } else if (sign > 0) {
        if (taken_[attribute] != 0) visit(code);
        taken_[attribute] = 1;
      }
    }
    for (const int16_t code : codes) {
      if (code > 0) taken_[static_cast<size_t>(code % kRecordSlots)] = 0;
    }
  }

 private:
  const std::vector<int>& reference_;
  bool distinct_ = true;
  std::vector<int8_t> signOf_;  // by attribute: +1 present, -1 absent, 0 not referenced
  std::vector<uint8_t> taken_;  // by attribute: the present reference's match is taken
  CountingComparer comparer_;
};

}  // namespace

int UnreportedPenalty(int code) {
  const int p = SensitivityOfCode(code);
  // p x 0.5 rounded half away from zero, in integers: p is positive here.
  return p >= kPenaltyThreshold ? (p + 1) / 2 : 0;
}

void WeightedAnalysis(AnalysisState& state, KnowledgeSource& source) {
  state.WeightedDiseases.clear();
  state.WeightedScores.clear();
  state.ResultMode = Analysis::kWeighted;

  EngineCredits credits = RunEngine(state, source, Analysis::kWeighted);
  GapSortDescending(credits.credits, credits.Count(), credits.diseases);
  if (credits.Count() > kWeightedListLimit) {
    credits.diseases.resize(kWeightedListLimit);
    credits.credits.resize(kWeightedListLimit);
  }

  const std::vector<int> signedNumbers = SignedAttributeNumbers(state.EnteredAttributes());
  UnreportedCodes unreported(signedNumbers);
  std::vector<int16_t> codes;
  codes.reserve(kDiseaseAttributeCapacity);
  for (int k = 0; k < credits.Count(); ++k) {
    source.ReadDiseaseAttributesInto(credits.diseases[k], codes);
    int score = credits.credits[k];
    unreported.ForEach(codes, [&score](int code) { score -= UnreportedPenalty(code); });
    credits.credits[k] = static_cast<int16_t>(score);
  }
  GapSortDescending(credits.credits, credits.Count(), credits.diseases);
  state.WeightedDiseases = std::move(credits.diseases);
  state.WeightedScores = std::move(credits.credits);
}

}  // namespace zel::workstation::engine
