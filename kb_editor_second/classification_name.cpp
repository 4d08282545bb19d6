/*
 * Asks for a classification name in a loop until one passes or Esc ends it. An entry is first
 * brought into its stored form, then checked for its wording, and last compared with the other
 * names and the data base. Nothing is written here: the caller makes the change with the name
 * returned.
 */
#include "kb_editor_second/classification_name.h"

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "knowledge_base/classification_changes.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/value_checks.h"

namespace zel::kb_editor_second {
namespace kb = knowledge_base;

namespace {
constexpr int kNameCheckStatement = 640;
}

std::optional<std::string> EnterClassificationName(Kbaux& aux, int helpRecord,
                                                   const std::vector<std::string>& others) {
  foundation::Console& console = aux.console;
  for (;;) {
    foundation::DisplayPromptCentered(console, aux.Msg1(kb::kMsgBackUpHint) + "   " +
                                                   aux.Msg1(kb::kMsgEnterWord) + "new " +
                                                   aux.ClassWord() + ".");
    foundation::WriteScreenText(console, "Enter new " + aux.ClassWord() + ":", 13, 4);
    console.screen.HelpRecord = helpRecord;
    const foundation::FieldResult field = foundation::InputField(
        console,
        {.FieldRow = 14, .FieldColumn = 4, .FieldLength = 20, .DirectoryKeyReturns = true});
    if (field.FieldEscaped) return std::nullopt;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    if (field.LeadingSpace() || field.FieldEmpty) {
      console.machine.Beep();
      continue;
    }
    // Normalized before the checks, so that they judge the very text that will be stored. Two
    // entries that differ only in what the rule evens out are thus treated as one name.
    const std::string name = kb::NormalizeClassificationName(field.FieldText);
    if (!kb::ClassificationNameProblem(name).empty()) {
      console.machine.Beep();
      continue;
    }
    bool taken = false;
    // The cheap checks come first because this one may read the files. It gets the caller's list,
    // from which a rename has left out the old name.
    foundation::Guarded(console, foundation::OrdinaryOperation(kNameCheckStatement),
                        [&] { taken = kb::ClassificationNameTaken(aux.Kb(), others, name); });
    if (taken) {
      foundation::ShowMessageBox(
          console,
          "The " + aux.ClassWord() + " entered is the same as a current " + aux.ClassWord() + ";");
      continue;
    }
    return name;
  }
}

}  // namespace zel::kb_editor_second
