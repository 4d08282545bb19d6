#pragma once
// The one place that turns a screen's answer into the next screen shown.
#include "workstation/navigation/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

// Shows the screen `next` names until it ends, and returns where that screen leads. For
// kQuit nothing is shown and kQuit comes back.
Next ShowScreen(Workstation& ws, const Next& next);

}  // namespace zel::workstation
