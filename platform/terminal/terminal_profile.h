#pragma once
#include "platform/terminal/terminal_screen.h"

namespace zel::platform::terminal {

// What the user's terminal can do, from its terminfo entry (colours, cursor visibility,
// alternate screen) and the locale (UTF-8 or not). Without a terminfo entry the common
// ECMA-48 forms and eight colours are assumed.
struct DetectedProfile {
  TerminalProfile screen;
  std::string enterAlternateScreen = "\x1b[?1049h";
  std::string leaveAlternateScreen = "\x1b[?1049l";
};
DetectedProfile DetectProfile(int fd);

}  // namespace zel::platform::terminal
