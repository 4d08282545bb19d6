/*
 * Ranks diseases by their support among the entered attributes and turns the stored counts into
 * percentages on demand. GeneralAnalysis fills two parallel lists in the state; the other
 * functions only read them and rely on their descending order.
 */
#include "workstation/engine/general_analysis.h"

#include "workstation/engine/codes.h"
#include "workstation/engine/engine.h"
#include "workstation/engine/gap_sort.h"

namespace zel::workstation::engine {

void GeneralAnalysis(AnalysisState& state, KnowledgeSource& source) {
  state.GeneralDiseases.clear();
  state.SupportCounts.clear();
  EngineCredits credits = RunEngine(state, source, Analysis::kGeneral);
  // The diseases are moved along with their credits, so index i names the same candidate in both
  // lists.
  GapSortDescending(credits.credits, credits.Count(), credits.diseases);
  state.GeneralDiseases = std::move(credits.diseases);
  state.SupportCounts = std::move(credits.credits);
  state.ResultMode = Analysis::kGeneral;
}

int SupportPercent(const AnalysisState& state, int position) {
  if (position < 1 || position > state.GeneralCount()) return 0;
  return PercentOf(state.SupportCounts[position - 1], state.EnteredCount());
}

GeneralSummary SummarizeGeneral(const AnalysisState& state) {
  GeneralSummary summary;
  summary.enteredCount = state.EnteredCount();
  summary.possibleDiagnoses = state.GeneralCount();
  if (state.GeneralCount() > 0) {
    summary.highestPercent = SupportPercent(state, 1);
    summary.lowestPercent = SupportPercent(state, state.GeneralCount());
  }
  return summary;
}

int ListedGeneralCount(const AnalysisState& state) {
  // The count check has to come first: past the end SupportPercent gives 0, which would still pass
  // a threshold of 0. Supports of 80, 50 and 30 with threshold 50 give 2.
  int k = 0;
  while (k < state.GeneralCount() && SupportPercent(state, k + 1) >= state.SupportThreshold) ++k;
  return k;
}

}  // namespace zel::workstation::engine
