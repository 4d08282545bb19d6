#pragma once
// The General analysis: one point per present attribute, diseases ranked by the share of the
// entered attributes that support them.
#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::engine {

// Runs the engine and stores GeneralDiseases / SupportCounts, best first; ResultMode General.
// Clears no other list (the caller clears all four when started from the main menu).
void GeneralAnalysis(AnalysisState& state, KnowledgeSource& source);

// Support of position k (1-based) in percent of the entered attributes, rounded.
int SupportPercent(const AnalysisState& state, int position);

// The summary shown before the General list.
struct GeneralSummary {
  int enteredCount = 0;
  int highestPercent = 0;  // 0 when there are no candidates
  int lowestPercent = 0;
  int possibleDiagnoses = 0;
};
GeneralSummary SummarizeGeneral(const AnalysisState& state);

// How many positions are listed: those before the first whose support is below
// SupportThreshold.
int ListedGeneralCount(const AnalysisState& state);

}  // namespace zel::workstation::engine
