/*
 * Starts an analysis by its table row, then leads to the result list, or to the summary for the
 * General one. A row without a computation goes to the Bayesian screens.
 */
#include "workstation/analyses/analysis_screens.h"
#include "workstation/analyses/analysis_table.h"
#include "workstation/analyses/run_analysis.h"

namespace zel::workstation {

Next AnalysisScreen(Workstation& ws, engine::Analysis analysis, AnalysisStart start) {
  const AnalysisDescriptor& row = Describe(analysis);
  if (row.run == nullptr) {
    return start == AnalysisStart::kMainMenu ? BayesianSetUp(ws) : BayesianCell(ws);
  }
  ws.CurrentScreen = row.screen;
  ws.ScreenTitle = ws.Text(TitleLine(row.screen));
  if (start == AnalysisStart::kMainMenu) ws.analysis.ClearResultLists();
  // After the clearing above the count is 0, so a main-menu start computes. From the grid, only an
  // empty list is computed again.
  if (ws.analysis.ListCount(analysis) == 0) {
    RunUnderErrorHandler(ws, row.statement, [&] { row.run(ws.analysis, ws.Files()); });
  }
  // The General analysis shows its summary and asks where the listing halts.
  if (analysis == engine::Analysis::kGeneral) return GeneralSummaryScreen(ws);
  ws.analysis.ResultMode = analysis;
  return Next::kResults;
}

}  // namespace zel::workstation
