#pragma once
// The main menu of the workstation, leaving it for another program, and the printer
// configuration menu.
#include <optional>
#include <string>

#include "foundation/console.h"
#include "workstation/navigation/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

inline constexpr const char* kNoAttributesToAnalyze = "No attributes to analyze,";

// Draws the menu, reads keys until one is valid and carries it out.
Next MainMenu(Workstation& ws);

// Esc at the message that the patient files could not be cleared: the program ends anyway,
// with status 1 and `message` on standard error once the terminal is restored.
struct PatientFilesNotCleared {
  std::string message;
};

// Resets "pf." and "pfdata.", then starts `program` anew (kbmgr, comms, chart), or ends the
// program when there is none. Returns the main menu when the start could not be made. While a
// patient file cannot be cleared the message names it: Enter tries again, Esc raises
// PatientFilesNotCleared; the workstation never leaves with the patient on disk unasked.
Next LeaveWorkstation(Workstation& ws, std::optional<foundation::ProgramId> program);

// Key G: shows the thirteen printer settings, changes one and rewrites "print.".
void PrinterConfigurationMenu(Workstation& ws);

}  // namespace zel::workstation
