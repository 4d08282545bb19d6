/*
 * Carries out two menu items that both begin with the choice of a disease: one hands its number to
 * the change menu, the other deletes it. A deletion first reads the name, puts number and name
 * into the shared record and asks for D or Esc. Only then does it start the edit, whose messages
 * are shown once it has succeeded.
 */
#include "kb_editor/delete_disease/delete_disease.h"

#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "kb_editor/change_disease/change_disease.h"
#include "kb_editor/one_edit.h"
#include "kb_editor/selection/selection.h"
#include "knowledge_base/disease_deletion.h"
#include "knowledge_base/disease_records.h"

namespace zel::kb_editor {

namespace kb = knowledge_base;

namespace {
constexpr int kNameStatement = 400, kDeleteStatement = 401;
}  // namespace

Next ChangeDiseaseItem(KbEditor& ed) {
  const std::optional<int> disease = SelectDisease(ed);
  if (!disease) return Next::kMainMenu;
  return ChangeDisease(ed, *disease);
}

bool ConfirmDelete(KbEditor& ed, const std::string& name) {
  foundation::Console& console = ed.console;
  // The outer loop draws the screen and the inner one reads keys. Only leaving the inner loop
  // causes a redraw, so a wrong key just beeps.
  for (;;) {
    foundation::DrawScreenFrame(console, ": " + ed.Msg1(kb::kMsgDeleting), name);
    foundation::WriteScreenText(console, "To continue press appropriate key.", 12, 24);
    foundation::DisplayPromptCentered(
        console, ed.Msg1(kb::kMsgBackUpHint) + ed.Msg2(kb::kMsgBlankOut) + "D)elete ");
    for (;;) {
      console.screen.HelpRecord = 249;
      foundation::ReadKey(console);
      // An extended key becomes 0, so one whose code happens to equal that of D is not taken as
      // consent to delete.
      const int key = console.key.ExtendedKey ? 0 : console.key.KeyCode;
      if (key == 'D') {
        foundation::DisplayPleaseWait(console, 14, 33);
        return true;
      }
      if (key == foundation::kKeyEscape) return false;
      if (key == foundation::kKeyCtrlD) break;  // the directory drew over the screen
      console.machine.Beep();
    }
  }
}

Next DeleteDiseaseItem(KbEditor& ed) {
  ed.shared.handover.EditMode = ed.Msg1(kb::kMsgDeleting);
  const std::optional<int> disease = SelectDisease(ed);
  if (!disease) return Next::kMainMenu;
  const int d = *disease;
  std::string name;
  if (!foundation::Guarded(ed.console, foundation::OrdinaryOperation(kNameStatement),
                           [&] { name = kb::ReadDiseaseName(ed.Kb(), d); }))
    return Next::kMainMenu;
  ed.shared.disease.CurrentDisease = d;
  ed.shared.disease.CurrentDiseaseName = name;
  if (!ConfirmDelete(ed, name)) return Next::kMainMenu;
  std::vector<std::string> messages;
  const bool done = RunEdit(ed, kDeleteStatement, [&](kb::Counts& counts) {
    messages = kb::DeleteDisease(ed.Kb(), *ed.lists, counts, d);
  });
  if (done)
    for (const std::string& message : messages) foundation::ShowMessageBox(ed.console, message);
  // Also returned when the edit was given up, because RunEdit leaves it to its caller to have the
  // tables read again.
  return Next::kChanged;
}

}  // namespace zel::kb_editor
