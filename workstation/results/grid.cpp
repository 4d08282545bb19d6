/*
 * Draws the two rows of function cells, lets the arrows move the highlight and carries out the
 * cell that is chosen. The highlight is kept in ws.GridRow and ws.GridColumn, so the next grid
 * opens on the cell used last. RunGrid itself just returns a number, row x 10 + column for a cell;
 * its caller handles paging and passes other cells on to DispatchGrid, which records the screen
 * being left, refuses cells that lack their data and names the next step.
 */
#include "workstation/results/grid.h"

#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "workstation/display/message_lines.h"
#include "workstation/menu/main_menu.h"
#include "workstation/navigation/history.h"
#include "workstation/research/research_routes.h"
#include "workstation/results/show_results.h"

namespace zel::workstation {

namespace {

constexpr int kScanUp = 72, kScanDown = 80, kScanLeft = 75, kScanRight = 77;

// Takes both the label and the place from the highlight position: row 1, column 3 is label 13 at
// screen row 22, column 27.
void ShowCell(Workstation& ws, bool highlighted) {
  if (highlighted) foundation::SetReverseColors(ws.console);
  foundation::WriteFramedText(ws.console,
                              ws.Text(line::kFirstCellLabel + ws.GridRow * 10 + ws.GridColumn),
                              kGridRows[ws.GridRow], kGridColumns[ws.GridColumn]);
  foundation::SetNormalColors(ws.console);
}

std::string ArrowPrompt(const Workstation& ws) {
  std::string arrows;
  // Character codes of the PC's arrow signs: left, up, right and down.
  for (char code : {char(27), char(24), char(26), char(25)}) arrows += std::string(1, code) + " ";
  return " Use cursor arrows ( " + arrows + ") to highlight selection, then press " +
         ws.Text(line::kEnterLegend) + ".";
}

// The plain arrows are not among these scan codes, so they still move the highlight on the
// Comments screen.
bool IsCommentsScrollKey(const foundation::KeyResult& key) {
  if (!key.ExtendedKey) return key.KeyCode == foundation::kKeySpace;
  for (int scan : {132, 115, 116, 117, 118, 119})
    if (key.ScanCode == scan) return true;
  return false;
}

}  // namespace

int RunGrid(Workstation& ws) {
  foundation::Console& console = ws.console;
  const bool comments = ws.CurrentScreen == ScreenId::kComments;
  foundation::WriteFramedText(console, ws.Text(line::kGridUpperRow), 21, 3);
  foundation::WriteFramedText(console, ws.Text(line::kGridLowerRow), 22, 3);
  if (comments)
    foundation::DisplayPromptAtColumn(console, ws.Text(line::kCommentsPrompt), 3);
  else
    foundation::DisplayPromptAtColumn(console, ArrowPrompt(ws), 2);
  ShowCell(ws, true);
  const int helpRecord = console.screen.HelpRecord;
  for (;;) {
    // Set before each read, so a changed help record does not last beyond one key.
    console.screen.HelpRecord = helpRecord;
    foundation::ReadKey(console);
    const foundation::KeyResult& key = console.key;
    // Tested first, or the space bar would count as the next page here.
    if (comments && IsCommentsScrollKey(key)) return kGridScrollKey;
    if (!key.ExtendedKey) {
      if (key.KeyCode == foundation::kKeyEscape) return cell::kBackUp;
      if (key.KeyCode == foundation::kKeySpace) return cell::kNextPage;
      if (key.KeyCode == foundation::kKeyEnter) return ws.GridRow * 10 + ws.GridColumn;
      ws.console.machine.Beep();
      continue;
    }
    int row = ws.GridRow, column = ws.GridColumn;
    switch (key.ScanCode) {
      case kScanUp:
        // With two rows, up and down both lead to the other one.
        row = (row + 1) % 2;
        break;
      case kScanDown:
        row = (row + 1) % 2;
        break;
      case kScanLeft:
        // Adding 9 steps left without a negative number: 3 gives 2, and 0 wraps to 9.
        column = (column + 9) % 10;
        break;
      case kScanRight:
        column = (column + 1) % 10;
        break;
      default:
        ws.console.machine.Beep();
        continue;
    }
    // ShowCell reads the position from ws, so the old cell has to lose its highlight before the
    // position changes.
    ShowCell(ws, false);
    ws.GridRow = row;
    ws.GridColumn = column;
    ShowCell(ws, true);
  }
}

Next DispatchGrid(Workstation& ws, int choice) {
  foundation::Console& console = ws.console;
  // Goes before the push; otherwise BackUp would pop the screen just recorded and stay on it.
  if (choice == cell::kBackUp) return BackUp(ws);
  ws.PrevalenceView = false;
  PushHistory(ws);
  auto& a = ws.analysis;
  const bool attributeCell = choice == cell::kUnsupporting || choice == cell::kOtherSupporting ||
                             choice == cell::kSupporting;
  if (attributeCell && !a.HasAnyResults()) {
    if (choice != cell::kUnsupporting) console.machine.Beep();
    foundation::ShowMessageBox(console, "An analysis has not been run yet,");
    return Next::kMainMenu;
  }
  // Relies on the four analysis cells having consecutive numbers, 1 to 4.
  if (choice >= cell::kGeneral && choice <= cell::kBayesian && a.EnteredCount() == 0) {
    console.machine.Beep();
    foundation::ShowMessageBox(console, kNoAttributesToAnalyze);
    return Next::kMainMenu;
  }
  const bool needsSingleList = choice == cell::kBayesian || choice == cell::kDelete ||
                               choice == cell::kDifferential || choice == cell::kDrg ||
                               choice == cell::kIcd;
  // ResultMode decides, not the screen shown, so these cells are refused from a research screen
  // about a pair too. ShowResults then draws the pairs again.
  if (needsSingleList && a.ResultMode == engine::Analysis::kPaired) {
    console.machine.Beep();
    foundation::ShowMessageBox(console, ws.Text(line::kNotForPairs));
    ws.CurrentScreen = ScreenId::kPaired;
    ws.ScreenTitle = ws.Text(TitleLine(ScreenId::kPaired));
    return Next::kResults;
  }
  switch (choice) {
    case cell::kDelete:
      if (ws.CurrentScreen != ScreenId::kGeneral && ws.CurrentScreen != ScreenId::kWeighted) {
        foundation::ShowMessageBox(console, ws.Text(line::kDeleteRefused));
        // Pops the entry pushed above, so the same screen returns.
        return BackUp(ws);
      }
      ws.ScreenHistory.pop_back();  // the list stays on the screen while diagnoses are deleted
      return Next::To(Next::Step::kDeleteDiagnoses);
    case cell::kGeneral:
      return Next::Analysis(ScreenId::kGeneral, false);
    case cell::kPaired:
      return Next::Analysis(ScreenId::kPaired, false);
    case cell::kWeighted:
      return Next::Analysis(ScreenId::kWeighted, false);
    case cell::kBayesian:
      return Next::Analysis(ScreenId::kBayesian, false);
    case cell::kReference:
    case cell::kComments:
    case cell::kUnsupporting:
    case cell::kOtherSupporting:
    case cell::kSupporting:
    case cell::kDifferential:
    case cell::kPredisposing:
    case cell::kSimilar:
    case cell::kComplications:
    case cell::kDrg:
    case cell::kIcd:
    case cell::kPrint:
      return RunResearchCell(ws, choice);
    case cell::kMainMenu:
    default:
      return Next::kMainMenu;
  }
}

}  // namespace zel::workstation
