/*
 * Turns a grid cell, a main-menu key or a title from the history into the Next step that leads to
 * a research, code or print screen. A cell for a research screen first settles ws.CurrentDisease
 * and ws.SecondDisease, by swapping a pair, asking for a line of the result list or keeping the
 * disease already chosen. DispatchGrid has pushed the history by then, so a refusal or Esc can
 * return through BackUp. Keys and restored titles ask nothing, as their disease is already set.
 */
#include "workstation/research/research_seam.h"

#include "foundation/errors.h"
#include "workstation/engine/codes.h"
#include "workstation/research/research_screens.h"
#include "workstation/results/history.h"
#include "workstation/results/show_results.h"
#include "workstation/selection/disease_selection.h"

namespace zel::workstation {

namespace {

// A diagnosis from the current list (the entry for all other diseases beeps: it is no
// disease); false on Esc.
bool ChooseResearchDisease(Workstation& ws) {
  const int help = ws.console.screen.HelpRecord;
  for (;;) {
    // ChooseFromResults clears FromResultList when it succeeds. Putting it back after a refused
    // pair lets the next round still find the list on the screen instead of starting again at page
    // one.
    const bool listed = ws.FromResultList;
    if (!ChooseFromResults(ws, help)) return false;
    if (!research::RefuseOtherDiseasesEntry(ws)) return true;
    ws.FromResultList = listed;
  }
}

// Cells whose screen is about one disease. The attribute cells 7 to 9 are left out, so a pair
// reaches them in its order.
bool IsSingleDiseaseCell(int cell) {
  return cell == 5 || cell == 6 || cell == 14 || cell == 15 || cell == 16;
}

ScreenId ScreenOfCell(int cell) {
  switch (cell) {
    case 5:
      return ScreenId::kReference;
    case 6:
      return ScreenId::kComments;
    case 7:
      return ScreenId::kUnsupporting;
    case 8:
      return ScreenId::kOtherSupporting;
    case 9:
      return ScreenId::kSupporting;
    case 14:
      return ScreenId::kPredisposing;
    case 15:
      return ScreenId::kSimilar;
    // Of the cells DispatchGrid sends, 16 is the one left for this: RunResearchCell has already
    // answered 13, 17, 18 and 19.
    default:
      return ScreenId::kComplications;
  }
}

// Pairs are not counted: a run with nothing but pairs leads to the chooser.
bool HasSingleResults(const Workstation& ws) {
  const auto& a = ws.analysis;
  return a.GeneralCount() > 0 || a.WeightedCount() > 0 || a.ListedBayesCount() > 0;
}

// The DRG or ICD-9-CM codes of the current list, or the chooser when no list of single
// diagnoses exists.
Next CodeScreen(const Workstation& ws, ScreenId screen) {
  return Next::To(HasSingleResults(ws) ? Next::Step::kCodeList : Next::Step::kCodeLookUp, screen);
}

}  // namespace

Next ShowCodeLookUp(Workstation& ws, ScreenId screen) {
  ws.CurrentScreen = screen;
  ws.ScreenTitle = ws.Text(TitleLine(screen));
  if (screen == ScreenId::kDrg) research::AskAgeGroup(ws, ws.Research);
  const auto chosen = ChooseDisease(ws, screen);
  (void)chosen;
  return Next::kMainMenu;
}

Next RunResearchCell(Workstation& ws, int cell) {
  switch (cell) {
    case 13:
      return Next::To(Next::Step::kDifferential);
    case 17:
      return CodeScreen(ws, ScreenId::kDrg);
    case 18:
      return CodeScreen(ws, ScreenId::kIcd);
    case 19:
      return Next::To(Next::Step::kPrint);
    default:
      break;
  }
  // With the pair 12 and 30, Reference shown about 12 is followed by Comments about 30, and the
  // next such cell returns to 12. The history entry was pushed before the swap and keeps the old
  // order.
  if (IsSingleDiseaseCell(cell) && ws.SecondDisease != 0) {
    std::swap(ws.CurrentDisease, ws.SecondDisease);  // alternates between the pair
  } else if (ws.FromResultList) {
    if (!ChooseResearchDisease(ws)) return BackUp(ws);
  } else if (research::RefuseOtherDiseasesEntry(ws)) {
    return BackUp(ws);
  }
  return Next::To(Next::Step::kResearch, ScreenOfCell(cell));
}

Next RunResearchKey(Workstation&, char key) {
  switch (key) {
    case 'M':
      return Next::To(Next::Step::kResearch, ScreenId::kReference);
    case 'N':
      return Next::To(Next::Step::kResearch, ScreenId::kComments);
    case 'O':
      return Next::To(Next::Step::kResearch, ScreenId::kUnsupporting);
    case 'P':
      return Next::To(Next::Step::kResearch, ScreenId::kOtherSupporting);
    case 'Q':
      return Next::To(Next::Step::kResearch, ScreenId::kSupporting);
    case 'R':
      return Next::To(Next::Step::kDifferential);
    case 'S':
      return Next::To(Next::Step::kResearch, ScreenId::kPredisposing);
    case 'T':
      return Next::To(Next::Step::kResearch, ScreenId::kSimilar);
    case 'U':
      return Next::To(Next::Step::kResearch, ScreenId::kComplications);
    case 'V':
      // V and W go to the chooser even when a result list exists, unlike cells 17 and 18.
      return Next::To(Next::Step::kCodeLookUp, ScreenId::kDrg);
    case 'W':
      return Next::To(Next::Step::kCodeLookUp, ScreenId::kIcd);
    case 'X':
      return Next::To(Next::Step::kDocumentPrint);
    default:
      return Next::kMainMenu;
  }
}

Next ReshowResearchScreen(Workstation& ws, ScreenId screen) {
  switch (screen) {
    case ScreenId::kDifferential:
      // The set-up when no analysis has results, else the current result list.
      if (!ws.analysis.HasAnyResults()) return Next::To(Next::Step::kDifferential);
      return Next::kResults;
    case ScreenId::kDrg:
    case ScreenId::kIcd:
      // Decided anew from the lists that exist now, which may differ from when the screen was
      // left.
      return CodeScreen(ws, screen);
    case ScreenId::kPrint:
      return Next::To(Next::Step::kPrint);
    case ScreenId::kDocument:
      return Next::kMainMenu;
    default:
      return Next::To(Next::Step::kResearch, screen);
  }
}

void WriteResearchColumns(Workstation& ws, ScreenId screen, int disease, int row, int icdColumn) {
  research::ResearchSession& session = ws.Research;
  research::WriteCodeColumns(ws, session, screen, disease, row, icdColumn);
}

}  // namespace zel::workstation
