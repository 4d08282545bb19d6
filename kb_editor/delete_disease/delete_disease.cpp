#include "kb_editor/delete_disease/delete_disease.h"

#include "kb_editor/change_disease/change_disease.h"
#include "kb_editor/selection/selection.h"

namespace zel::kb_editor {

Next ChangeDiseaseItem(KbEditor& ed) {
  const std::optional<int> disease = SelectDisease(ed);
  if (!disease) return Next::kMainMenu;
  return ChangeDisease(ed, *disease);
}

bool ConfirmDelete(KbEditor& ed, const std::string& /*name*/) {
  ed.console.machine.Beep();
  return false;
}

Next DeleteDiseaseItem(KbEditor& ed) {
  ed.shared.handover.EditMode = ed.Msg1(knowledge_base::kMsgDeleting);
  const std::optional<int> disease = SelectDisease(ed);
  if (!disease) return Next::kMainMenu;
  ed.console.machine.Beep();
  return Next::kMainMenu;
}

}  // namespace zel::kb_editor
