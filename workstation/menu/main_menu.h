#pragma once
// The main menu of the workstation, leaving it for another program, and the printer
// configuration menu.
#include <optional>

#include "foundation/console.h"
#include "workstation/navigation/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

inline constexpr const char* kNoAttributesToAnalyze = "No attributes to analyze,";

// Draws the menu, reads keys until one is valid and carries it out.
Next MainMenu(Workstation& ws);

// Resets "pf." and "pfdata.", then starts `program` anew (kbmgr, comms, chart), or ends the
// program when there is none. Returns the main menu when the start could not be made.
Next LeaveWorkstation(Workstation& ws, std::optional<foundation::ProgramId> program);

// Key G: shows the thirteen printer settings, changes one and rewrites "print.".
void PrinterConfigurationMenu(Workstation& ws);

}  // namespace zel::workstation
