#pragma once
// The launcher: the title screen with its star trace, the program selection, the guard of the
// data-base name and of the drive configuration, and the start of the chosen program.
#include <string>

#include "foundation/console.h"

namespace zel::launcher {

struct LauncherOutcome {
  int exitStatus = 0;
  std::string fatalLine;  // "Error n in line m." when the launcher ended on a failure
};

// Steps 1-5: axes, title lines, star trace with its pauses and tone, the selection menu.
void DrawTitleScreen(foundation::Console& console);

// The whole launcher. It ends by starting the chosen program (machine.StartProgram does not
// return then) or by returning the outcome: 0 for Quit and for Esc at the patient-filer
// prompt, non-zero with the fatal line otherwise.
LauncherOutcome RunLauncher(foundation::Console& console);

}  // namespace zel::launcher
