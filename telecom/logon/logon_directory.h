#pragma once
// The log-on directory: the recorded log-on sequences, replayed or recorded again by command
// mode.
#include "telecom/comms.h"

namespace zel::telecom {

CommsScreen LogonDirectory(Comms& comms);

}  // namespace zel::telecom
