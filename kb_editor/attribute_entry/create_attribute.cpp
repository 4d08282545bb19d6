/*
 * Leads the user from a classification through wording, similar attributes and cost to the
 * essential question, and returns either a new attribute or an existing one chosen on the way. The
 * questions are steps of one loop: Esc moves to an earlier step or leaves, and a refused entry
 * repeats its step. New classifications and attributes are collected in the caller's pending
 * items, which the limits and duplicate checks count along with the stored ones. When nothing is
 * returned, the pending items are as they were before the call.
 */
#include "kb_editor/attribute_entry/create_attribute.h"

#include <algorithm>

#include "foundation/chooser.h"
#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "kb_editor/attribute_entry/attribute_questions.h"
#include "kb_editor/attribute_entry/typed_names.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/value_checks.h"
#include "platform/numeric_text.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;
namespace kbf = zel::knowledge_base::files;
using foundation::Console;
using foundation::FieldResult;

namespace {
// Both limits apply to stored and pending entries together. The messages further down spell out 50
// and 1200 as text, so a changed limit needs its message changed as well.
constexpr int kMaxClassifications = 50;
constexpr int kMaxAttributes = 1200;

// The steps follow this order except at the start: kAskNewClass leads to either kNewClass or
// kClassNumber, and both of these go on to kWording.
enum class Step { kAskNewClass, kNewClass, kClassNumber, kWording, kSimilar, kCost, kEssential };

// Y, N or an empty Enter (N); nothing after Esc.
std::optional<bool> AskYesNo(Console& console, int row, int column, int help) {
  for (;;) {
    console.screen.HelpRecord = help;
    const FieldResult field = foundation::InputField(console, row, column, 1, 0, "n");
    if (field.FieldEscaped) return std::nullopt;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    if (field.FieldEmpty || field.FieldText == "n" || field.FieldText == "N") return false;
    if (field.FieldText == "y" || field.FieldText == "Y") return true;
    console.machine.Beep();
  }
}

// Pending attributes are compared one by one, because the order array is read for the
// AttributeCount stored ones and does not cover them. The stored wordings are then looked up
// through that array, each read by its number when the lookup asks for it.
bool WordingTaken(KbEditor& ed, const kb::PendingItems& pending, const std::string& wording) {
  for (const kb::PendingAttribute& p : pending.attributes)
    if (kb::CompareNames(p.wording, wording) == 0) return true;
  const kb::IndexArray order =
      kb::ReadOrderArray(ed.Kb(), kbf::kAttributeOrder, ed.counts.AttributeCount);
  const kb::KnowledgeBase& base = ed.Kb();
  return kb::LookUpName(
             order, [&base](int a) { return kb::ReadWording(base, a); }, wording)
      .found;
}

// The existing attributes whose wording begins like the new one; a chosen one, or nothing
// when the new wording is kept (true in `keep`) or Esc was pressed (false).
std::optional<int> OfferSimilar(KbEditor& ed, const std::string& wording, bool& keep) {
  Console& console = ed.console;
  const kb::KnowledgeBase& base = ed.Kb();
  // The search uses the first three characters, so "fever" is looked up as "fev"; a shorter
  // wording is passed whole, as substr stops at its end.
  const std::vector<int> similar = kb::MatchAttributesByLetters(
      kb::ReadArrayImage(base, kbf::kFirstWordKeys), kb::ReadArrayImage(base, kbf::kSecondWordKeys),
      wording.substr(0, 3), ed.counts.AttributeCount, ed.Alphabet());
  // Set before the early return, so that finding no similar attribute counts as accepting the
  // wording.
  keep = true;
  if (similar.empty()) return std::nullopt;
  const auto name = [&base](int a) { return kb::ReadWording(base, a); };
  size_t first = 0;
  for (;;) {
    foundation::DrawScreenFrame(console, ": Attributes similar to ", wording);
    // The page on the screen runs from first up to, but not including, next; scrolling and the
    // number check below both depend on this pair.
    const size_t next = foundation::ShowNumberedList(console, similar, name, first);
    foundation::DisplayPromptCentered(console,
                                      "<Esc>=BU <space>=Scroll Accept " + wording + " (y/n) ?");
    console.screen.HelpRecord = 329;
    foundation::ReadKey(console);
    switch (console.key.KeyCode) {
      case 'Y':
        return std::nullopt;
      case foundation::kKeyEscape:
        keep = false;
        return std::nullopt;
      case foundation::kKeySpace:
        // With 25 entries and next at 20, a blank shows the list from 20; once next is 25 it
        // starts again from 0.
        first = next < similar.size() ? next : 0;
        continue;
      // N leaves the switch for the number prompt below, while the continue of the other cases
      // restarts the outer loop and draws the list again.
      case 'N':
        break;
      default:
        if (console.key.KeyCode != foundation::kKeyCtrlD) console.machine.Beep();
        continue;
    }
    // A number is accepted only if it is on the page being shown; an attribute on another page has
    // to be scrolled to first.
    const std::vector<int> shown(similar.begin() + static_cast<long>(first),
                                 similar.begin() + static_cast<long>(next));
    for (;;) {
      foundation::ClearPromptLine(console);
      foundation::DisplayPromptAtColumn(console, "     Enter number next to attribute:", 2);
      console.screen.HelpRecord = 327;
      const FieldResult field = foundation::InputField(console, 23, 74, 4);
      // Esc ends only the number prompt; first is unchanged, so the outer loop shows the same page
      // again.
      if (field.FieldEscaped) break;
      const std::optional<int> n = field.Integer();
      if (!field.FieldEmpty && n && std::find(shown.begin(), shown.end(), *n) != shown.end()) {
        keep = false;
        return *n;
      }
      if (field.KeyCode != foundation::kKeyCtrlD) console.machine.Beep();
    }
  }
}
}  // namespace

// Stored names come first and pending ones follow in the order they were added, so number n is
// entry n - 1: with 12 stored names, 13 is the first pending one.
std::vector<std::string> AllClassifications(const KbEditor& ed, const kb::PendingItems& pending) {
  std::vector<std::string> all = ed.ClassNames;
  all.insert(all.end(), pending.classes.begin(), pending.classes.end());
  return all;
}

// With a classification given, the class steps are skipped and Esc at the wording leaves. A new
// class joins the pending items as soon as it is named and must be taken out again if it is given
// up, while the attribute itself is added only in the last step.
std::optional<CreatedAttribute> CreateAttributeInList(
    KbEditor& ed, kb::PendingItems& pending, const std::optional<std::string>& classification,
    const std::string& currentWording) {
  Console& console = ed.console;
  const std::string& classWord = ed.Msg2(kb::kMsgClassification);
  if (ed.counts.AttributeCount + static_cast<int>(pending.attributes.size()) >= kMaxAttributes) {
    foundation::ShowMessageBox(
        console, ed.Msg2(kb::kMsgLimitStart) + " (1200) of attributes" + ed.Msg2(kb::kMsgLimitEnd));
    return std::nullopt;
  }
  std::string chosenClass = classification.value_or("");
  bool classCreated = false;
  std::string wording;
  float cost = 0;
  bool essential = false;
  Step step = classification ? Step::kWording : Step::kAskNewClass;
  const auto clearWork = [&] {
    foundation::ClearListArea(console);
    foundation::ClearPromptLine(console);
    if (!currentWording.empty()) {
      foundation::WriteScreenText(console, "Current attribute:", 5, 3);
      foundation::WriteScreenText(console, currentWording, 6, 3);
    }
  };
  for (;;) {
    // Built anew on each pass, because a class added or taken out in one step changes the count
    // and the numbering for the next.
    const std::vector<std::string> all = AllClassifications(ed, pending);
    switch (step) {
      case Step::kAskNewClass: {
        // With 50 classes no new one can be added, so the question is skipped and an existing one
        // must be chosen by number.
        if (static_cast<int>(all.size()) >= kMaxClassifications) {
          foundation::ShowMessageBox(console, ed.Msg2(kb::kMsgLimitStart) + " (50) of " +
                                                  classWord + "s" + ed.Msg2(kb::kMsgLimitEnd));
          step = Step::kClassNumber;
          break;
        }
        foundation::ClearPromptLine(console);
        foundation::DisplayPromptAtColumn(console,
                                          ed.Msg1(kb::kMsgBackUpHint) + "    Create a NEW " +
                                              classWord + " for the NEW attribute (y/n) ?",
                                          2);
        const std::optional<bool> yes = AskYesNo(console, 23, 77, 83);
        if (!yes) return std::nullopt;
        step = *yes ? Step::kNewClass : Step::kClassNumber;
        break;
      }
      case Step::kNewClass: {
        clearWork();
        foundation::DisplayPromptCentered(console, ed.Msg1(kb::kMsgBackUpHint));
        foundation::WriteScreenText(console, "Enter new " + classWord + ":", 11, 4);
        console.screen.HelpRecord = 86;
        const FieldResult field = foundation::InputField(console, 12, 4, 20);
        if (field.FieldEscaped) {
          step = Step::kAskNewClass;
          break;
        }
        if (field.KeyCode == foundation::kKeyCtrlD) break;
        // The name is normalized before the checks, so the acceptance test, the duplicate search
        // and the pending list all see the same form.
        const std::string name =
            kb::NormalizeClassificationName(WithoutTrailingBlanks(field.FieldText));
        if (field.LeadingSpace() || field.FieldEmpty || !ClassificationAcceptable(name)) {
          console.machine.Beep();
          break;
        }
        if (kb::IsDuplicateClassification(all, name)) {
          foundation::ShowMessageBox(
              console, "The " + classWord + " entered is the same as a current " + classWord + ";");
          break;
        }
        // classCreated records that this call added the class; the ways back rely on it to remove
        // that class and no other.
        pending.classes.push_back(name);
        chosenClass = name;
        classCreated = true;
        step = Step::kWording;
        break;
      }
      case Step::kClassNumber: {
        foundation::ClearPromptLine(console);
        foundation::DisplayPromptAtColumn(console,
                                          ed.Msg1(kb::kMsgBackUpHint) + "         " +
                                              ed.Msg1(kb::kMsgEnterWord) + "number of desired " +
                                              classWord + ":",
                                          2);
        console.screen.HelpRecord = 94;
        const FieldResult field =
            foundation::InputField(console, 23, 74, 2, static_cast<double>(all.size()));
        if (field.FieldEscaped) {
          // At the limit kAskNewClass would only show its message and return here, so Esc leaves
          // the whole dialogue instead of going round in a circle.
          if (static_cast<int>(all.size()) >= kMaxClassifications) return std::nullopt;
          step = Step::kAskNewClass;
          break;
        }
        if (field.KeyCode == foundation::kKeyCtrlD) break;
        const std::optional<int> n = field.Integer();
        // The range is checked here because the indexing with n - 1 below has no check of its own.
        if (field.FieldEmpty || field.LeadingSpace() || !n || *n < 1 ||
            *n > static_cast<int>(all.size())) {
          console.machine.Beep();
          break;
        }
        chosenClass = all[static_cast<size_t>(*n - 1)];
        step = Step::kWording;
        break;
      }
      case Step::kWording: {
        clearWork();
        foundation::DisplayPromptCentered(console, ed.Msg1(kb::kMsgBackUpHint));
        foundation::WriteScreenText(console, "Enter NEW attribute:", 8, 5);
        console.screen.HelpRecord = 88;
        const FieldResult field = foundation::InputField(console, 9, 5, 30);
        if (field.FieldEscaped) {
          if (classification) return std::nullopt;
          // The last pending class is the one added by this call, as no other step appends to that
          // list. Removing it also lets the same name be typed again without being refused as a
          // duplicate.
          if (classCreated) {
            pending.classes.pop_back();
            classCreated = false;
            step = Step::kNewClass;
          } else {
            step = Step::kClassNumber;
          }
          break;
        }
        if (field.KeyCode == foundation::kKeyCtrlD) break;
        const std::string typed = WithoutTrailingBlanks(field.FieldText);
        if (field.LeadingSpace() || field.FieldEmpty || !NameAcceptable(typed)) {
          console.machine.Beep();
          break;
        }
        // Shown before the check, which reads the order array and wordings from the data base.
        foundation::DisplayPleaseWait(console, 10, 5);
        if (WordingTaken(ed, pending, typed)) {
          foundation::ShowMessageBox(console, typed + ed.Msg2(kb::kMsgAlreadyPresent));
          break;
        }
        wording = typed;
        step = Step::kSimilar;
        break;
      }
      case Step::kSimilar: {
        bool keep = true;
        const std::optional<int> existing = OfferSimilar(ed, wording, keep);
        if (existing) {
          // The chosen attribute already exists, so a class made for the new one is dropped. The
          // final false is only a filler for the essential answer, which has not been asked on
          // this path.
          if (classCreated) pending.classes.pop_back();
          return CreatedAttribute{*existing, false, kb::ReadWording(ed.Kb(), *existing), false};
        }
        foundation::DrawScreenFrame(console, console.screen.ScreenTitle,
                                    console.screen.ScreenSubtitle);
        // After Esc in the list the wording is asked again, with the class still chosen.
        step = keep ? Step::kCost : Step::kWording;
        break;
      }
      case Step::kCost: {
        clearWork();
        foundation::DisplayPromptCentered(console, ed.Msg1(kb::kMsgBackUpHint) +
                                                       ed.Msg2(kb::kMsgBlankOut) +
                                                       ed.Msg1(kb::kMsgAcceptKey) + "=0000.00");
        foundation::WriteScreenText(console, wording, 9, 5);
        foundation::WriteScreenText(console, "Attribute cost: $", 11, 5);
        console.screen.HelpRecord = 90;
        const FieldResult field = foundation::InputField(console, 11, 22, 7, kb::kMaxCost);
        if (field.FieldEscaped) {
          step = Step::kWording;
          break;
        }
        if (field.KeyCode == foundation::kKeyCtrlD) break;
        // The empty field is handled first, so a bare Enter means a cost of zero and never reaches
        // the number checks.
        if (field.FieldEmpty) {
          cost = 0;
        } else if (field.LeadingSpace() || !kb::IsPlainNumber(field.FieldText) ||
                   field.FieldValue < 0 || field.FieldValue > kb::kMaxCost) {
          // A sign, a blank or anything but digits and a point: the cost the files would refuse.
          console.machine.Beep();
          break;
        } else {
          cost = static_cast<float>(field.FieldValue);
        }
        step = Step::kEssential;
        break;
      }
      case Step::kEssential: {
        const std::optional<bool> answer = AskEssential(console);
        // Esc asks for the cost again; the wording and the class are kept.
        if (!answer) {
          step = Step::kCost;
          break;
        }
        essential = *answer;
        // Numbering runs on from the stored through the pending attributes: with 700 stored and 2
        // pending the new one is 703. The limit test at the start keeps the result at 1200 or
        // below.
        const int number =
            ed.counts.AttributeCount + static_cast<int>(pending.attributes.size()) + 1;
        // The essential answer is not part of the pending record; it goes back to the caller in
        // the result alone.
        pending.attributes.push_back({number, wording, chosenClass, cost});
        return CreatedAttribute{number, true, wording, essential};
      }
    }
  }
}

}  // namespace zel::kb_editor
