#include "workstation/research/research_seam.h"

#include "foundation/errors.h"
#include "workstation/results/history.h"

namespace zel::workstation {

Next RunResearchCell(Workstation& ws, int /*cell*/) {
  foundation::ShowMessageBox(ws.console, kNotAvailableYet);
  return BackUp(ws);
}

Next RunResearchKey(Workstation& ws, char /*key*/) {
  foundation::ShowMessageBox(ws.console, kNotAvailableYet);
  return Next::kMainMenu;
}

Next ReshowResearchScreen(Workstation& ws, ScreenId /*screen*/) {
  // Such a title is never pushed while the screens are missing; show the current list.
  return ws.analysis.ResultMode == engine::kNoResults ? Next::kMainMenu : Next::kResults;
}

}  // namespace zel::workstation
