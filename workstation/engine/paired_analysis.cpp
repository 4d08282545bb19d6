#include "workstation/engine/paired_analysis.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "workstation/engine/codes.h"
#include "workstation/engine/compare.h"
#include "workstation/engine/engine.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation/engine/gap_sort.h"

namespace zel::workstation::engine {
namespace {

// The supporting counts of the pairs. A comparison's supporting count depends only on how
// many codes of each attribute the combined list holds, not on their order: a present
// reference is supported while an unconsumed code of its attribute is left and consumes
// one, an absent one is supported when none is left and consumes all. When the references
// name distinct attributes (as entered attributes do) no reference sees another's
// consumption, so the count of a pair is a sum over the references of the two diseases'
// per-reference code counts, tabled once per disease. Otherwise the full walk decides.
class PairCounter {
 public:
  PairCounter(const std::vector<int>& reference,
              const std::vector<std::vector<int16_t>>& stageAttributes)
      : reference_(reference), stageAttributes_(stageAttributes) {
    std::array<int16_t, kRecordSlots> referenceOf;
    referenceOf.fill(-1);
    const size_t n = reference.size();
    for (size_t j = 0; j < n; ++j) {
      int16_t& seen = referenceOf[static_cast<size_t>(std::abs(reference[j]) % kRecordSlots)];
      if (seen >= 0) distinct_ = false;
      seen = static_cast<int16_t>(j);
    }
    if (!distinct_) return;
    counts_.assign(stageAttributes.size() * n, 0);
    for (size_t m = 0; m < stageAttributes.size(); ++m) {
      for (const int16_t code : stageAttributes[m]) {
        if (code <= 0) continue;  // no attribute: never matches
        const int j = referenceOf[static_cast<size_t>(code % kRecordSlots)];
        if (j >= 0 && counts_[m * n + static_cast<size_t>(j)] < 255) {
          ++counts_[m * n + static_cast<size_t>(j)];
        }
      }
    }
  }

  int SupportingCount(int k1, int k2) {
    if (!distinct_) {
      combined_.assign(stageAttributes_[k1].begin(), stageAttributes_[k1].end());
      combined_.insert(combined_.end(), stageAttributes_[k2].begin(), stageAttributes_[k2].end());
      return comparer_.SupportingCount(reference_, combined_.data(),
                                       static_cast<int>(combined_.size()));
    }
    const size_t n = reference_.size();
    const uint8_t* first = counts_.data() + static_cast<size_t>(k1) * n;
    const uint8_t* second = counts_.data() + static_cast<size_t>(k2) * n;
    int supporting = 0;
    for (size_t j = 0; j < n; ++j) {
      const bool hasCode = first[j] + second[j] > 0;
      supporting += reference_[j] > 0 ? hasCode : !hasCode;
    }
    return supporting;
  }

 private:
  const std::vector<int>& reference_;
  const std::vector<std::vector<int16_t>>& stageAttributes_;
  bool distinct_ = true;
  std::vector<uint8_t> counts_;  // per stage disease, per reference: its codes of that attribute
  CountingComparer comparer_;
  std::vector<int16_t> combined_;
};

}  // namespace

void PairedAnalysis(AnalysisState& state, KnowledgeSource& source) {
  state.PairFirst.clear();
  state.PairSecond.clear();
  state.PairSupport.clear();
  state.ResultMode = Analysis::kPaired;

  EngineCredits stage = RunEngine(state, source, Analysis::kPaired);
  GapSortDescending(stage.credits, stage.Count(), stage.diseases);
  const int stageCount = std::min(stage.Count(), kPairStageLimit);

  const std::vector<int> signedNumbers = SignedAttributeNumbers(state.EnteredAttributes());
  std::vector<std::vector<int16_t>> stageAttributes(stageCount);
  for (int m = 0; m < stageCount; ++m) {
    stageAttributes[m].reserve(kDiseaseAttributeCapacity);
    source.ReadDiseaseAttributesInto(stage.diseases[m], stageAttributes[m]);
  }

  // Only the supporting count of each pair is needed.
  const int leaders = std::min(stageCount, kPairLeaders);
  const int pairs = leaders > 0 ? (leaders - 1) * stageCount - leaders * (leaders - 1) / 2 : 0;
  state.PairFirst.reserve(static_cast<size_t>(pairs));
  state.PairSecond.reserve(static_cast<size_t>(pairs));
  state.PairSupport.reserve(static_cast<size_t>(pairs));
  PairCounter counter(signedNumbers, stageAttributes);
  for (int k1 = 0; k1 < leaders - 1; ++k1) {
    for (int k2 = k1 + 1; k2 < stageCount; ++k2) {
      const int supporting = counter.SupportingCount(k1, k2);
      state.PairFirst.push_back(stage.diseases[k1]);
      state.PairSecond.push_back(stage.diseases[k2]);
      state.PairSupport.push_back(
          static_cast<int16_t>(PercentOf(supporting, state.EnteredCount())));
    }
  }

  GapSortDescending(state.PairSupport, state.PairCount(), state.PairFirst, state.PairSecond);
  if (state.PairCount() > kPairListLimit) {
    state.PairFirst.resize(kPairListLimit);
    state.PairSecond.resize(kPairListLimit);
    state.PairSupport.resize(kPairListLimit);
  }
}

}  // namespace zel::workstation::engine
