#pragma once
// Main-menu item C: a disease chosen, confirmed and deleted; the disease with the highest
// number takes its number.
#include <string>

#include "kb_editor/kb_editor.h"
#include "kb_editor/next.h"

namespace zel::kb_editor {

// Item B: the disease chosen, then its change menu.
Next ChangeDiseaseItem(KbEditor& ed);
// Item C (also from kbaux): EditMode = MsgDeleting, the disease chosen, confirmed, deleted.
Next DeleteDiseaseItem(KbEditor& ed);

// The confirmation screen of a deletion: the title MsgDeleting with `name` as subtitle. True
// for D, false for Esc.
bool ConfirmDelete(KbEditor& ed, const std::string& name);

}  // namespace zel::kb_editor
