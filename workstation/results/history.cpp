/*
 * Records the screens left, each with its title and diseases, and returns to them newest first.
 * PushHistory has to run before the current screen or diseases change, since it copies them from
 * ws. BackUp restores them and shows a result list that still has entries, or asks for its
 * analysis again when the list is empty.
 */
#include "workstation/results/history.h"

#include "workstation/research/research_seam.h"

namespace zel::workstation {

void PushHistory(Workstation& ws) {
  // At the limit the oldest entry makes room.
  if (static_cast<int>(ws.ScreenHistory.size()) >= kHistoryLimit)
    ws.ScreenHistory.erase(ws.ScreenHistory.begin());
  ws.ScreenHistory.push_back(
      {ws.CurrentScreen, ws.ScreenTitle, ws.CurrentDisease, ws.SecondDisease});
}

Next BackUp(Workstation& ws) {
  ws.PrevalenceView = false;
  ws.ListPosition = 0;
  if (ws.ScreenHistory.empty()) return Next::kMainMenu;
  // A copy, because pop_back destroys the entry itself.
  const HistoryEntry entry = ws.ScreenHistory.back();
  ws.ScreenHistory.pop_back();
  ws.CurrentScreen = entry.screen;
  ws.ScreenTitle = entry.title;
  ws.CurrentDisease = entry.currentDisease;
  ws.SecondDisease = entry.secondDisease;
  auto& a = ws.analysis;
  switch (entry.screen) {
    case ScreenId::kGeneral:
      if (a.GeneralCount() == 0) return Next::Analysis(ScreenId::kGeneral, false);
      // ShowResults picks its list by ResultMode, not by CurrentScreen.
      a.ResultMode = engine::kGeneral;
      return Next::kResults;
    case ScreenId::kPaired:
      if (a.PairCount() == 0) return Next::Analysis(ScreenId::kPaired, false);
      a.ResultMode = engine::kPaired;
      return Next::kResults;
    case ScreenId::kWeighted:
      if (a.WeightedCount() == 0) return Next::Analysis(ScreenId::kWeighted, false);
      a.ResultMode = engine::kWeighted;
      return Next::kResults;
    case ScreenId::kBayesian:
      if (a.ListedBayesCount() == 0) return Next::To(Next::Step::kBayesianCell);
      a.ResultMode = engine::kBayesian;
      return Next::kResults;
    case ScreenId::kMainMenu:
    case ScreenId::kNone:
      return Next::kMainMenu;
    default:
      return ReshowResearchScreen(ws, entry.screen);
  }
}

}  // namespace zel::workstation
