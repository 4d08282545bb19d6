#pragma once
// The Paired analysis: the best twenty single diseases by the engine's weighted score, then
// every pair formed from the best ten with the others, supported by the entered attributes
// that the union of the two attribute lists accounts for.
#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::engine {

inline constexpr int kPairStageLimit = 20;
inline constexpr int kPairLeaders = 10;
inline constexpr int kPairListLimit = 28;

// Stores PairFirst / PairSecond / PairSupport, best first, at most 28; ResultMode Paired.
void PairedAnalysis(AnalysisState& state, KnowledgeSource& source);

}  // namespace zel::workstation::engine
