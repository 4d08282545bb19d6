#include "workstation/research/research_screens.h"
#include "workstation/research/screen_helpers.h"
#include "workstation/selection/disease_selection.h"

namespace zel::workstation::research {

Next ShowCodeLookUp(Workstation& ws, ResearchSession& session, ScreenId screen) {
  EnterScreen(ws, screen);
  if (screen == ScreenId::kDrg) AskAgeGroup(ws, session);
  const auto chosen = ChooseDisease(ws, screen);
  (void)chosen;  // the chooser shows the codes of the disease itself
  return Next::kMainMenu;
}

}  // namespace zel::workstation::research
