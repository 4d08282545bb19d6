#pragma once
// Main-menu key F: the printer settings of "print.", shared with the diagnostic workstation.
#include "telecom/comms.h"

namespace zel::telecom {

void PrinterMenu(Comms& comms);

}  // namespace zel::telecom
