#pragma once
// The communications' parameters menu: the ten settings of "com.", written back and the port
// reopened with them.
#include "telecom/comms.h"

namespace zel::telecom {

CommsScreen CommParametersMenu(Comms& comms);

}  // namespace zel::telecom
