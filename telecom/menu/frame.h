#pragma once
// The frame of every comms screen: the title box and, in the closed layout (menus), the side
// lines and the prompt box; in the open layout (command-mode screens) only the prompt box.
// With the modem still online it reminds the user that the call is up.
#include "telecom/comms.h"

namespace zel::telecom {

// Clears the screen and draws the frame of console.screen's TitlePrefix + ScreenTitle in the
// layout comms.OpenLayout chooses, then the still-online warning.
void DrawCommsFrame(Comms& comms);

// When the port shows a carrier: the warning in bright colours on row 25, and the tone,
// sounded once per call (a redraw of the same call stays quiet).
void StillOnlineWarning(Comms& comms);

inline constexpr const char* kStillOnline =
    "You are still online.  Press A for Command mode; then press the <Enter> key.";

}  // namespace zel::telecom
