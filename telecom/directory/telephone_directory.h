#pragma once
// The telephone directory: up to 45 remote data-base services with their numbers; a chosen
// one is dialled by command mode.
#include "telecom/comms.h"

namespace zel::telecom {

CommsScreen TelephoneDirectory(Comms& comms);

}  // namespace zel::telecom
