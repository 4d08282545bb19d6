#include "kb_editor/create_disease/create_disease.h"

namespace zel::kb_editor {

// Not built yet: the key beeps and the main menu stays.
Next CreateDisease(KbEditor& ed) {
  ed.console.machine.Beep();
  return Next::kMainMenu;
}

Next ContinueCreateAfterComments(KbEditor& ed) {
  ed.console.machine.Beep();
  return Next::kMainMenu;
}

}  // namespace zel::kb_editor
