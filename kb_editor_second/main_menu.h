#pragma once
// The editors' main menu as kbaux shows it, the dispatch of its keys and the program's loop.
#include <optional>

#include "kb_editor_second/kbaux.h"

namespace zel::kb_editor_second {

// Draws the menu and reads keys until one of A-R; returns it.
char MainMenu(Kbaux& aux);

// Carries out `first` (the key kbmgr handed on), then the keys of the main menu, until P ends
// the program (status 0) or another program is started (the start does not return).
int RunKbaux(Kbaux& aux, std::optional<char> first);

}  // namespace zel::kb_editor_second
