#include "telecom/command_mode/command_mode.h"

namespace zel::telecom {

CommsScreen CommandMode(Comms& comms) {
  comms.console.machine.Beep();
  comms.DialPending = false;
  comms.logon = {};
  return CommsScreen::kMainMenu;
}

void EndCaptureAndPrinting(Comms& comms) {
  comms.SavingToDisk = false;
  comms.PrintingReceived = false;
}

void StopPrintingReceived(Comms& comms) {
  comms.PrintingReceived = false;
}

}  // namespace zel::telecom
