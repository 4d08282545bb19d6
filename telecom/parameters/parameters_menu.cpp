#include "telecom/parameters/parameters_menu.h"

namespace zel::telecom {

CommsScreen CommParametersMenu(Comms& comms) {
  comms.console.machine.Beep();
  return CommsScreen::kMainMenu;
}

}  // namespace zel::telecom
