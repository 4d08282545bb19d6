#pragma once
// The analysis engine shared by the General, Paired and Weighted analyses: the entered
// attributes are put in processing order, each one's disease list is read once and every
// listed, non-excluded disease is credited.
#include <cstdint>
#include <vector>

#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::engine {

// The diseases collected, in the order they were first credited, with their credits:
// General counts one per present attribute; Paired and Weighted add (W + s) x sign.
struct EngineCredits {
  std::vector<int16_t> diseases;
  std::vector<int16_t> credits;
  int Count() const { return static_cast<int>(diseases.size()); }
};

// Sorts the entered attributes ascending as texts; when the first is essential, the leading
// essential attribute with the shortest disease list is moved to the front and only the
// diseases on its list become candidates. Leaves the entered attributes in that order.
// `mode` is kGeneral, kPaired or kWeighted.
EngineCredits RunEngine(AnalysisState& state, KnowledgeSource& source, Analysis mode);

}  // namespace zel::workstation::engine
