#pragma once
// The log-on directory: the recorded log-on sequences with the beginning of each (typed
// characters hidden), a chosen one replayed by command mode, or recorded again (R).
#include "telecom/comms.h"

namespace zel::telecom {

CommsScreen LogonDirectory(Comms& comms);

inline constexpr const char* kLogonNamePrompt = "   Enter name of log-on sequence:";

}  // namespace zel::telecom
