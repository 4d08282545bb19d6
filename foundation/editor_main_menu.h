#pragma once
// The main menu both knowledge-base editor programs show: kbmgr and kbaux carry out different
// items of it, but the screen is one.
#include "foundation/console.h"

namespace zel::foundation {

// Writes the menu's items (headings in the bright colours) inside a frame already drawn;
// leaves the normal colours set.
void WriteEditorMenuItems(Console& console);

}  // namespace zel::foundation
