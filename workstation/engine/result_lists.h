#pragma once
// Reading the current result list by position, and deleting diagnoses from the General and
// Weighted results.
#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::engine {

// The disease at a position (1-based) of the General, Weighted or Bayesian list that
// ResultMode names (the Bayesian list includes the entry 1201); 0 outside the list.
int DiseaseAtResultPosition(const AnalysisState& state, int position);

// Deleting diagnoses: excludes the disease at a position of the General or Weighted results
// (when 200 are excluded, the 200th is replaced). False for another position or result kind.
bool ExcludeResultPosition(AnalysisState& state, int position);

// After deletions (or C)lear of the exclusions): empties all four result lists and runs the
// General or Weighted analysis, as ResultMode says, again from its start.
void RerunAfterDeletion(AnalysisState& state, KnowledgeSource& source);

}  // namespace zel::workstation::engine
