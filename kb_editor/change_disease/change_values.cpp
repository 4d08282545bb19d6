// Items D-G of the change menu: the name, the prevalence, the ICD-9-CM code and the DRG
// classification of the disease.
#include <functional>

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "kb_editor/attribute_entry/typed_names.h"
#include "kb_editor/change_disease/change_items.h"
#include "kb_editor/one_edit.h"
#include "kb_editor/selection/disease_names.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_changes.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/value_checks.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;
namespace kbf = zel::knowledge_base::files;
using foundation::Console;
using foundation::FieldResult;

namespace {
constexpr int kValuesStatement = 720;

// The screen of E, F and G: the current value, then a field for the new one. The accepted
// text, or nothing after Esc.
std::optional<std::string> AskNewValue(KbEditor& ed, const std::string& title,
                                       const std::string& what, const std::string& current,
                                       int length, double upperBound, int help,
                                       const std::function<bool(const std::string&)>& accept) {
  Console& console = ed.console;
  const std::string& name = ed.shared.disease.CurrentDiseaseName;
  // A refused entry starts the round again with a fresh frame, so nothing of it stays on the
  // screen. Esc and an accepted text are the two ways out.
  for (;;) {
    foundation::SetNormalColors(console);
    foundation::DrawScreenFrame(console, title, name);
    foundation::WriteScreenText(console, "The current " + what + " of ", 10, 25);
    foundation::WriteScreenText(console, name, 11, 25);
    foundation::WriteScreenText(console, "is: " + current, 12, 25);
    foundation::DisplayPromptCentered(console, ed.Msg1(kb::kMsgBackUpHint));
    const std::string label = "New " + what + ":";
    foundation::WriteScreenText(console, label, 14, 25);
    console.screen.HelpRecord = help;
    // The field starts one blank after the label. A label of 8 characters fills columns 25 to 32,
    // column 33 stays blank and the field begins at 25 + 8 + 1 = 34.
    const FieldResult field = foundation::InputField(
        console, 14, 25 + static_cast<int>(label.size()) + 1, length, upperBound);
    if (field.FieldEscaped) return std::nullopt;
    // Ctrl-D is no answer: the screen is drawn again without the beep, and the text is not looked
    // at.
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    const std::string typed = WithoutTrailingBlanks(field.FieldText);
    // `accept` comes last, so it never has to deal with an empty field or a leading blank. Enter
    // on an empty field is refused here, since there is no default; the current value is kept by
    // leaving with Esc.
    if (field.FieldEmpty || field.LeadingSpace() || !accept(typed)) {
      console.machine.Beep();
      continue;
    }
    return typed;
  }
}

// Runs `read` under the guarded handling of disk failures. The guarded body hands nothing back
// itself, so the result travels through the captured `value`.
template <class Read>
std::string ReadValue(KbEditor& ed, Read&& read) {
  std::string value;
  foundation::Guarded(ed.console, foundation::OrdinaryOperation(kValuesStatement),
                      [&] { value = read(); });
  return value;
}
}  // namespace

// Works like AskNewValue but adds the search for an equal name, and it changes the shared current
// name along with the stored one.
ItemEnd ChangeNameItem(KbEditor& ed, int d) {
  Console& console = ed.console;
  for (;;) {
    foundation::SetNormalColors(console);
    foundation::DrawScreenFrame(console, ": Changing name of ",
                                ed.shared.disease.CurrentDiseaseName);
    foundation::DisplayPromptCentered(console, ed.Msg1(kb::kMsgBackUpHint));
    foundation::WriteScreenText(console, "Enter new disease name:", 12, 25);
    console.screen.HelpRecord = 179;
    const FieldResult field = foundation::InputField(console, 13, 25, 30);
    if (field.FieldEscaped) return ItemEnd::kChangeMenu;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    const std::string name = WithoutTrailingBlanks(field.FieldText);
    if (field.FieldEmpty || field.LeadingSpace() || !NameAcceptable(name)) {
      console.machine.Beep();
      continue;
    }
    // The search for the name comes after the checks of its form, so a badly formed name is
    // refused at once without the wait.
    foundation::DisplayPleaseWait(console, 15, 25);
    // Its own name too is an existing name.
    if (DiseaseNameTaken(ed, name, kValuesStatement)) {
      foundation::ShowMessageBox(console, name + ed.Msg2(kb::kMsgAlreadyPresent));
      continue;
    }
    // The shared name follows only when RunEdit reports success. The screen headings are built
    // from it, so after an edit that was given up they must go on showing the name still stored.
    if (RunEdit(ed, kValuesStatement, [&](kb::Counts& counts) {
          kb::RenameDisease(ed.Kb(), counts, d, name, ed.Alphabet());
        }))
      ed.shared.disease.CurrentDiseaseName = name;
    return ItemEnd::kChangeMenu;
  }
}

ItemEnd ChangePrevalenceItem(KbEditor& ed, int d) {
  const std::string current = ReadValue(ed, [&] {
    // The whole prevalence array is read and `d` indexes it directly, without an offset.
    return kb::PrevalenceText(
        kb::ReadArrayImage(ed.Kb(), kbf::kPrevalence)[static_cast<size_t>(d)]);
  });
  const std::string& word = ed.Msg2(kb::kMsgPrevalence);
  // Six characters with an upper bound of 1 go to the input field. The check below still has to
  // judge the text itself.
  const auto typed = AskNewValue(
      ed, ": Adjusting " + word + " of ", word, current, 6, 1, 181, [](const std::string& text) {
        // The form is tested first, so only a plain number reaches the conversion. The limit is
        // applied to the value after coding and decoding, that is, to what a reader would get
        // back. The small margin absorbs floating-point error: a decoded 1.0000000005 passes as 1,
        // while 1.001 is refused.
        return kb::IsPlainNumber(text) &&
               kb::PrevalenceFromCode(kb::PrevalenceCode(text)) <= 1.0 + 1e-9;
      });
  if (!typed) return ItemEnd::kChangeMenu;
  RunEdit(ed, kValuesStatement, [&](kb::Counts& counts) {
    kb::ChangePrevalence(ed.Kb(), counts, d, kb::PrevalenceCode(*typed));
  });
  return ItemEnd::kChangeMenu;
}

ItemEnd ChangeIcdItem(KbEditor& ed, int d) {
  const std::string current = ReadValue(ed, [&] { return kb::ReadIcdCode(ed.Kb(), d); });
  // The upper bound of 0 goes with the values that are judged as text by `accept`, here and for
  // the DRG. Codes pass the same test as disease names.
  const auto typed =
      AskNewValue(ed, ": Adjusting ICD-9-CM of ", ed.Msg2(kb::kMsgIcd), current, 6, 0, 0,
                  [](const std::string& text) { return NameAcceptable(text); });
  if (!typed) return ItemEnd::kChangeMenu;
  // The counts are left unnamed because writing the code does not use them, unlike a change of
  // name or prevalence.
  RunEdit(ed, kValuesStatement, [&](kb::Counts&) { kb::WriteIcdCode(ed.Kb(), d, *typed); });
  return ItemEnd::kChangeMenu;
}

ItemEnd ChangeDrgItem(KbEditor& ed, int d) {
  const std::string current = ReadValue(ed, [&] { return kb::ReadDrgText(ed.Kb(), d); });
  // DrgTextProblem describes what is wrong with the text, so an empty description means the entry
  // can be taken.
  const auto typed =
      AskNewValue(ed, ": Adjusting DRG of ", ed.Msg2(kb::kMsgDrg), current, 9, 0, 0,
                  [](const std::string& text) { return kb::DrgTextProblem(text).empty(); });
  if (!typed) return ItemEnd::kChangeMenu;
  RunEdit(ed, kValuesStatement, [&](kb::Counts&) { kb::WriteDrgText(ed.Kb(), d, *typed); });
  return ItemEnd::kChangeMenu;
}

}  // namespace zel::kb_editor
