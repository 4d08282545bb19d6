/*
 * Turns a `Next` into a call of the screen it names and hands back that screen's own answer. The
 * caller can feed each answer into the following call, so screens do not nest. What a screen needs
 * beyond the `Next` travels in `ws`, such as the current disease or the result mode, and must be
 * set before the step is returned.
 */
#include "workstation/navigation/show_screen.h"

#include "workstation/analyses/analysis_screens.h"
#include "workstation/analyses/analysis_table.h"
#include "workstation/attributes/attribute_screens.h"
#include "workstation/menu/main_menu.h"
#include "workstation/reports/print_screen.h"
#include "workstation/research/research_routes.h"
#include "workstation/research/research_screens.h"
#include "workstation/results/show_results.h"

namespace zel::workstation {

namespace {

Next ShowAnalysis(Workstation& ws, const Next& next) {
  // `DescribeScreen` gives null for a screen that is no analysis, and General then stands in. The
  // start value tells the analysis whether it was chosen in the menu or reached from the grid or
  // history.
  const AnalysisDescriptor* row = DescribeScreen(next.screen);
  return AnalysisScreen(ws, row ? row->analysis : engine::Analysis::kGeneral,
                        next.fromMainMenu ? AnalysisStart::kMainMenu : AnalysisStart::kGrid);
}

// A research screen about ws.CurrentDisease (and SecondDisease).
Next ShowResearchScreen(Workstation& ws, ScreenId screen) {
  namespace kb = knowledge_base;
  research::ResearchSession& session = ws.Research;
  // The three attribute screens share one routine and get the screen id to tell them apart; the
  // three association screens share another and differ by the chain they read.
  switch (screen) {
    case ScreenId::kReference:
      return research::ShowReference(ws, session);
    case ScreenId::kComments:
      return research::ShowComments(ws, session);
    case ScreenId::kUnsupporting:
    case ScreenId::kOtherSupporting:
    case ScreenId::kSupporting:
      return research::ShowAttributeScreen(ws, session, screen);
    case ScreenId::kPredisposing:
      return research::ShowAssociations(ws, session, kb::Chain::kPredisposing);
    case ScreenId::kSimilar:
      return research::ShowAssociations(ws, session, kb::Chain::kSimilar);
    case ScreenId::kComplications:
      return research::ShowAssociations(ws, session, kb::Chain::kComplication);
    default:
      // Differential diagnosis and the two code screens have steps of their own, so a `kResearch`
      // step naming one of them ends at the main menu.
      return Next::kMainMenu;
  }
}

}  // namespace

Next ShowScreen(Workstation& ws, const Next& next) {
  using Step = Next::Step;
  switch (next.step) {
    case Step::kMainMenu:
      return MainMenu(ws);
    case Step::kResults:
      return ShowResults(ws);
    case Step::kQuit:
      return Next::kQuit;
    case Step::kEnterAttributes:
      return EnterAttributes(ws);
    case Step::kEditAttributes:
      return EditAttributes(ws);
    case Step::kAnalysis:
      return ShowAnalysis(ws, next);
    case Step::kDeleteDiagnoses:
      return DeleteDiagnoses(ws);
    case Step::kResearch:
      return ShowResearchScreen(ws, next.screen);
    case Step::kDifferential:
      return research::DifferentialDiagnosis(ws, ws.Research);
    case Step::kCodeList:
      return research::ShowCodeList(ws, ws.Research, next.screen);
    case Step::kCodeLookUp:
      return research::ShowCodeLookUp(ws, ws.Research, next.screen);
    case Step::kPrint:
      // Both print steps use the same routine; the origin tells it whether a screen's report or
      // the document print was asked for.
      return reports::PrintScreen(ws, ws.Research, reports::PrintOrigin::kGrid);
    case Step::kDocumentPrint:
      return reports::PrintScreen(ws, ws.Research, reports::PrintOrigin::kDocument);
  }
  return Next::kMainMenu;
}

}  // namespace zel::workstation
