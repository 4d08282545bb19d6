#pragma once
// Printing: the printer check screen, the device, the control strings, the report the screen
// left asks for, and the printer's failures. A failure that lasts never traps the user:
// Enter tries the print again from its start, Esc gives it up, closes the device and backs up
// to the screen it was chosen from (the main menu for the document print).
#include <string>

#include "workstation/navigation/next.h"
#include "workstation/research/research_session.h"
#include "workstation/workstation.h"

namespace zel::workstation::reports {

enum class PrintOrigin { kGrid, kDocument };

// Grid cell 19 (the history's last entry is the screen left) or main-menu X.
Next PrintScreen(Workstation& ws, research::ResearchSession& session, PrintOrigin origin);

// True when the device name is a file of this data base or of the configuration ("spec",
// files with the data base's name as extension, "pfdata.sav", the help and program files):
// printing there would destroy it.
bool IsProtectedPrintTarget(const std::string& deviceName, const std::string& dataBaseName);

}  // namespace zel::workstation::reports
