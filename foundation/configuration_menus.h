#pragma once
// The two configuration menus: drives (System Configuration Menu) and colours (Color
// Reconfiguration Menu). They change the configuration in memory and on disk together.
#include <string>

#include "foundation/console.h"

namespace zel::foundation {

// Asks for the program drive and the data base drive (letters A-Z or a-z only, stored as
// typed), writes the drives file in the current directory and, when the program drive is
// another directory, there too, and recomputes the drive numbers.
void SystemConfigurationMenu(Console& console);

// Asks for foreground and background (0-7, different, only 0 and 7 on a monochrome adapter),
// writes the colour file on the program drive and makes the colours current. Esc at the
// foreground leaves without change. `backUpHint` is the prompt of row 23 (infer passes the
// text of its own message file); empty means MsgBackUpHint of the data base's messages.
void ColorReconfigurationMenu(Console& console, const std::string& backUpHint = "");

}  // namespace zel::foundation
