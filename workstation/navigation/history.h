#pragma once
// The screen history: titles of the screens left through the grid, most recent last.
#include "workstation/navigation/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

// Keeps the title of the screen being left, with its diagnosis (or pair); when 20 are held
// the oldest is dropped.
void PushHistory(Workstation& ws);

// Esc on a result or research screen: the screen of the last title again (with the diagnosis
// it was about), or the main menu when none is left. An analysis whose list is empty runs
// again, as its grid cell does.
Next BackUp(Workstation& ws);

}  // namespace zel::workstation
