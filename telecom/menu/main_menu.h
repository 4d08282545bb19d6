#pragma once
// The main menu of comms and its dispatch.
#include "telecom/comms.h"

namespace zel::telecom {

enum class MenuEntry {
  kPlain,    // at start and from the menus that touch no diskette
  kChecked,  // the telecommunications diskette and the free space checked first
};

// Ends any capture, printing and dial request left from command mode, draws the menu, reads
// keys until one of A-K and carries it out; returns where to go next.
CommsScreen CommsMainMenu(Comms& comms, MenuEntry entry);

}  // namespace zel::telecom
