/*
 * Leads the user through creating an attribute as a machine of steps: classification, wording,
 * similar attributes, cost. Creation::Run calls one method per step, and each returns the step to
 * take next, so going back with Esc is just another return value. The answers gather in the
 * Creation object, and the shared pending lists are changed only in Created(), after the last
 * step, so leaving earlier needs no undoing. Existing and pending items count together for limits,
 * duplicates and numbering, and therefore ShowClassificationList draws the same list that
 * ChooseClass indexes.
 */
#include "kb_editor/attributes/create_attribute.h"

#include <algorithm>
#include <cstdio>

#include "foundation/chooser.h"
#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "kb_editor/attributes/pending_items.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/value_checks.h"

namespace zel::kb_editor {

namespace kb = knowledge_base;
namespace kbf = knowledge_base::files;

namespace {

constexpr int kLookUpStatement = 500;

// For text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
// empty.
std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string LimitMessage(const KbEditor& ed, const std::string& what) {
  return ed.Msg2(kb::kMsgLimitStart) + what + ed.Msg2(kb::kMsgLimitEnd);
}

// kDone is read by the step that returned it: an existing attribute after kSimilar, a created one
// after kCost, and an end without a result after kChooseClass or kWording.
enum class Step { kNewClassQuestion, kNewClass, kChooseClass, kWording, kSimilar, kCost, kDone };

// Lives for one CreateAttribute call. It keeps references to the editor and the options, so both
// must outlast Run.
class Creation {
 public:
  Creation(KbEditor& ed, const CreateAttributeOptions& options)
      : ed_(ed), console_(ed.console), options_(options) {}

  AttributeChoice Run() {
    // Pending attributes will need numbers as well, so they count here. The message appears as
    // soon as written and pending ones together reach kMaxAttributes.
    if (ed_.counts.AttributeCount + static_cast<int>(PendingAttributes(ed_).size()) >
        kb::kMaxAttributes - 1) {
      foundation::ShowMessageBox(console_, LimitMessage(ed_, " (1200) of attributes"));
      return {};
    }
    Step step = Step::kNewClassQuestion;
    // With the classification given, both class steps are skipped, and Esc in the wording ends the
    // dialogue because there is no earlier step to return to.
    if (options_.classification) {
      classification_ = *options_.classification;
      step = Step::kWording;
    }
    for (;;) {
      switch (step) {
        case Step::kNewClassQuestion:
          if (!NewClassQuestion(step)) return {};
          break;
        case Step::kNewClass:
          step = NewClass();
          break;
        case Step::kChooseClass:
          step = ChooseClass();
          if (step == Step::kDone) return {};
          break;
        case Step::kWording:
          step = Wording();
          break;
        case Step::kSimilar:
          step = Similar();
          if (step == Step::kDone) return existing_;
          break;
        case Step::kCost:
          step = Cost();
          if (step == Step::kDone) return Created();
          break;
        // Reached when Wording() returns kDone, which it does for Esc under a given
        // classification.
        case Step::kDone:
          return {};
      }
    }
  }

 private:
  void Redraw() {
    if (options_.redraw) options_.redraw();
  }
  // A field that asks again after Ctrl-D (the directory has drawn over the screen).
  foundation::FieldResult Field(const foundation::FieldRequest& request, int help,
                                const std::function<void()>& draw) {
    for (;;) {
      draw();
      console_.screen.HelpRecord = help;
      const foundation::FieldResult field = foundation::InputField(console_, request);
      if (field.KeyCode != foundation::kKeyCtrlD) return field;
      Redraw();
    }
  }
  void Prompt(const std::string& text, int column = 2) {
    foundation::DisplayPromptAtColumn(console_, text, column);
  }
  // Includes the pending classes, so several created before one save cannot pass the limit
  // unnoticed.
  int AllClassCount() const { return static_cast<int>(AllClassifications(ed_).size()); }

  // Step 2: true to go on (step set), false for Esc.
  bool NewClassQuestion(Step& step) {
    if (AllClassCount() >= kb::kMaxClassifications) {
      foundation::ShowMessageBox(
          console_, LimitMessage(ed_, " (50) of " + ed_.Msg2(kb::kMsgClassification) + "s"));
      // Makes Esc in ChooseClass end the dialogue. Going back to this question would only show the
      // limit message again and lead straight to the choice.
      classLimit_ = true;
      step = Step::kChooseClass;
      return true;
    }
    for (;;) {
      const auto field = Field({23, 77, 1, 0, "n"}, 83, [&] {
        Prompt(ed_.Msg1(kb::kMsgBackUpHint) + "    Create a NEW " +
               ed_.Msg2(kb::kMsgClassification) + " for the NEW attribute (y/n) ?");
      });
      if (field.FieldEscaped) return false;
      // Enter alone takes the default shown in the field.
      const std::string answer = field.FieldEmpty ? "n" : field.FieldText;
      if (answer == "Y" || answer == "y") {
        step = Step::kNewClass;
        return true;
      }
      if (answer == "N" || answer == "n") {
        step = Step::kChooseClass;
        return true;
      }
      console_.machine.Beep();
    }
  }

  // Step 3a.
  Step NewClass() {
    const std::string& noun = ed_.Msg2(kb::kMsgClassification);
    for (;;) {
      const auto field = Field({12, 4, 20}, 86, [&] {
        foundation::ClearListArea(console_);
        foundation::ClearPromptLine(console_);
        foundation::WriteScreenText(console_, "Enter new " + noun + ":", 11, 4);
      });
      if (field.FieldEscaped) {
        Redraw();
        return Step::kNewClassQuestion;
      }
      if (field.LeadingSpace() || field.FieldEmpty) {
        console_.machine.Beep();
        continue;
      }
      // Trimmed and normalized before the checks, so that the name tested for problems and
      // duplicates is exactly the one that gets stored.
      const std::string name =
          kb::NormalizeClassificationName(WithoutTrailingBlanks(field.FieldText));
      if (!kb::ClassificationNameProblem(name).empty()) {
        console_.machine.Beep();
        continue;
      }
      if (kb::IsDuplicateClassification(AllClassifications(ed_), name)) {
        foundation::ShowMessageBox(
            console_, "The " + noun + " entered is the same as a current " + noun + ";");
        continue;
      }
      classification_ = name;
      // Only a mark for now: the class joins PendingClasses in Created(), together with its
      // attribute.
      newClass_ = true;
      return Step::kWording;
    }
  }

  // Step 3b; kDone for Esc when no classification can be created.
  Step ChooseClass() {
    const int count = AllClassCount();
    for (;;) {
      const auto field = Field({23, 74, 2, static_cast<double>(count)}, 94, [&] {
        Prompt(ed_.Msg1(kb::kMsgBackUpHint) + "         " + ed_.Msg1(kb::kMsgEnterWord) +
               "number of desired " + ed_.Msg2(kb::kMsgClassification) + ":");
      });
      if (field.FieldEscaped) return classLimit_ ? Step::kDone : Step::kNewClassQuestion;
      const std::optional<int> number = field.Integer();
      // IsPlainNumber looks at the text itself, because a number in range may still have been
      // typed in a form that is not accepted.
      if (field.FieldEmpty || field.LeadingSpace() || !number || *number < 1 || *number > count ||
          !kb::IsPlainNumber(field.FieldText)) {
        console_.machine.Beep();
        continue;
      }
      // The list counts from 1 and the vector from 0: typing 3 takes element 2.
      classification_ = AllClassifications(ed_)[static_cast<size_t>(*number - 1)];
      newClass_ = false;
      return Step::kWording;
    }
  }

  // The pending wordings are compared first, as they are not in the order array yet; the written
  // ones are then looked up through that array, each wording being read from the knowledge base
  // when the search needs it.
  bool WordingTaken(const std::string& wording) {
    for (const PendingAttribute& p : PendingAttributes(ed_))
      if (kb::CompareNames(p.wording, wording) == 0) return true;
    bool found = false;
    foundation::Guarded(console_, foundation::OrdinaryOperation(kLookUpStatement), [&] {
      const kb::IndexArray order =
          kb::ReadOrderArray(ed_.Kb(), kbf::kAttributeOrder, ed_.counts.AttributeCount);
      const kb::KnowledgeBase& base = ed_.Kb();
      found = kb::LookUpName(
                  order, [&base](int a) { return kb::ReadWording(base, a); }, wording)
                  .found;
    });
    return found;
  }

  // Covers the label in row 8, the field in row 9 and the wait message in row 10, but leaves the
  // current attribute in rows 5 and 6 standing.
  void ClearWordingArea() {
    for (int row = 7; row <= 12; ++row)
      foundation::WriteScreenText(console_, foundation::Blanks(36), row, 3);
  }

  // Step 4.
  Step Wording() {
    for (;;) {
      const auto field = Field({9, 5, 30}, 88, [&] {
        foundation::ClearListArea(console_);
        Prompt(ed_.Msg1(kb::kMsgBackUpHint));
        if (!options_.currentWording.empty()) {
          foundation::WriteScreenText(console_, "Current attribute:", 5, 3);
          foundation::WriteScreenText(console_, options_.currentWording, 6, 3);
        }
        foundation::WriteScreenText(console_, "Enter NEW attribute:", 8, 5);
      });
      if (field.FieldEscaped) {
        ClearWordingArea();
        if (options_.classification) return Step::kDone;
        // Esc returns to the step the classification came from. An abandoned new name is cleared
        // along with its mark; otherwise Created() could add a class the user had given up.
        if (newClass_) {
          classification_.clear();
          newClass_ = false;
          Redraw();
          return Step::kNewClass;
        }
        Redraw();
        return Step::kChooseClass;
      }
      if (field.LeadingSpace() || field.FieldEmpty) {
        console_.machine.Beep();
        continue;
      }
      const std::string wording = WithoutTrailingBlanks(field.FieldText);
      if (!kb::TypedNameProblem(wording).empty()) {
        console_.machine.Beep();
        continue;
      }
      // The check may read many records, so a message stands in the meantime; the blanks written
      // afterwards remove it before the message box or the next step.
      foundation::DisplayPleaseWait(console_, 10, 5);
      const bool taken = WordingTaken(wording);
      foundation::WriteScreenText(console_, foundation::Blanks(14), 10, 5);
      if (taken) {
        foundation::ShowMessageBox(console_, wording + ed_.Msg2(kb::kMsgAlreadyPresent));
        continue;
      }
      wording_ = wording;
      return Step::kSimilar;
    }
  }

  // Step 5: the attributes whose keys match the wording's first three characters.
  Step Similar() {
    // A shorter wording is matched by what it has: substr(0, 3) of "ab" is "ab". Without a match
    // there is nothing to compare, and the dialogue goes straight to the cost.
    std::vector<int> matches;
    foundation::Guarded(console_, foundation::OrdinaryOperation(kLookUpStatement), [&] {
      const kb::IndexArray first = kb::ReadArrayImage(ed_.Kb(), kbf::kFirstWordKeys);
      const kb::IndexArray second = kb::ReadArrayImage(ed_.Kb(), kbf::kSecondWordKeys);
      matches = kb::MatchAttributesByLetters(first, second, wording_.substr(0, 3),
                                             ed_.counts.AttributeCount, ed_.Alphabet());
    });
    if (matches.empty()) return Step::kCost;
    const kb::KnowledgeBase& base = ed_.Kb();
    const auto nameOf = [&base](int a) { return kb::ReadWording(base, a); };
    // `first` is the index where the shown page begins, `next` the index after its last line as
    // ShowNumberedList reports it.
    size_t first = 0, next = 0;
    bool draw = true;
    for (;;) {
      if (draw) {
        foundation::DrawScreenFrame(console_, ": Attributes similar to ", wording_);
        next = foundation::ShowNumberedList(console_, matches, nameOf, first);
        draw = false;
      }
      foundation::DisplayPromptCentered(console_, ed_.Msg1(kb::kMsgBackUpHint) + " " +
                                                      ed_.Msg1(kb::kMsgScrollHint) + " " +
                                                      "Accept " + wording_ + " (y/n) ?");
      console_.screen.HelpRecord = 329;
      foundation::ReadKey(console_);
      // An extended key may carry the same code as a letter; as 0 it matches none of the cases
      // below and beeps.
      const int key = console_.key.ExtendedKey ? 0 : console_.key.KeyCode;
      if (key == 'Y') {
        Redraw();
        foundation::ClearListArea(console_);
        return Step::kCost;
      }
      if (key == foundation::kKeyEscape) {
        Redraw();
        return Step::kWording;
      }
      if (key == foundation::kKeySpace) {
        // Space shows the following page, and after the last one begins again at the first.
        first = next < matches.size() ? next : 0;
        draw = true;
        continue;
      }
      if (key == foundation::kKeyCtrlD) {
        draw = true;
        continue;
      }
      // N refuses the new wording, and one of the listed attributes can be taken in its place. Esc
      // there returns to this question.
      if (key == 'N') {
        if (const auto chosen = ChooseListed(matches)) {
          existing_ = {AttributeChoice::Kind::kExisting, *chosen};
          return Step::kDone;
        }
        continue;
      }
      console_.machine.Beep();
    }
  }

  // The number of one of the similar attributes; nothing after Esc.
  std::optional<int> ChooseListed(const std::vector<int>& matches) {
    // The number typed is the attribute's own, not its position in the list: with matches 12 and
    // 87, typing 87 is accepted and 2 beeps. A match on another page counts too.
    for (;;) {
      const auto field = Field({23, 74, 4, static_cast<double>(ed_.counts.AttributeCount)}, 327,
                               [&] { Prompt("     Enter number next to attribute:", 2); });
      if (field.FieldEscaped) return std::nullopt;
      const std::optional<int> number = field.Integer();
      if (number && kb::IsPlainNumber(field.FieldText) &&
          std::find(matches.begin(), matches.end(), *number) != matches.end())
        return number;
      console_.machine.Beep();
    }
  }

  // Step 6.
  Step Cost() {
    for (;;) {
      const auto field = Field({11, 22, 7, kb::kMaxCost}, 90, [&] {
        Prompt(ed_.Msg1(kb::kMsgBackUpHint) + ed_.Msg2(kb::kMsgBlankOut) +
               ed_.Msg1(kb::kMsgAcceptKey) + "=" + "0000.00");
        foundation::WriteScreenText(console_, "Attribute cost: $", 11, 5);
      });
      // Goes back to the wording, not to the similar attributes: the wording is typed and checked
      // again, and the comparison follows from it.
      if (field.FieldEscaped) {
        foundation::WriteScreenText(console_, foundation::Blanks(25), 11, 5);
        return Step::kWording;
      }
      // An empty field means no cost. The text and the value are both replaced, so the checks
      // below see 0000.00 and 0.0 whatever the field holds.
      std::string text = field.FieldEmpty ? "0000.00" : field.FieldText;
      if (field.LeadingSpace() || !kb::IsPlainNumber(text) ||
          !kb::CostProblem(field.FieldEmpty ? 0.0 : field.FieldValue).empty()) {
        console_.machine.Beep();  // a sign, a letter, or beyond 9999.99
        continue;
      }
      costText_ = text;
      // The caller's own question belongs to this step: when it is left with Esc, the cost is
      // asked again and overwrites costText_.
      if (options_.afterCost && !options_.afterCost()) continue;
      return Step::kDone;
    }
  }

  // A new class is stored with the first attribute in it, so a class name typed and then abandoned
  // leaves no trace in the pending items.
  AttributeChoice Created() {
    const int number = NextAttributeNumber(ed_);
    if (newClass_) ed_.shared.disease.PendingClasses.push_back(classification_);
    AddPending(ed_, {number, wording_, classification_, costText_});
    return {AttributeChoice::Kind::kCreated, number};
  }

  KbEditor& ed_;
  foundation::Console& console_;
  const CreateAttributeOptions& options_;
  // Stays set once the limit message was shown; only ChooseClass reads it.
  bool classLimit_ = false;
  bool newClass_ = false;
  std::string classification_;
  std::string wording_;
  std::string costText_;
  // Set by Similar() just before it returns kDone, and returned by Run unchanged.
  AttributeChoice existing_;
};

}  // namespace

AttributeChoice CreateAttribute(KbEditor& ed, const CreateAttributeOptions& options) {
  return Creation(ed, options).Run();
}

// Three columns, 25 apart, filled row by row. The fifth class has i = 4 and stands in row 6,
// column 29; the fiftieth has i = 49 and stands in row 21, column 29.
void ShowClassificationList(KbEditor& ed) {
  const std::vector<std::string> all = AllClassifications(ed);
  for (size_t i = 0; i < all.size(); ++i) {
    const int row = 5 + static_cast<int>(i / 3);
    const int column = 4 + 25 * static_cast<int>(i % 3);
    char number[8];
    std::snprintf(number, sizeof number, "%2d ", static_cast<int>(i + 1));
    std::string text = number + all[i];
    // Cut to 24 characters, number included, so that one blank remains before the next column.
    text.resize(std::min<size_t>(text.size(), 24));
    foundation::WriteScreenText(ed.console, text, row, column);
  }
}

}  // namespace zel::kb_editor
