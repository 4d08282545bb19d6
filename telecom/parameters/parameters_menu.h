#pragma once
// The communications' parameters menu: the ten settings of "com." changed one at a time,
// then written back with the port reopened (Enter), or kept in memory only (Esc).
#include <string>

#include "telecom/comms.h"

namespace zel::telecom {

CommsScreen CommParametersMenu(Comms& comms);

// The check a new value of item `item` (1-10) passes; an empty value always does.
bool IsAcceptableParameter(int item, const std::string& value);

}  // namespace zel::telecom
