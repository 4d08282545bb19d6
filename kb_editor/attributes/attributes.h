#pragma once
// Creating attributes (main-menu item D, and inside a disease's list) and deleting the
// attribute kbaux hands over (its item H).
#include "kb_editor/kb_editor.h"
#include "kb_editor/next.h"

namespace zel::kb_editor {

// Item D (also from kbaux with "D"): a new attribute, perhaps in a new classification.
Next CreateAttributeItem(KbEditor& ed);
// From kbaux with "H": the attribute it handed over, confirmed and deleted.
Next DeleteHandedAttribute(KbEditor& ed);

}  // namespace zel::kb_editor
