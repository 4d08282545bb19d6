#include "telecom/logon/logon_directory.h"

namespace zel::telecom {

CommsScreen LogonDirectory(Comms& comms) {
  comms.console.machine.Beep();
  return CommsScreen::kCheckedMainMenu;
}

}  // namespace zel::telecom
