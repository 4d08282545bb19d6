#pragma once
// Command mode: the terminal of the modem on the serial port (main-menu key A, the telephone
// directory's dialling, the log-on directory's replays and recordings).
#include "telecom/comms.h"

namespace zel::telecom {

// Runs command mode until the user leaves it; returns where to go next. Carries out
// comms.DialCommand when comms.DialPending, and comms.logon when it asks for a replay or a
// recording.
CommsScreen CommandMode(Comms& comms);

// Ends saving to disk and printing of received text (files 2 and 3 closed, both flags off):
// the main menu's first step, and every way out of command mode.
void EndCaptureAndPrinting(Comms& comms);
// Ends printing of received text only (file 3 closed), after a buffer overflow while printing.
void StopPrintingReceived(Comms& comms);

}  // namespace zel::telecom
