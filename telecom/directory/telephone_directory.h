#pragma once
// The telephone directory: up to 45 remote data-base services with their numbers, added and
// revised in place; a chosen one is dialled by command mode.
#include <string>

#include "telecom/comms.h"

namespace zel::telecom {

CommsScreen TelephoneDirectory(Comms& comms);

// The dial command of a stored number: "ATDT" (phone type "1") or "ATDP", a blank, and the
// number as typed, its surrounding blanks and any control characters left out.
std::string DialCommandFor(const std::string& storedNumber, const std::string& phoneType);

// The first free position (1-45), or 46 when all 45 are in use.
int FirstFreeEntry(const Comms& comms);

}  // namespace zel::telecom
