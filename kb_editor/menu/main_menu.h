#pragma once
// The editor's main menu, shared in its layout with kbaux: the items of this program are
// carried out here, the others continue in kbaux with the key.
#include "kb_editor/kb_editor.h"
#include "kb_editor/next.h"

namespace zel::kb_editor {

// Resets the working state, draws the menu, reads keys until one is valid and carries it out.
Next MainMenu(KbEditor& ed);

// Draws the menu screen alone (the frame, the items, the prompt).
void DrawMainMenu(KbEditor& ed);

// Continues in kbaux with `key` as the menu key, the writers' lock passed on. Returns only
// when kbaux could not be started (after the message).
Next ContinueInKbaux(KbEditor& ed, char key);

// Starts another program anew (M, N, O). Returns the main menu when it could not be started.
Next StartProgramAnew(KbEditor& ed, foundation::ProgramId program);

}  // namespace zel::kb_editor
