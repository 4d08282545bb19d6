#include "workstation/results/grid.h"

#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "workstation/menu/main_menu.h"
#include "workstation/research/research_seam.h"
#include "workstation/results/history.h"
#include "workstation/results/show_results.h"

namespace zel::workstation {

namespace fs = foundation;

namespace {

constexpr int kScanUp = 72, kScanDown = 80, kScanLeft = 75, kScanRight = 77;
constexpr int kPairedRefusedLine = 61, kDeleteRefusedLine = 62;

void ShowCell(Workstation& ws, bool highlighted) {
  if (highlighted) fs::SetReverseColors(ws.console);
  fs::WriteScreenText(ws.console, ws.Text(5 + ws.GridRow * 10 + ws.GridColumn),
                      kGridRows[ws.GridRow], kGridColumns[ws.GridColumn]);
  fs::SetNormalColors(ws.console);
}

std::string ArrowPrompt(const Workstation& ws) {
  std::string arrows;
  for (char code : {char(27), char(24), char(26), char(25)}) arrows += std::string(1, code) + " ";
  return " Use cursor arrows ( " + arrows + ") to highlight selection, then press " + ws.Text(1) +
         ".";
}

bool IsCommentsScrollKey(const fs::KeyResult& key) {
  if (!key.ExtendedKey) return key.KeyCode == fs::kKeySpace;
  for (int scan : {132, 115, 116, 117, 118, 119})
    if (key.ScanCode == scan) return true;
  return false;
}

}  // namespace

int RunGrid(Workstation& ws) {
  fs::Console& console = ws.console;
  const bool comments = ws.CurrentScreen == ScreenId::kComments;
  fs::WriteScreenText(console, ws.Text(46), 21, 3);
  fs::WriteScreenText(console, ws.Text(47), 22, 3);
  if (comments)
    fs::DisplayPromptAtColumn(console, ws.Text(48), 3);
  else
    fs::DisplayPromptAtColumn(console, ArrowPrompt(ws), 2);
  ShowCell(ws, true);
  const int helpRecord = console.screen.HelpRecord;
  for (;;) {
    console.screen.HelpRecord = helpRecord;
    fs::ReadKey(console);
    const fs::KeyResult& key = console.key;
    if (comments && IsCommentsScrollKey(key)) return kGridScrollKey;
    if (!key.ExtendedKey) {
      if (key.KeyCode == fs::kKeyEscape) return kBackUpCell;
      if (key.KeyCode == fs::kKeySpace) return 0;
      if (key.KeyCode == fs::kKeyEnter) return ws.GridRow * 10 + ws.GridColumn;
      ws.console.machine.Beep();
      continue;
    }
    int row = ws.GridRow, column = ws.GridColumn;
    switch (key.ScanCode) {
      case kScanUp:
        row = (row + 1) % 2;
        break;
      case kScanDown:
        row = (row + 1) % 2;
        break;
      case kScanLeft:
        column = (column + 9) % 10;
        break;
      case kScanRight:
        column = (column + 1) % 10;
        break;
      default:
        ws.console.machine.Beep();
        continue;
    }
    ShowCell(ws, false);
    ws.GridRow = row;
    ws.GridColumn = column;
    ShowCell(ws, true);
  }
}

Next DispatchGrid(Workstation& ws, int choice) {
  fs::Console& console = ws.console;
  if (choice == kBackUpCell) return BackUp(ws);
  ws.PrevalenceView = false;
  PushHistory(ws);
  auto& a = ws.analysis;
  if ((choice == 7 || choice == 8 || choice == 9) && !a.HasAnyResults()) {
    if (choice != 7) console.machine.Beep();
    fs::ShowMessageBox(console, "An analysis has not been run yet,");
    return Next::kMainMenu;
  }
  if (choice >= 1 && choice <= 4 && a.EnteredCount() == 0) {
    console.machine.Beep();
    fs::ShowMessageBox(console, kNoAttributesToAnalyze);
    return Next::kMainMenu;
  }
  const bool needsSingleList =
      choice == 4 || choice == 12 || choice == 13 || choice == 17 || choice == 18;
  if (needsSingleList && a.ResultMode == engine::Analysis::kPaired) {
    console.machine.Beep();
    fs::ShowMessageBox(console, ws.Text(kPairedRefusedLine));
    ws.CurrentScreen = ScreenId::kPaired;
    ws.ScreenTitle = ws.Text(TitleLine(ScreenId::kPaired));
    return Next::kResults;
  }
  switch (choice) {
    case 12:
      if (ws.CurrentScreen != ScreenId::kGeneral && ws.CurrentScreen != ScreenId::kWeighted) {
        fs::ShowMessageBox(console, ws.Text(kDeleteRefusedLine));
        return BackUp(ws);
      }
      ws.ScreenHistory.pop_back();  // the list stays on the screen while diagnoses are deleted
      return Next::To(Next::Step::kDeleteDiagnoses);
    case 1:
      return Next::Analysis(ScreenId::kGeneral, false);
    case 2:
      return Next::Analysis(ScreenId::kPaired, false);
    case 3:
      return Next::Analysis(ScreenId::kWeighted, false);
    case 4:
      return Next::Analysis(ScreenId::kBayesian, false);
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
      return RunResearchCell(ws, choice);
    case 11:
    default:
      return Next::kMainMenu;
  }
}

}  // namespace zel::workstation
