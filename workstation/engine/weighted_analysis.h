#pragma once
// The Weighted analysis: rare and sensitive attributes count more, absent attributes a
// disease has count against it, and each highly sensitive attribute of a disease that was not
// reported costs half its sensitivity.
#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::engine {

inline constexpr int kWeightedListLimit = 56;
inline constexpr int kPenaltyThreshold = 50;  // percent sensitivity

// Stores WeightedDiseases / WeightedScores, best first, at most 56; ResultMode Weighted.
void WeightedAnalysis(AnalysisState& state, KnowledgeSource& source);

// What an unreported attribute code costs: half its sensitivity (rounded) from 50 % up.
int UnreportedPenalty(int code);

}  // namespace zel::workstation::engine
