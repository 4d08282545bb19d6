#pragma once
// The serial port of comms (file 1) with its modem: opened from the settings of "com." with
// the modem initialized, and what waits on it discarded.
#include "telecom/comms.h"

namespace zel::telecom {

// Closes the port, opens it with comms.CommSettings, sends the initialization string, waits
// 2 seconds, sends "ATF1" (full duplex) or "ATF" (half), waits 2 seconds and discards what
// came back. A port that does not open raises ReenterParameters after the message; sets
// LineControlPort.
void OpenModemPort(Comms& comms);

// Discards everything received and not yet read (a device I/O error or overflow meanwhile
// only means the discard is done again).
void FlushModemInput(Comms& comms);

// 0x3FB for a port whose fourth character is "1", else 0x2FB (the second adapter).
int LineControlPortOf(const std::string& portName);

}  // namespace zel::telecom
