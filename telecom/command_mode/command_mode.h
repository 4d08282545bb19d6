#pragma once
// Command mode: the terminal of the modem on the serial port (main-menu key A, the telephone
// directory's dialling, the log-on directory's replays and recordings).
#include "telecom/comms.h"

namespace zel::telecom {

// Runs command mode until the user leaves it; returns where to go next. Carries out
// comms.DialCommand when comms.DialPending, and comms.logon when it asks for a replay or a
// recording.
CommsScreen CommandMode(Comms& comms);

}  // namespace zel::telecom
