// Q: the length of stay and the weight of a DRG, or the standardized amount.
#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "kb_editor_second/change.h"
#include "kb_editor_second/class_choice.h"
#include "kb_editor_second/items.h"
#include "knowledge_base/drg_tables.h"
#include "knowledge_base/value_checks.h"

namespace zel::kb_editor_second {
namespace kb = knowledge_base;
namespace {

constexpr int kReadStatement = 660, kLengthOfStayStatement = 661, kWeightStatement = 662,
              kAmountStatement = 663;

// kAgain makes the caller repeat its prompt and the same field; kBack leaves the step. Only with
// kValue has the text been filled in.
enum class Answer { kValue, kAgain, kBack };

// A value field of Q: Ctrl-D asks again, Esc goes back; a leading space, an empty field or a
// value its check refuses beeps and asks again.
Answer AskValue(Kbaux& aux, int row, int column, int length, double bound,
                std::string (*problem)(std::string_view), std::string& text) {
  aux.console.screen.HelpRecord = 305;
  const foundation::FieldResult field =
      foundation::InputField(aux.console, {.FieldRow = row,
                                           .FieldColumn = column,
                                           .FieldLength = length,
                                           .FieldUpperBound = bound,
                                           .DirectoryKeyReturns = true});
  if (field.FieldEscaped) return Answer::kBack;
  if (field.KeyCode == foundation::kKeyCtrlD) return Answer::kAgain;
  // The check is passed in by the caller and returns an empty text for a value it accepts, so one
  // function serves all three values.
  if (field.LeadingSpace() || field.FieldEmpty || !problem(field.FieldText).empty()) {
    aux.console.machine.Beep();
    return Answer::kAgain;
  }
  // The value stays text as typed and is handed on to the write functions in that form.
  text = field.FieldText;
  return Answer::kValue;
}

// The value starts right behind its label: "is $" has four characters from column 3, so the amount
// begins in column 7.
void WriteValue(Kbaux& aux, const std::string& label, const std::string& value, int row) {
  foundation::WriteScreenText(aux.console, label, row, 3);
  foundation::SetBrightColors(aux.console);
  foundation::WriteScreenText(aux.console, value, row, 3 + static_cast<int>(label.size()));
  foundation::SetNormalColors(aux.console);
}

// If the read is given up, the exception passes through to the main menu, so the callers never
// show an empty text in place of a failed read.
std::string Read(Kbaux& aux, const std::function<std::string()>& read) {
  std::string text;
  foundation::Guarded(aux.console, foundation::OrdinaryOperation(kReadStatement),
                      [&] { text = read(); });
  return text;
}

// The standardized amount; true when it was changed (false: Esc, back to the DRG number).
bool ChangeStandardAmount(Kbaux& aux) {
  foundation::Console& console = aux.console;
  const std::string stored = Read(aux, [&] { return kb::ReadStandardAmount(aux.Kb()); });
  aux.shared.knowledgeBase.WorkingList = {stored};
  for (;;) {
    // Row 10 still holds the question for the DRG code and its field up to column 21. The new line
    // is 31 characters long, and the blanks clear the row first.
    foundation::WriteScreenText(console, foundation::Blanks(37), 10, 3);
    foundation::WriteScreenText(console, "The current Standardized Amount", 10, 3);
    WriteValue(aux, "is $", stored, 11);
    foundation::DisplayPromptCentered(console, aux.Msg1(kb::kMsgBackUpHint));
    foundation::WriteScreenText(console, "New Standardized Amount: $", 13, 3);
    std::string text;
    // The label has 26 characters from column 3, so the field starts at 29, directly after the
    // dollar sign.
    const Answer answer = AskValue(aux, 13, 29, 9, 0, kb::StandardAmountProblem, text);
    if (answer == Answer::kBack) return false;
    if (answer == Answer::kAgain) continue;
    RunChange(aux, kAmountStatement, [&] { kb::WriteStandardAmount(aux.Kb(), text); });
    return true;
  }
}

// Steps 4-8 for DRG n; true when the weight was written (false: Esc, back to the DRG number).
bool ChangeLengthOfStayAndWeight(Kbaux& aux, int n) {
  // The length of stay and the weight are two separate changes. The first is committed before the
  // weight is asked for, so Esc at the weight does not take it back; it only returns to the length
  // of stay.
  foundation::Console& console = aux.console;
  for (;;) {  // step 4
    // Read on each pass, so that after Esc at the weight the value just written appears as the
    // current one.
    const std::string los = Read(aux, [&] { return kb::ReadLengthOfStay(aux.Kb(), n); });
    // The blanks behind the value wipe out what a longer one may have left there, as this row is
    // written again without a new frame.
    WriteValue(aux, "The current LOS is ", los + foundation::Blanks(4), 12);
    std::string text;
    Answer answer = Answer::kAgain;
    // Repeats for Ctrl-D and refused values only. The text is used after the loop, once Esc has
    // been ruled out.
    while (answer == Answer::kAgain) {
      foundation::DisplayPromptCentered(console, aux.Msg1(kb::kMsgBackUpHint));
      foundation::WriteScreenText(console, aux.Msg1(kb::kMsgEnterWord) + "new LOS: ", 13, 3);
      answer = AskValue(aux, 13, 25, 4, kb::kMaxLengthOfStay, kb::LengthOfStayProblem, text);
    }
    if (answer == Answer::kBack) return false;
    RunChange(aux, kLengthOfStayStatement, [&] { kb::WriteLengthOfStay(aux.Kb(), n, text); });
    const std::string weight = Read(aux, [&] { return kb::ReadWeight(aux.Kb(), n); });
    WriteValue(aux, "The current Weight is ", weight + foundation::Blanks(6), 15);
    answer = Answer::kAgain;
    while (answer == Answer::kAgain) {
      foundation::DisplayPromptCentered(console, aux.Msg1(kb::kMsgBackUpHint));
      foundation::WriteScreenText(console, aux.Msg1(kb::kMsgEnterWord) + "new Weight: ", 16, 3);
      answer = AskValue(aux, 16, 28, 6, kb::kMaxWeight, kb::WeightProblem, text);
    }
    if (answer == Answer::kBack) {
      // Clears the rows of both questions, from the current length of stay in row 12 to the new
      // weight in row 16, because the next pass starts at row 12 without drawing the frame.
      for (int row = 12; row <= 16; ++row) {
        foundation::WriteScreenText(console, foundation::Blanks(70), row, 3);
      }
      continue;
    }
    RunChange(aux, kWeightStatement, [&] { kb::WriteWeight(aux.Kb(), n, text); });
    return true;
  }
}

}  // namespace

// A number leads to the two values of that DRG, the empty field to the standardized amount. Either
// one returns true when it has finished, which ends the function; Esc inside them returns false
// and the DRG is asked for again.
void ChangeDrgValues(Kbaux& aux) {
  foundation::Console& console = aux.console;
  const std::string title = ": " + aux.Msg1(kb::kMsgChanging) + "LOS and Weight";
  for (;;) {
    // Drawn anew on each pass, which removes what the steps for a DRG or the amount left on the
    // screen.
    DrawFrame(aux, title);
    foundation::DisplayPromptAtColumn(console,
                                      "<Esc>=BU   " + aux.Msg1(kb::kMsgAcceptKey) +
                                          "=Change Standardized Amount    " +
                                          aux.Msg1(kb::kMsgEnterWord) + "DRG (1-470).",
                                      3);
    foundation::WriteScreenText(console, "Enter DRG code:", 10, 3);
    console.screen.HelpRecord = 298;
    const foundation::FieldResult field =
        foundation::InputField(console, {.FieldRow = 10,
                                         .FieldColumn = 19,
                                         .FieldLength = 3,
                                         .FieldUpperBound = kb::kDrgCount,
                                         .DirectoryKeyReturns = true});
    if (field.FieldEscaped) return;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    // The empty field is a choice here, not a mistake as in AskValue, so it has to be handled
    // before the number is checked.
    if (field.FieldEmpty) {
      if (ChangeStandardAmount(aux)) return;
      continue;
    }
    // A result below 1 means the entry names no DRG. It must not go further, since the reads and
    // writes take this number to find their entry.
    const int n = kb::DrgNumber(field.FieldText);
    if (field.LeadingSpace() || n < 1) {
      console.machine.Beep();
      continue;
    }
    if (ChangeLengthOfStayAndWeight(aux, n)) return;
  }
}

}  // namespace zel::kb_editor_second
