#pragma once
// Choosing the disease or the attribute a function works on: its number, up to three letters
// of its name, or Enter on the empty field for the list in name order.
#include <optional>

#include "kb_editor/kb_editor.h"

namespace zel::kb_editor {

// Only a disease that exists (not a "$" record) is taken; nothing after Esc.
std::optional<int> SelectDisease(KbEditor& ed);
// Only an attribute that exists; nothing after Esc.
std::optional<int> SelectAttribute(KbEditor& ed);

}  // namespace zel::kb_editor
