#pragma once
// Item H of the change menu: the disease's comments to the document editor and back.
#include "kb_editor/change_disease/change_items.h"
#include "kb_editor/kb_editor.h"

namespace zel::kb_editor {

// Reads the comments of `d` and hands them to editr (kLeft), or ends in the change menu when
// editr cannot be started.
ItemEnd ChangeCommentsItem(KbEditor& ed, int d);

// Back from editr with the comments of `d`: stored by the chain rules after Esc, nothing
// written after Ctrl+Esc. False when the editor is entered again (after Ctrl-D) and control
// has passed.
bool FinishChangedComments(KbEditor& ed, int d);

}  // namespace zel::kb_editor
