/*
 * Asks two questions at fixed places on the screen, each in a loop that repeats until there is a
 * usable answer or Esc. An empty optional means going back, so a caller must test for it before
 * using the value: in the first question false is a real answer.
 */
#include "kb_editor/attribute_entry/attribute_questions.h"

#include <cmath>

#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "kb_editor/attribute_entry/messages.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;
using foundation::Console;

std::optional<bool> AskEssential(Console& console) {
  foundation::DisplayPromptCentered(console, Msg(console, kb::kMsgBackUpHint));
  foundation::WriteScreenText(console, "Is this attribute considered", 13, 5);
  foundation::WriteScreenText(console, "essential for diagnosis (y/n) ?", 14, 5);
  for (;;) {
    console.screen.HelpRecord = 75;
    const foundation::FieldResult field = foundation::InputField(console, 14, 37, 1, 0, "n");
    if (field.FieldEscaped) return std::nullopt;
    // Ctrl-D is tested before the empty field, so it asks again without a beep and cannot be taken
    // as a No.
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    if (field.FieldEmpty) return false;
    if (field.FieldText == "y" || field.FieldText == "Y") return true;
    if (field.FieldText == "n" || field.FieldText == "N") return false;
    console.machine.Beep();
  }
}

std::optional<int> AskSensitivity(Console& console) {
  foundation::DisplayPromptAtColumn(console,
                                    "<Esc>=BU  " + Msg(console, kb::kMsgAcceptKey) + "=1   " +
                                        Msg(console, kb::kMsgEnterWord) +
                                        "sensitivity (1=10%,2=20%,...,10=100%).",
                                    3);
  foundation::WriteScreenText(console, "Sensitivity:", 16, 5);
  for (;;) {
    console.screen.HelpRecord = 79;
    const foundation::FieldResult field = foundation::InputField(console, 16, 18, 2, 10, "1");
    if (field.FieldEscaped) return std::nullopt;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    // The blank is tested before the empty field, so an entry flagged as both is refused and not
    // taken as 1.
    if (field.LeadingSpace()) {
      console.machine.Beep();
      continue;
    }
    if (field.FieldEmpty) return 1;
    // The field takes digits and a point; a fraction is cut, as the sensitivity is a whole
    // number of tenths.
    const double value = std::floor(field.FieldValue);
    // An entry of .5 is cut to 0 and becomes 1, and 7 stays 7; a value still above 10 after the
    // cut beeps and is asked again.
    if (value < 1) return 1;
    if (value > 10) {
      console.machine.Beep();
      continue;
    }
    return static_cast<int>(value);
  }
}

}  // namespace zel::kb_editor
