#pragma once
// The screens of the four analyses: each runs the engine's computation (or shows the list it
// left) and hands over to the result list.
#include <optional>
#include <string>

#include "workstation/navigation/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

// From the main menu every result list is emptied first; from the grid an analysis whose
// list exists is shown again instead of being run.
enum class AnalysisStart { kMainMenu, kGrid };

// The General, Paired or Weighted analysis run (when its list is empty) and its result list,
// the General one after its summary. The Bayesian analysis: from the main menu its set-up,
// from the grid BayesianCell.
Next AnalysisScreen(Workstation& ws, engine::Analysis analysis, AnalysisStart start);

// The General summary and the threshold prompt of an existing General result. With a
// heading (the print asking the halt level anew) the screen keeps the frame title it has and
// shows "Analysis: " + the heading at row 5.
Next GeneralSummaryScreen(Workstation& ws, const std::string& heading = {});

// Grid cell 12 on General and Weighted results.
Next DeleteDiagnoses(Workstation& ws);

// Main-menu key F (and grid cell 4 without a usable list): up to ten diseases with priors.
Next BayesianSetUp(Workstation& ws);
// Grid cell 4 on a General, Weighted or Bayesian list.
Next BayesianFromList(Workstation& ws);
// Grid cell 4: the existing Bayesian list, the list of the current results, or the set-up.
Next BayesianCell(Workstation& ws);

// The prior of diagnosis #k (disease d): false when Esc asks to go back.
bool EnterPrior(Workstation& ws, int k, int disease);

}  // namespace zel::workstation
