#pragma once
// The research and print values that last between screens during a run: the age group asked
// last (the DRG screens and reports use it), the comment window, and the print state.
#include <string>
#include <vector>

#include "workstation/reports/print_state.h"
#include "workstation/research/research_context.h"

namespace zel::workstation::research {

struct ResearchSession {
  ResearchState state;
  reports::PrintState print;
  std::vector<int> differential;  // the diagnoses of the last Differential Diagnosis
};

}  // namespace zel::workstation::research
