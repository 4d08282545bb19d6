#include "kb_editor/change_disease/change_disease.h"

namespace zel::kb_editor {

// Not built yet: the choice beeps and the main menu follows.
Next ChangeDisease(KbEditor& ed, int /*disease*/) {
  ed.console.machine.Beep();
  return Next::kMainMenu;
}

Next ContinueChangeAfterComments(KbEditor& ed) {
  ed.console.machine.Beep();
  return Next::kMainMenu;
}

}  // namespace zel::kb_editor
