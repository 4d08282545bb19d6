/*
 * Keeps the trail of screens as a bounded stack in `ws`. `PushHistory` must run while the state
 * still describes the screen being left; `BackUp` takes the newest entry off, restores that state
 * and names the screen to show.
 */
#include "workstation/navigation/history.h"

#include "workstation/analyses/analysis_table.h"
#include "workstation/research/research_routes.h"

namespace zel::workstation {

void PushHistory(Workstation& ws) {
  if (static_cast<int>(ws.ScreenHistory.size()) >= kHistoryLimit)
    ws.ScreenHistory.erase(ws.ScreenHistory.begin());
  ws.ScreenHistory.push_back(
      {ws.CurrentScreen, ws.ScreenTitle, ws.CurrentDisease, ws.SecondDisease});
}

Next BackUp(Workstation& ws) {
  ws.PrevalenceView = false;
  ws.ListPosition = 0;
  if (ws.ScreenHistory.empty()) return Next::kMainMenu;
  // Copied, not referenced, because `pop_back` destroys the element.
  const HistoryEntry entry = ws.ScreenHistory.back();
  ws.ScreenHistory.pop_back();
  ws.CurrentScreen = entry.screen;
  ws.ScreenTitle = entry.title;
  ws.CurrentDisease = entry.currentDisease;
  ws.SecondDisease = entry.secondDisease;
  if (const AnalysisDescriptor* list = DescribeScreen(entry.screen)) {
    // An analysis whose list is empty runs again, as its grid cell does.
    if (ws.analysis.ListCount(list->analysis) == 0) return Next::Analysis(list->screen, false);
    // The result list shows whichever analysis `ResultMode` names, so it must be set before
    // `kResults` is returned.
    ws.analysis.ResultMode = list->analysis;
    return Next::kResults;
  }
  if (entry.screen == ScreenId::kMainMenu || entry.screen == ScreenId::kNone)
    return Next::kMainMenu;
  return ReshowResearchScreen(ws, entry.screen);
}

}  // namespace zel::workstation
