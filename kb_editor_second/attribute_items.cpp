// E, F, G and H: the wording, the cost and the classification of an attribute, and the choice
// of the attribute kbmgr deletes.
#include <cstdio>

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "kb_editor_second/change.h"
#include "kb_editor_second/class_choice.h"
#include "kb_editor_second/classification_name.h"
#include "kb_editor_second/items.h"
#include "knowledge_base/attribute_changes.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classification_changes.h"
#include "knowledge_base/value_checks.h"
#include "platform/numeric_text.h"

namespace zel::kb_editor_second {
namespace kb = knowledge_base;
namespace {

// One number for each guarded step below. It goes into the operation handed to the error handler,
// so a failure while looking a wording up is told apart from one while writing it. Both ways of
// moving an attribute, into a new or a present classification, share kMoveStatement.
constexpr int kWordingStatement = 620, kCostReadStatement = 621, kCostStatement = 622,
              kMoveStatement = 623, kLookUpStatement = 624;

// DirectoryKeyReturns makes Ctrl-D come back as a key code instead of text, so a caller has to
// test for Esc and Ctrl-D before it looks at the text.
foundation::FieldResult AskText(Kbaux& aux, int row, int column, int length, double bound,
                                int helpRecord) {
  aux.console.screen.HelpRecord = helpRecord;
  return foundation::InputField(aux.console, {.FieldRow = row,
                                              .FieldColumn = column,
                                              .FieldLength = length,
                                              .FieldUpperBound = bound,
                                              .DirectoryKeyReturns = true});
}

// The normal colors are set again at the end; without that the prompts written next would come out
// bright as well.
void WriteBright(Kbaux& aux, const std::string& text, int row, int column) {
  foundation::SetBrightColors(aux.console);
  foundation::WriteScreenText(aux.console, text, row, column);
  foundation::SetNormalColors(aux.console);
}

// "$$####.##": a floating dollar sign, two decimals, right-aligned in nine characters.
std::string Dollars(double value) {
  char digits[32];
  // 12.5 gives "$12.50", six characters, so three blanks go in front. 1234.5 gives "$1234.50" and
  // gets one.
  std::snprintf(digits, sizeof digits, "$%.2f", value);
  std::string text = digits;
  // The test must stay: the size is unsigned, and for a text longer than nine characters the
  // difference would wrap to a huge count. Such a text is returned in its full length.
  if (text.size() < 9) text.insert(0, 9 - text.size(), ' ');
  return text;
}

}  // namespace

// The outer loop chooses the attribute and the inner one asks for the wording. Esc at the wording
// goes back to the lines of the same classification; Esc at the class number leaves with nothing
// changed.
void ChangeAttributeWording(Kbaux& aux) {
  foundation::Console& console = aux.console;
  const std::string title = ": " + aux.Msg1(kb::kMsgChanging) + "an attribute's wording";
  int listClass = 0;
  for (;;) {
    const auto chosen = ChooseAttribute(aux, title, 225, listClass);
    if (!chosen) return;
    // Kept for the next pass of the outer loop, so that Esc at the new wording lists this
    // classification again without asking for its number.
    listClass = chosen->classNumber;
    for (;;) {
      DrawFrame(aux, title, ": " + chosen->classification);
      const int column = aux.Column(25);
      foundation::WriteScreenText(console, "The current attribute is:", 10, column);
      WriteBright(aux, chosen->Wording(), 11, column);
      foundation::DisplayPromptCentered(console, aux.Msg1(kb::kMsgBackUpHint));
      foundation::WriteScreenText(console, "Enter new attribute:", 13, column);
      const foundation::FieldResult field = AskText(aux, 14, column, 30, 0, 238);
      if (field.FieldEscaped) break;
      if (field.KeyCode == foundation::kKeyCtrlD) continue;
      const std::string wording = field.FieldText;
      // NameProblem returns an empty text for a wording it accepts. A refused entry only beeps,
      // and the next pass draws the screen again with an empty start.
      if (field.LeadingSpace() || field.FieldEmpty || !kb::NameProblem(wording).empty()) {
        console.machine.Beep();
        continue;
      }
      foundation::DisplayPleaseWait(console, 16, column);
      bool taken = false;
      foundation::Guarded(console, foundation::OrdinaryOperation(kLookUpStatement), [&] {
        // The lookup gets the wording and the number of attributes but not the chosen attribute,
        // so it can make no exception for that attribute's own wording. It runs ahead of the
        // change, so a wording already present never opens a transaction.
        taken = kb::WordingTaken(aux.Kb(), aux.AttributeCount(), wording);
      });
      if (taken) {
        foundation::ShowMessageBox(console, wording + aux.Msg2(kb::kMsgAlreadyPresent));
        continue;
      }
      // The classification goes along with the attribute number because the wording also stands in
      // the lines of the class file. All the writes belong to one transaction, so the places that
      // hold the wording cannot come to differ.
      RunChange(aux, kWordingStatement, [&] {
        kb::ChangeWording(aux.Kb(), chosen->classification, chosen->attribute, wording,
                          aux.AttributeCount(), aux.Alphabet());
      });
      return;
    }
  }
}

// Built like the change of a wording, but the classification is not remembered: Esc at the cost
// goes back to the class list.
void ChangeAttributeCost(Kbaux& aux) {
  foundation::Console& console = aux.console;
  const std::string title = ": " + aux.Msg1(kb::kMsgChanging) + "an attribute's cost";
  for (;;) {
    const auto chosen = ChooseAttribute(aux, title, 228);
    if (!chosen) return;
    for (;;) {
      DrawFrame(aux, title, ": " + chosen->classification);
      const int column = aux.Column(25);
      foundation::WriteScreenText(console, "Concerning:", 9, column);
      WriteBright(aux, chosen->Wording(), 10, column);
      float cost = 0;
      // Read within the inner loop, so each new try shows what the files hold. If the user gives
      // the read up, the exception leaves this function and the 0 set above is never shown as a
      // cost.
      foundation::Guarded(console, foundation::OrdinaryOperation(kCostReadStatement),
                          [&] { cost = kb::ReadCost(aux.Kb(), chosen->attribute); });
      foundation::WriteScreenText(console, "The current cost is:" + Dollars(cost), 12, column);
      foundation::DisplayPromptCentered(console, aux.Msg1(kb::kMsgBackUpHint));
      foundation::WriteScreenText(console, "Enter new cost: $", 14, column);
      // The label has 17 characters and starts at column 25, so the field at 42 follows directly
      // after its dollar sign.
      const foundation::FieldResult field = AskText(aux, 14, aux.Column(42), 7, kb::kMaxCost, 241);
      if (field.FieldEscaped) break;
      if (field.KeyCode == foundation::kKeyCtrlD) continue;
      // A lone "0" is taken as zero from its text; for other entries the number the field worked
      // out counts.
      const double value = field.FieldText == "0" ? 0.0 : field.FieldValue;
      // The text is checked for its form and the value for its range, and both must pass.
      if (field.LeadingSpace() || field.FieldEmpty || !kb::IsPlainNumber(field.FieldText) ||
          !kb::CostProblem(value).empty()) {
        console.machine.Beep();
        continue;
      }
      // Costs are kept as float, the type ReadCost returns, hence the narrowing. Dollars rounds to
      // cents when the cost is shown.
      RunChange(aux, kCostStatement,
                [&] { kb::WriteCost(aux.Kb(), chosen->attribute, static_cast<float>(value)); });
      return;
    }
  }
}

// The target is either a classification on the list or, with C, one created on the spot. Esc at
// the number goes back to the choice of the attribute, Esc at a new name only to this list.
void ChangeAttributeClassification(Kbaux& aux) {
  foundation::Console& console = aux.console;
  const std::string title = ": " + aux.Msg1(kb::kMsgChanging) + "an attribute's " + aux.ClassWord();
  for (;;) {
    const auto chosen = ChooseAttribute(aux, title, 231);
    if (!chosen) return;
    for (;;) {
      ShowClassList(aux);
      console.screen.HelpRecord = 244;
      foundation::DisplayPromptAtColumn(console,
                                        aux.Msg1(kb::kMsgBackUpHint) + "   C)reate a NEW " +
                                            aux.ClassWord() + "    " + aux.Msg1(kb::kMsgEnterWord) +
                                            "number:",
                                        4);
      // The upper bound is the number of classifications, but at least 1, so that an empty list
      // does not give a bound of 0.
      const foundation::FieldResult field =
          AskText(aux, 23, 74, 2, static_cast<double>(std::max(aux.ClassCount(), 1)), 244);
      if (field.FieldEscaped) break;
      if (field.KeyCode == foundation::kKeyCtrlD) continue;
      // Tested before the number, since the checks below would refuse a letter.
      if (field.FieldText == "C" || field.FieldText == "c") {
        // Tested before the name is asked for, so that nobody types a name that could not be
        // added.
        if (aux.ClassCount() >= kb::kMaxClassifications) {
          foundation::ShowMessageBox(console, aux.Msg2(kb::kMsgLimitStart) + " (50) of " +
                                                  aux.ClassWord() + aux.Msg2(kb::kMsgLimitEnd));
          continue;
        }
        DrawFrame(aux, title, ": " + chosen->classification);
        const auto name = EnterClassificationName(aux, 247, aux.ClassNames());
        if (!name) continue;
        // Creating and moving form one change: if the move fails, no empty new classification
        // stays behind. The list in memory is replaced only after the commit, so it keeps matching
        // the files when the change is given up.
        RunChange(
            aux, kMoveStatement,
            [&] {
              // Has to come before the move, which names the new classification as its target. The
              // name is passed directly because the list in memory does not hold it yet.
              auto names = kb::CreateClassification(aux.Kb(), *name);
              kb::MoveToClassification(aux.Kb(), chosen->classification, *name, chosen->attribute,
                                       aux.AttributeCount());
              return names;
            },
            [&](std::vector<std::string> names) { aux.ClassNames() = std::move(names); });
        return;
      }
      const auto number = field.Integer();
      // The attribute's present classification is refused too, as the move would change nothing.
      // With 7 classifications and an attribute in number 3, the numbers 1, 2 and 4 to 7 pass,
      // while 3 and 8 beep. The test for a missing number must stand before those that read it.
      if (field.LeadingSpace() || field.FieldEmpty || !number || *number < 1 ||
          *number > aux.ClassCount() || *number == chosen->classNumber) {
        console.machine.Beep();
        continue;
      }
      const std::string to = aux.ClassNames()[static_cast<size_t>(*number - 1)];
      RunChange(aux, kMoveStatement, [&] {
        kb::MoveToClassification(aux.Kb(), chosen->classification, to, chosen->attribute,
                                 aux.AttributeCount());
      });
      return;
    }
  }
}

// Nothing is deleted here. The choice is put into the shared state and kbmgr carries on from
// there; Esc returns before any of that state is touched.
void DeleteAnAttribute(Kbaux& aux) {
  const std::string title = ": " + aux.Msg1(kb::kMsgDeleting) + "an attribute";
  const auto chosen = ChooseAttribute(aux, title, 235);
  if (!chosen) return;
  foundation::HandoverItems& handover = aux.shared.handover;
  handover.HandedAttribute = chosen->attribute;
  handover.HandedClassFile = aux.Kb().ClassFileName(chosen->classification);
  handover.HandedClassLine = chosen->line;
  handover.EditMode = "DA";
  // This field carries the attribute's number here, in spite of its name.
  aux.shared.disease.CurrentDisease = chosen->attribute;
  std::vector<std::string>& lines = aux.shared.knowledgeBase.WorkingList;
  lines.clear();
  for (const kb::ClassEntry& entry : chosen->lines) lines.push_back(kb::ClassLine(entry));
  // Comes last, because the shared state must be complete before the other program goes on with
  // it.
  ContinueInKbmgr(aux, 'H');
}

}  // namespace zel::kb_editor_second
