#include "telecom/command_mode/command_mode.h"

namespace zel::telecom {

CommsScreen CommandMode(Comms& comms) {
  comms.console.machine.Beep();
  comms.DialPending = false;
  comms.logon = {};
  return CommsScreen::kMainMenu;
}

}  // namespace zel::telecom
