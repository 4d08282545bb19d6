/*
 * Shows the current result list above the function grid, and asks for a line number when a
 * function needs a diagnosis. Both page through ws.ListPosition, which ShowResultPage moves to the
 * last line drawn. ws.FromResultList is set when the list is shown and cleared once a diagnosis is
 * taken, which tells RunResearchCell whether to ask.
 */
#include "workstation/results/show_results.h"

#include "foundation/screen.h"
#include "workstation/analyses/analysis_table.h"
#include "workstation/display/fields.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/engine/result_lists.h"
#include "workstation/navigation/history.h"
#include "workstation/results/grid.h"

namespace zel::workstation {

namespace {

void DrawResultScreen(Workstation& ws) {
  DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
  ShowResultPage(ws, 19);
}

}  // namespace

Next ShowResults(Workstation& ws) {
  // Cleared so that RunResearchCell does not take a pair left from before for the current one.
  ws.CurrentDisease = 0;
  ws.SecondDisease = 0;
  const AnalysisDescriptor& list = Describe(ws.analysis.ResultMode);
  ws.CurrentScreen = list.screen;
  ws.ScreenTitle = ws.Text(TitleLine(ws.CurrentScreen));
  ws.FromResultList = true;
  ws.ListPosition = 0;
  DrawResultScreen(ws);
  for (;;) {
    ws.console.screen.HelpRecord = list.helpRecord;
    const int choice = RunGrid(ws);
    if (choice == cell::kNextPage) {
      // ListPosition is not reset, so this draws the next page.
      DrawResultScreen(ws);
      continue;
    }
    if (choice == kGridScrollKey) continue;
    return DispatchGrid(ws, choice);
  }
}

bool ChooseFromResults(Workstation& ws, int helpRecord) {
  foundation::Console& console = ws.console;
  const bool listShown =
      ws.FromResultList &&
      (ws.CurrentScreen == ScreenId::kGeneral || ws.CurrentScreen == ScreenId::kPaired ||
       ws.CurrentScreen == ScreenId::kWeighted || ws.CurrentScreen == ScreenId::kBayesian);
  auto showPage = [&] {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kOpenListFrame);
    ShowResultPage(ws, 21);
  };
  if (listShown) {
    // The list is left in place and the grid's rows give way to the prompt.
    ClearRows(ws, 21, 23);
  } else {
    ws.ListPosition = 0;
    showPage();
  }
  for (;;) {
    foundation::DisplayPromptAtColumn(console, ws.Text(line::kDiagnosisNumberPrompt), 3);
    const foundation::FieldResult field =
        AskField(ws, 23, 76, DigitCount(ws.ListPosition), ws.ListPosition, helpRecord);
    if (field.FieldEscaped) return false;
    if (field.LeadingSpace()) {
      showPage();
      continue;
    }
    // The range ends at the last line drawn, not at the end of the list.
    const auto k = PositionInRange(field.FieldValue, ws.ListPosition);
    const auto& a = ws.analysis;
    const bool pairs = a.ResultMode == engine::Analysis::kPaired;
    // For pairs the entry for all other diseases passes here; ChooseResearchDisease refuses it.
    if (!k || (!pairs && engine::DiseaseAtResultPosition(a, *k) == engine::kOtherDiseases)) {
      Beep(ws);
      continue;
    }
    if (pairs) {
      ws.CurrentDisease = a.PairFirst[*k - 1];
      ws.SecondDisease = a.PairSecond[*k - 1];
    } else {
      ws.CurrentDisease = engine::DiseaseAtResultPosition(a, *k);
      ws.SecondDisease = 0;
    }
    ws.FromResultList = false;
    return true;
  }
}

}  // namespace zel::workstation
