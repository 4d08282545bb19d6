#pragma once
// The editor of an existing disease's association list: lines inserted, changed and deleted
// by number, up to 200 lines.
#include <string>
#include <vector>

#include "foundation/console.h"

namespace zel::kb_editor {

inline constexpr int kAssociationListLines = 200;

// Edits `lines` in place. True when the user ended with Enter (the caller writes the list),
// false after Esc (nothing is to be written). The caller has drawn the frame; `label` is the
// list's message text ("Predisposing condition" ...).
bool EditAssociationLines(foundation::Console& console, const std::string& label, int helpRecord,
                          std::vector<std::string>& lines);

}  // namespace zel::kb_editor
