#include "workstation/engine/paired_analysis.h"

#include <algorithm>

#include "workstation/engine/codes.h"
#include "workstation/engine/compare.h"
#include "workstation/engine/engine.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation/engine/gap_sort.h"

namespace zel::workstation::engine {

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
  CountingComparer comparer;
  std::vector<int16_t> combined;
  combined.reserve(kCombinedListCapacity);
  for (int k1 = 0; k1 < leaders - 1; ++k1) {
    for (int k2 = k1 + 1; k2 < stageCount; ++k2) {
      combined.assign(stageAttributes[k1].begin(), stageAttributes[k1].end());
      combined.insert(combined.end(), stageAttributes[k2].begin(), stageAttributes[k2].end());
      const int supporting = comparer.SupportingCount(signedNumbers, combined.data(),
                                                      static_cast<int>(combined.size()));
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
