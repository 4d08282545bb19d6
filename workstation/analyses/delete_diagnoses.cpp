/*
 * Lets the user strike diagnoses from a General or Weighted result list and then runs that
 * analysis again without them. Deletions are collected as exclusions while the page stays in
 * place; the rerun waits until the user ends the prompt, and does not happen if nothing was
 * struck.
 */
#include "foundation/screen.h"
#include "workstation/analyses/analysis_screens.h"
#include "workstation/analyses/run_analysis.h"
#include "workstation/display/fields.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/engine/result_lists.h"
#include "workstation/engine/weighted_analysis.h"
#include "workstation/results/show_results.h"

namespace zel::workstation {

namespace {

constexpr int kRerunStatement = 510;

Next RunAgain(Workstation& ws) {
  // The mode is saved first, so that the choice of the next screen does not depend on what the
  // rerun does to it.
  const engine::Analysis mode = ws.analysis.ResultMode;
  RunUnderErrorHandler(ws, kRerunStatement,
                       [&] { engine::RerunAfterDeletion(ws.analysis, ws.Files()); });
  if (mode == engine::Analysis::kGeneral) return GeneralSummaryScreen(ws);
  ws.analysis.ResultMode = engine::Analysis::kWeighted;
  return Next::kResults;
}

// A page has two columns of 14 lines in rows 6 to 19. Position 14 gives row 19, column 1; 15 gives
// row 6, column 41; 28 gives row 19, column 41; and 29 starts the next page at row 6, column 1.
void BlankPosition(Workstation& ws, int k) {
  const int row = k % 14 == 0 ? 19 : k % 14 + 5;
  const int column = (k % 28 != 0 && k % 28 <= 14) ? 1 : 41;
  foundation::WriteScreenText(ws.console, foundation::Blanks(39), row, column);
}

}  // namespace

Next DeleteDiagnoses(Workstation& ws) {
  foundation::Console& console = ws.console;
  bool deleted = false;
  for (;;) {
    ClearRows(ws, 21, 23);
    const bool general = ws.analysis.ResultMode == engine::Analysis::kGeneral;
    // With no position shown yet, the list's size or limit only sets the field's width and bound;
    // the range test below still uses ListPosition.
    const int bound = ws.ListPosition > 0
                          ? ws.ListPosition
                          : (general ? ws.analysis.GeneralCount() : engine::kWeightedListLimit);
    foundation::DisplayPromptAtColumn(console,
                                      ws.Text(line::kHelpLegend) + " " +
                                          ws.Text(line::kNextPageLegend) + "  C)lear  " +
                                          ws.Text(line::kEnterLegend) + "=End  Number to delete: ",
                                      2);
    const foundation::FieldResult field = AskField(ws, 23, 75, DigitCount(bound), bound, 221);
    if (field.LeadingSpace()) {
      DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
      ShowResultPage(ws, 19);
      foundation::WriteFramedText(console, ws.Text(line::kGridUpperRow), 21, 3);
      foundation::WriteFramedText(console, ws.Text(line::kGridLowerRow), 22, 3);
      continue;
    }
    if (field.FieldEscaped || field.FieldEmpty) return deleted ? RunAgain(ws) : Next::kResults;
    const std::string& typed = field.FieldText;
    // Clearing lifts all exclusions, those of this visit included, and always runs again.
    if (typed == "c" || typed == "C") {
      ws.analysis.ClearExclusions();
      return RunAgain(ws);
    }
    // Only a position of the page shown: any other would exclude a diagnosis out of sight.
    const auto k = PositionInRange(field.FieldValue, ws.ListPosition);
    // With PageStart 28 and ListPosition 56, positions 29 to 56 pass. The exclusion stands last
    // because it changes the state and must see only a position in range.
    if (!k || *k <= ws.PageStart || !engine::ExcludeResultPosition(ws.analysis, *k)) {
      Beep(ws);
      continue;
    }
    deleted = true;
    BlankPosition(ws, *k);
  }
}

}  // namespace zel::workstation
