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

#include "foundation/screen.h"
#include "knowledge_base/disease_records.h"

namespace zel::workstation {

void WriteResearchColumns(Workstation& ws, ScreenId screen, int disease, int row) {
  std::string text;
  foundation::Guarded(ws.console, foundation::OrdinaryOperation(420), [&] {
    text = screen == ScreenId::kIcd ? knowledge_base::ReadIcdCode(ws.Kb(), disease)
                                    : knowledge_base::ReadDrgText(ws.Kb(), disease);
  });
  foundation::WriteScreenText(ws.console, text, row, screen == ScreenId::kIcd ? 64 : 43);
}

}  // namespace zel::workstation
