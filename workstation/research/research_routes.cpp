/*
 * Turns a grid cell, a main-menu key or a title being backed up to into the Next value that names
 * the step and screen to run. A cell may first need a diagnosis: it is swapped in from the pair,
 * chosen from the result list, or taken as CurrentDisease stands. Menu keys skip that choice. The
 * DRG and ICD-9-CM cells and titles share one decision: the code list when single diagnoses exist,
 * otherwise the look-up.
 */
#include "workstation/research/research_routes.h"

#include "foundation/errors.h"
#include "workstation/engine/codes.h"
#include "workstation/navigation/history.h"
#include "workstation/research/research_screens.h"
#include "workstation/results/grid.h"
#include "workstation/results/show_results.h"
#include "workstation/selection/disease_selection.h"

namespace zel::workstation {

namespace {

// A diagnosis from the current list (the entry for all other diseases beeps: it is no
// disease); false on Esc.
bool ChooseResearchDisease(Workstation& ws) {
  // The help record is taken before the loop, so a repeated choice is offered with the same help
  // as the first. FromResultList is saved in each round and put back after a refusal, so a refused
  // choice leaves no trace in it.
  const int help = ws.console.screen.HelpRecord;
  for (;;) {
    const bool listed = ws.FromResultList;
    if (!ChooseFromResults(ws, help)) return false;
    if (!research::RefuseOtherDiseasesEntry(ws)) return true;
    ws.FromResultList = listed;
  }
}

// These cells show one disease at a time, so a pair must be split for them. The three attribute
// cells are left out because their screens compare with both diseases of a pair at once.
bool IsSingleDiseaseCell(int choice) {
  return choice == cell::kReference || choice == cell::kComments || choice == cell::kPredisposing ||
         choice == cell::kSimilar || choice == cell::kComplications;
}

// RunResearchCell has already dealt with the differential, DRG, ICD-9-CM and print cells. The
// default stands for the complications, so a new cell needs its own case or it would open that
// screen.
ScreenId ScreenOfCell(int choice) {
  switch (choice) {
    case cell::kReference:
      return ScreenId::kReference;
    case cell::kComments:
      return ScreenId::kComments;
    case cell::kUnsupporting:
      return ScreenId::kUnsupporting;
    case cell::kOtherSupporting:
      return ScreenId::kOtherSupporting;
    case cell::kSupporting:
      return ScreenId::kSupporting;
    case cell::kPredisposing:
      return ScreenId::kPredisposing;
    case cell::kSimilar:
      return ScreenId::kSimilar;
    default:
      return ScreenId::kComplications;
  }
}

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

Next RunResearchCell(Workstation& ws, int choice) {
  switch (choice) {
    case cell::kDifferential:
      return Next::To(Next::Step::kDifferential);
    case cell::kDrg:
      return CodeScreen(ws, ScreenId::kDrg);
    case cell::kIcd:
      return CodeScreen(ws, ScreenId::kIcd);
    case cell::kPrint:
      return Next::To(Next::Step::kPrint);
    default:
      break;
  }
  // For the pair 12 and 40 the first such cell shows 40, the next one 12, because the screens read
  // CurrentDisease.
  if (IsSingleDiseaseCell(choice) && ws.SecondDisease != 0) {
    std::swap(ws.CurrentDisease, ws.SecondDisease);  // alternates between the pair
  } else if (ws.FromResultList) {
    if (!ChooseResearchDisease(ws)) return BackUp(ws);
  } else if (research::RefuseOtherDiseasesEntry(ws)) {
    return BackUp(ws);
  }
  return Next::To(Next::Step::kResearch, ScreenOfCell(choice));
}

// V and W go to the look-up even when a result list exists, unlike the DRG and ICD-9-CM cells.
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
      return Next::To(Next::Step::kCodeLookUp, ScreenId::kDrg);
    case 'W':
      return Next::To(Next::Step::kCodeLookUp, ScreenId::kIcd);
    case 'X':
      return Next::To(Next::Step::kDocumentPrint);
    default:
      return Next::kMainMenu;
  }
}

// Nothing is chosen or swapped here, so the screen comes back for CurrentDisease as it now stands.
Next ReshowResearchScreen(Workstation& ws, ScreenId screen) {
  switch (screen) {
    case ScreenId::kDifferential:
      // The set-up when no analysis has results, else the current result list.
      if (!ws.analysis.HasAnyResults()) return Next::To(Next::Step::kDifferential);
      return Next::kResults;
    case ScreenId::kDrg:
    case ScreenId::kIcd:
      return CodeScreen(ws, screen);
    case ScreenId::kPrint:
      return Next::To(Next::Step::kPrint);
    case ScreenId::kDocument:
      return Next::kMainMenu;
    default:
      return Next::To(Next::Step::kResearch, screen);
  }
}

// The DRG figures depend on the age group held in the workstation's research session, so that
// group must be set before DRG columns are written.
void WriteResearchColumns(Workstation& ws, ScreenId screen, int disease, int row, int icdColumn) {
  research::ResearchSession& session = ws.Research;
  research::WriteCodeColumns(ws, session, screen, disease, row, icdColumn);
}

}  // namespace zel::workstation
