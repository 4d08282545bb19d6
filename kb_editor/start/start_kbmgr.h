#pragma once
// The start of kbmgr: anew (the configuration, the texts, the tables, the main menu), from
// kbaux with a menu key, or back from editr with the comments of a disease.
#include <optional>

#include "foundation/program_switch.h"
#include "kb_editor/kb_editor.h"
#include "kb_editor/next.h"
#include "platform/program_start.h"

namespace zel::kb_editor {

// Reads "spec", takes the shared state when it is one for this data base, configures (anew
// only), takes the writers' lock (or the one passed on), reads the texts and the tables.
// Returns what to do first.
foundation::KbmgrEntry StartKbmgr(KbEditor& ed, const std::optional<platform::Handover>& handover);

// Carries out what the entry asks (the main menu for a start anew).
Next Enter(KbEditor& ed, foundation::KbmgrEntry entry);

// The start, then the main menu and the functions until the program ends; the exit status.
int RunKbmgr(KbEditor& ed, const std::optional<platform::Handover>& handover);
// The functions from `entry` on, until the program ends (returns 0).
int RunFrom(KbEditor& ed, foundation::KbmgrEntry entry);

}  // namespace zel::kb_editor
