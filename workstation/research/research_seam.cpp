#include "workstation/research/research_seam.h"

#include "foundation/errors.h"
#include "workstation/engine/codes.h"
#include "workstation/reports/print_screen.h"
#include "workstation/research/research_screens.h"
#include "workstation/results/history.h"
#include "workstation/results/show_results.h"
#include "workstation/selection/disease_selection.h"

namespace zel::workstation {

namespace {

namespace kb = knowledge_base;
using research::ResearchSession;

// A diagnosis from the current list (the entry for all other diseases beeps: it is no
// disease); false on Esc.
bool ChooseResearchDisease(Workstation& ws) {
  const int help = ws.console.screen.HelpRecord;
  for (;;) {
    const bool listed = ws.FromResultList;
    if (!ChooseFromResults(ws, help)) return false;
    if (!research::RefuseOtherDiseasesEntry(ws)) return true;
    ws.FromResultList = listed;
  }
}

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
    default:
      return ScreenId::kComplications;
  }
}

bool HasSingleResults(const Workstation& ws) {
  const auto& a = ws.analysis;
  return a.GeneralCount() > 0 || a.WeightedCount() > 0 || a.ListedBayesCount() > 0;
}

// Main-menu V and W: the chooser with its single lines, then the main menu.
Next CodeLookUp(Workstation& ws, ResearchSession& session, ScreenId screen) {
  ws.CurrentScreen = screen;
  ws.ScreenTitle = ws.Text(TitleLine(screen));
  if (screen == ScreenId::kDrg) research::AskAgeGroup(ws, session);
  const auto chosen = ChooseDisease(ws, screen);
  (void)chosen;
  return Next::kMainMenu;
}

}  // namespace

Next RunResearchCell(Workstation& ws, int cell) {
  ResearchSession& session = ws.Research;
  switch (cell) {
    case 13:
      return research::DifferentialDiagnosis(ws, session);
    case 17:
    case 18: {
      const ScreenId screen = cell == 17 ? ScreenId::kDrg : ScreenId::kIcd;
      if (!HasSingleResults(ws)) return CodeLookUp(ws, session, screen);
      return research::ShowCodeList(ws, session, screen);
    }
    case 19:
      return reports::PrintScreen(ws, session, reports::PrintOrigin::kGrid);
    default:
      break;
  }
  if (IsSingleDiseaseCell(cell) && ws.SecondDisease != 0) {
    std::swap(ws.CurrentDisease, ws.SecondDisease);  // alternates between the pair
  } else if (ws.FromResultList) {
    if (!ChooseResearchDisease(ws)) return BackUp(ws);
  } else if (research::RefuseOtherDiseasesEntry(ws)) {
    return BackUp(ws);
  }
  return research::ShowResearchScreen(ws, session, ScreenOfCell(cell));
}

Next RunResearchKey(Workstation& ws, char key) {
  ResearchSession& session = ws.Research;
  switch (key) {
    case 'M':
      return research::ShowReference(ws, session);
    case 'N':
      return research::ShowComments(ws, session);
    case 'O':
      return research::ShowAttributeScreen(ws, session, ScreenId::kUnsupporting);
    case 'P':
      return research::ShowAttributeScreen(ws, session, ScreenId::kOtherSupporting);
    case 'Q':
      return research::ShowAttributeScreen(ws, session, ScreenId::kSupporting);
    case 'R':
      return research::DifferentialDiagnosis(ws, session);
    case 'S':
      return research::ShowAssociations(ws, session, kb::Chain::kPredisposing);
    case 'T':
      return research::ShowAssociations(ws, session, kb::Chain::kSimilar);
    case 'U':
      return research::ShowAssociations(ws, session, kb::Chain::kComplication);
    case 'V':
      return CodeLookUp(ws, session, ScreenId::kDrg);
    case 'W':
      return CodeLookUp(ws, session, ScreenId::kIcd);
    case 'X':
      return reports::PrintScreen(ws, session, reports::PrintOrigin::kDocument);
    default:
      return Next::kMainMenu;
  }
}

Next ReshowResearchScreen(Workstation& ws, ScreenId screen) {
  ResearchSession& session = ws.Research;
  switch (screen) {
    case ScreenId::kDifferential:
      // The set-up when no analysis has results, else the current result list.
      if (!ws.analysis.HasAnyResults()) return research::DifferentialDiagnosis(ws, session);
      return Next::kResults;
    case ScreenId::kDrg:
    case ScreenId::kIcd:
      if (!HasSingleResults(ws)) return CodeLookUp(ws, session, screen);
      return research::ShowCodeList(ws, session, screen);
    case ScreenId::kPrint:
      return reports::PrintScreen(ws, session, reports::PrintOrigin::kGrid);
    case ScreenId::kDocument:
      return Next::kMainMenu;
    default:
      return research::ShowResearchScreen(ws, session, screen);
  }
}

void WriteResearchColumns(Workstation& ws, ScreenId screen, int disease, int row, int icdColumn) {
  ResearchSession& session = ws.Research;
  research::WriteCodeColumns(ws, session, screen, disease, row, icdColumn);
}

}  // namespace zel::workstation
