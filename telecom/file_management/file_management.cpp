#include "telecom/file_management/file_management.h"

namespace zel::telecom {

CommsScreen FileManagement(Comms& comms) {
  comms.console.machine.Beep();
  return CommsScreen::kCheckedMainMenu;
}

CommsScreen ReturnFromEditor(Comms& comms) {
  comms.console.machine.Beep();
  return CommsScreen::kCheckedMainMenu;
}

}  // namespace zel::telecom
