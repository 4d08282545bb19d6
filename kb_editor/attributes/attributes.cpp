#include "kb_editor/attributes/attributes.h"

namespace zel::kb_editor {

Next CreateAttributeItem(KbEditor& ed) {
  ed.console.machine.Beep();
  return Next::kMainMenu;
}

Next DeleteHandedAttribute(KbEditor& ed) {
  ed.console.machine.Beep();
  return Next::kMainMenu;
}

}  // namespace zel::kb_editor
