#pragma once
// Main-menu item A: a new disease with its attributes, associations and comments.
#include "kb_editor/kb_editor.h"
#include "kb_editor/next.h"

namespace zel::kb_editor {

// From the main menu or from kbaux with "A". Returns Next::kChanged once the disease is saved.
Next CreateDisease(KbEditor& ed);
// Back from editr with the comments of the disease being created (EditMode "1").
Next ContinueCreateAfterComments(KbEditor& ed);

}  // namespace zel::kb_editor
