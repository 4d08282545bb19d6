#pragma once
// Main-menu item B: a disease chosen, then the change menu.
#include "kb_editor/kb_editor.h"
#include "kb_editor/next.h"

namespace zel::kb_editor {

// The change menu of `disease` (chosen by the caller). Returns Next::kChanged after a
// completed change.
Next ChangeDisease(KbEditor& ed, int disease);
// Back from editr with the comments of the disease being changed (EditMode "2").
Next ContinueChangeAfterComments(KbEditor& ed);

}  // namespace zel::kb_editor
