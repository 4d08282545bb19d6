#include "telecom/directory/telephone_directory.h"

namespace zel::telecom {

CommsScreen TelephoneDirectory(Comms& comms) {
  comms.console.machine.Beep();
  return CommsScreen::kCheckedMainMenu;
}

}  // namespace zel::telecom
