#include "workstation/engine/weighted_analysis.h"

#include "workstation/engine/codes.h"
#include "workstation/engine/compare.h"
#include "workstation/engine/engine.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation/engine/gap_sort.h"

namespace zel::workstation::engine {

int UnreportedPenalty(int code) {
  const int p = SensitivityOfCode(code);
  return p >= kPenaltyThreshold ? static_cast<int>(RoundHalfAway(p * 0.5)) : 0;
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
  CountingComparer comparer;
  std::vector<int16_t> codes;
  codes.reserve(kDiseaseAttributeCapacity);
  for (int k = 0; k < credits.Count(); ++k) {
    source.ReadDiseaseAttributesInto(credits.diseases[k], codes);
    int score = credits.credits[k];
    comparer.ForEachOther(signedNumbers, codes.data(), static_cast<int>(codes.size()),
                          [&score](int code) { score -= UnreportedPenalty(code); });
    credits.credits[k] = static_cast<int16_t>(score);
  }
  GapSortDescending(credits.credits, credits.Count(), credits.diseases);
  state.WeightedDiseases = std::move(credits.diseases);
  state.WeightedScores = std::move(credits.credits);
}

}  // namespace zel::workstation::engine
