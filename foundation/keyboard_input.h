#pragma once
// Reading keys: the key results, F1 help and (in the editor programs) the directory key.
#include "foundation/console.h"

namespace zel::foundation {

constexpr int kKeyCtrlD = 4, kKeyBackspace = 8, kKeyEnter = 13, kKeyEscape = 27, kKeySpace = 32;

// Waits for one key and fills console.key, without help or conversion.
void WaitForKey(Console& console);

// Waits for a key; F1 shows help (unless InPrompt) and waits again; in kbmgr and kbaux Ctrl-D
// opens or closes the document as the field input does; letters a-z come back as A-Z.
void ReadKey(Console& console);

// ReadKey until Enter (13) or Esc (27); console.key.KeyCode tells which.
void WaitEnterOrEsc(Console& console);

}  // namespace zel::foundation
