#pragma once
#include "platform/terminal/terminal_screen.h"

namespace zel::platform::terminal {

// What the user's terminal can do, from its terminfo entry (colours, cursor visibility,
// alternate screen) and the locale (UTF-8 or not). The programs draw with the common ECMA-48
// forms; a terminal that terminfo does not know or that cannot place the cursor (TERM=dumb)
// cannot show them: `refusal` then says why.
struct DetectedProfile {
  TerminalProfile screen;
  std::string enterAlternateScreen = "\x1b[?1049h";
  std::string leaveAlternateScreen = "\x1b[?1049l";
  std::string refusal;  // empty when the terminal can show the programs
};
DetectedProfile DetectProfile(int fd);

}  // namespace zel::platform::terminal
