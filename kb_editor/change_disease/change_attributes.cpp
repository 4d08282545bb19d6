// Items A, B and C of the change menu: attributes added to, deleted from and substituted in
// the disease's list.
#include <algorithm>
#include <cstdio>

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "kb_editor/attribute_entry/attribute_questions.h"
#include "kb_editor/attribute_entry/enter_attributes.h"
#include "kb_editor/attributes/create_attribute.h"
#include "kb_editor/attributes/pending_items.h"
#include "kb_editor/change_disease/change_items.h"
#include "kb_editor/create_disease/save_new_disease.h"
#include "kb_editor/one_edit.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/disease_changes.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;
using foundation::Console;
using foundation::FieldResult;

namespace {
constexpr int kAttributesStatement = 710;

void DrawItemFrame(KbEditor& ed, const std::string& title) {
  foundation::SetNormalColors(ed.console);
  foundation::DrawScreenFrame(ed.console, ": " + title, ed.shared.disease.CurrentDiseaseName);
}

// Reads the data base at each call, so drawing a page costs one read for each entry on it.
// SubstituteAttributeItem calls WordingOf instead for the attribute just chosen, which may still
// be pending.
std::string Wording(KbEditor& ed, int attribute) {
  std::string wording;
  foundation::Guarded(ed.console, foundation::OrdinaryOperation(kAttributesStatement),
                      [&] { wording = kb::ReadWording(ed.Kb(), attribute); });
  return wording;
}

// A, before the entry: the present attributes viewed on request. False after Esc.
bool OfferView(KbEditor& ed, const std::vector<kb::AttributeEntry>& entries) {
  Console& console = ed.console;
  for (;;) {
    DrawItemFrame(ed, ed.Msg1(kb::kMsgAdding));
    foundation::DisplayPromptAtColumn(
        console,
        ed.Msg1(kb::kMsgBackUpHint) + ed.Msg2(kb::kMsgBlankOut) + "View current attributes (y/n) ?",
        2);
    console.screen.HelpRecord = 119;
    const FieldResult field = foundation::InputField(console, 23, 70, 1, 0, "y");
    if (field.FieldEscaped) return false;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    // An empty Enter counts as yes, in line with the "y" handed to the field.
    const bool yes = field.FieldEmpty || field.FieldText == "y" || field.FieldText == "Y";
    if (!yes && field.FieldText != "n" && field.FieldText != "N") {
      console.machine.Beep();
      continue;
    }
    if (!yes) return true;
    size_t first = 0;
    for (;;) {
      DrawItemFrame(ed, ed.Msg1(kb::kMsgAdding));
      const size_t next = ShowAttributeList(ed, entries, first);
      foundation::DisplayPromptCentered(
          console, ed.Msg1(kb::kMsgBackUpHint) + "        " + ed.Msg1(kb::kMsgAcceptKey) +
                       "=End viewing        " + ed.Msg1(kb::kMsgScrollHint) + " ");
      foundation::ReadKey(console);
      if (console.key.KeyCode == foundation::kKeyEnter) return true;
      // Leaves only the viewing loop, so the question is asked again; a second Esc there returns
      // false. Enter, by contrast, goes on to the entry of new attributes.
      if (console.key.KeyCode == foundation::kKeyEscape) break;
      if (console.key.KeyCode == foundation::kKeySpace) {
        first = next < entries.size() ? next : 0;
      } else if (console.key.KeyCode != foundation::kKeyCtrlD) {
        console.machine.Beep();
      }
    }
  }
}

// A number typed to pick an entry of the list shown: 1 … `count`; 0 for an empty Enter,
// nothing for Esc. Past the list's end beeps. Space pages (`first` moves on).
std::optional<int> PickEntry(KbEditor& ed, const std::vector<kb::AttributeEntry>& entries,
                             size_t& first, const std::string& prompt, int help,
                             const std::function<void()>& redraw) {
  Console& console = ed.console;
  for (;;) {
    redraw();
    // The value returned is where the following page would start; it is needed below when a space
    // is typed.
    const size_t next = ShowAttributeList(ed, entries, first);
    foundation::DisplayPromptAtColumn(console, prompt, 2);
    console.screen.HelpRecord = help;
    const FieldResult field = foundation::InputField(console, 23, 76, 2);
    if (field.FieldEscaped) return std::nullopt;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    // Tested before the empty field, so that a typed space turns the page and cannot be taken for
    // the empty Enter that returns 0.
    if (field.LeadingSpace()) {
      first = next < entries.size() ? next : 0;
      continue;
    }
    if (field.FieldEmpty) return 0;
    const std::optional<int> n = field.Integer();
    // Any entry of the whole list may be picked, on the page shown or not. The text must also be
    // digits throughout, so "+5" beeps whatever Integer makes of it.
    if (!n || *n < 1 || *n > static_cast<int>(entries.size()) ||
        field.FieldText.find_first_not_of("0123456789") != std::string::npos) {
      console.machine.Beep();
      continue;
    }
    return *n;
  }
}
}  // namespace

std::vector<kb::AttributeEntry> ReadDiseaseAttributes(KbEditor& ed, int d) {
  std::vector<kb::AttributeEntry> entries;
  foundation::Guarded(ed.console, foundation::OrdinaryOperation(kAttributesStatement), [&] {
    entries = kb::ReadAttributeList(ed.Kb(), d, ed.counts.AttributeCount);
  });
  return entries;
}

// Draws one page and returns the index after the last entry drawn. Callers use that as the start
// of the next page and go back to 0 when it reaches the end of the list. DeleteAttributesItem also
// takes it as the highest number that may be typed, and repeats the row and column formula used
// here, so the two must change together.
size_t ShowAttributeList(KbEditor& ed, const std::vector<kb::AttributeEntry>& entries,
                         size_t first) {
  Console& console = ed.console;
  foundation::ClearListArea(console);
  size_t i = first;
  for (; i < entries.size() && i < first + kAttributesPerPage; ++i) {
    const int slot = static_cast<int>(i - first);
    char number[24];
    std::snprintf(number, sizeof number, "%3zu  ", i + 1);
    // Eighteen rows to a column: slot 20 lands in row 6, column 40.
    const int row = 4 + slot % 18;
    const int column = 2 + (slot / 18) * 38;
    foundation::WriteScreenText(console, number, row, column);
    // Only the wording of an essential attribute is reversed. The number before it stays normal,
    // and the colours are set back before the next entry.
    if (entries[i].essential) foundation::SetReverseColors(console);
    foundation::WriteScreenText(console, Wording(ed, entries[i].attribute), row, column + 5);
    foundation::SetNormalColors(console);
  }
  return i;
}

// Nothing is pending between the items of the change menu.
void DropAllPending(KbEditor& ed) {
  // WritePendingItems leaves both lists filled, so they must be emptied after an edit or the next
  // one would write the same items again. Leftovers would also push up the number given by
  // NextAttributeNumber.
  ed.shared.disease.PendingClasses.clear();
  ed.shared.disease.PendingAttributes.clear();
}

ItemEnd AddAttributesItem(KbEditor& ed, int d) {
  ed.shared.handover.EditMode = ed.Msg1(kb::kMsgAdding);
  for (;;) {
    DropAllPending(ed);
    // Read again on each pass, and kept unchanged beside the working copy so that the new entries
    // can be told from the old ones.
    const std::vector<kb::AttributeEntry> present = ReadDiseaseAttributes(ed, d);
    if (!OfferView(ed, present)) return ItemEnd::kChangeMenu;
    std::vector<kb::AttributeEntry> entries = present;
    // Going back from the entry discards all that was entered: the next pass drops the pending
    // items, reads the list again and repeats the offer to view it.
    if (EnterAttributes(ed, ed.Msg1(kb::kMsgAdding), entries) == EntryEnd::kBack) continue;
    // The new entries are those behind the old ones: with 5 present and 8 after the entry, the
    // last 3 are added. This relies on the first `present.size()` entries keeping their places.
    const std::vector<kb::AttributeEntry> added(entries.begin() + static_cast<long>(present.size()),
                                                entries.end());
    foundation::DisplayPromptCentered(ed.console, "Please wait...");
    std::vector<std::string> refusals;
    // Counted before the edit starts. It tells AddAttributesToDisease how many of the attributes
    // are new ones that WritePendingItems writes only afterwards, within the same edit.
    const int created = static_cast<int>(PendingAttributes(ed).size());
    if (RunEdit(ed, kAttributesStatement, [&](kb::Counts& counts) {
          refusals = kb::AddAttributesToDisease(ed.Kb(), *ed.lists, counts, d, added, created);
          WritePendingItems(ed, counts);
        }))
      ShowLimitMessages(ed, refusals);
    // Dropped whether or not the edit succeeded, so a failed one does not leave its new attributes
    // to be written by a later item.
    DropAllPending(ed);
    return ItemEnd::kChangeMenu;
  }
}

ItemEnd DeleteAttributesItem(KbEditor& ed, int d) {
  Console& console = ed.console;
  const std::vector<kb::AttributeEntry> entries = ReadDiseaseAttributes(ed, d);
  // Positions in the list as shown, counted from 1, in the order typed. Nothing is written while
  // they are being collected, so Esc simply forgets them.
  std::vector<int> marked;
  size_t first = 0;
  for (;;) {
    DrawItemFrame(ed, ed.Msg1(kb::kMsgDeleting) + "from ");
    const size_t next = ShowAttributeList(ed, entries, first);
    foundation::SetBrightColors(console);
    for (const int p : marked) {
      const auto index = static_cast<size_t>(p - 1);
      // Only marks on the present page are drawn; those on other pages stay in `marked` and show
      // again when their page comes back.
      if (index < first || index >= next) continue;
      const int slot = static_cast<int>(index - first);
      char number[24];
      std::snprintf(number, sizeof number, "%3d", p);
      // Writes the number over itself in bright colours, in the same three characters and at the
      // same place as ShowAttributeList. Number 20 on the first page is slot 19: row 5, column 40.
      foundation::WriteScreenText(console, number, 4 + slot % 18, 2 + (slot / 18) * 38);
    }
    foundation::SetNormalColors(console);
    foundation::DisplayPromptAtColumn(
        console,
        ed.Msg1(kb::kMsgBackUpHint) + "  " + ed.Msg1(kb::kMsgAcceptKey) + "=End  " +
            ed.Msg1(kb::kMsgScrollHint) + "   " + ed.Msg1(kb::kMsgNumberToHint) + "delete:",
        2);
    console.screen.HelpRecord = 132;
    const FieldResult field = foundation::InputField(console, 23, 76, 2, static_cast<double>(next));
    if (field.FieldEscaped) return ItemEnd::kChangeMenu;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    if (field.LeadingSpace()) {
      first = next < entries.size() ? next : 0;
      continue;
    }
    if (field.FieldEmpty) break;
    const std::optional<int> n = field.Integer();
    // Numbers up to the end of the page shown are taken, earlier pages included, but not those of
    // pages further on. A number already marked beeps; a mark cannot be taken back singly, only
    // all of them with Esc.
    if (!n || *n < 1 || *n > static_cast<int>(next) ||
        std::find(marked.begin(), marked.end(), *n) != marked.end()) {
      console.machine.Beep();
      continue;
    }
    marked.push_back(*n);
  }
  // Enter with nothing marked ends in the main menu without an edit, while a deletion returns to
  // the change menu.
  if (marked.empty()) return ItemEnd::kMainMenu;
  foundation::DisplayPromptCentered(console, "Please wait...");
  std::vector<std::string> messages;
  if (RunEdit(ed, kAttributesStatement, [&](kb::Counts& counts) {
        // All positions go in one call because they refer to the list as it was read above.
        // Removed one at a time, deleting 3 would turn the entry marked 5 into number 4.
        messages = kb::RemoveAttributesFromDisease(ed.Kb(), *ed.lists, counts, d, marked);
      }))
    ShowLimitMessages(ed, messages);
  return ItemEnd::kChangeMenu;
}

ItemEnd SubstituteAttributeItem(KbEditor& ed, int d) {
  Console& console = ed.console;
  ed.shared.handover.EditMode = ed.Msg1(kb::kMsgSubstituting);
  const std::string title = ed.Msg1(kb::kMsgSubstituting);
  const auto redraw = [&ed, &title] { DrawItemFrame(ed, title); };
  for (;;) {
    // Each pass reads the list anew, since the substitution before it may have changed it. The
    // position picked is then used in the edit of the same pass, with nothing written in between.
    const std::vector<kb::AttributeEntry> entries = ReadDiseaseAttributes(ed, d);
    size_t first = 0;
    const std::optional<int> p = PickEntry(ed, entries, first,
                                           "<Esc>=BU  " + ed.Msg1(kb::kMsgAcceptKey) +
                                               "=Main menu  " + ed.Msg1(kb::kMsgScrollHint) + "  " +
                                               ed.Msg1(kb::kMsgNumberToHint) + "change:",
                                           140, [&] { DrawItemFrame(ed, title); });
    // Esc and an empty Enter are the two ways out of the outer loop; after a substitution the list
    // comes up again for the next one.
    if (!p) return ItemEnd::kChangeMenu;
    if (*p == 0) return ItemEnd::kMainMenu;
    const kb::AttributeEntry old = entries[static_cast<size_t>(*p - 1)];
    const std::string oldWording = Wording(ed, old.attribute);
    DropAllPending(ed);
    // The new attribute: created, by number or letters, or from a classification's file.
    std::optional<kb::AttributeEntry> replacement;
    // Repeats until an attribute and its marks are both settled, or Esc leaves `replacement`
    // empty.
    while (!replacement) {
      DrawItemFrame(ed, title);
      foundation::WriteScreenText(console, "Current attribute:", 5, 3);
      if (old.essential) foundation::SetReverseColors(console);
      foundation::WriteScreenText(console, oldWording, 6, 3);
      foundation::SetNormalColors(console);
      // Built again on every turn, because creating an attribute may have added a pending
      // classification, which then takes the next number in this menu.
      const std::vector<std::string> classes = AllClassifications(ed);
      std::vector<std::string> shown = classes;
      // The classification list below the current attribute.
      for (size_t i = 0; i < shown.size(); ++i) {
        char number[24];
        std::snprintf(number, sizeof number, "%2zu ", i + 1);
        // Fourteen to a column, 25 columns apart: the 16th classification (index 15) stands in row
        // 9, column 29.
        foundation::WriteScreenText(console, number + shown[i], 8 + static_cast<int>(i % 14),
                                    4 + static_cast<int>(i / 14) * 25);
      }
      foundation::DisplayPromptAtColumn(console,
                                        ed.Msg1(kb::kMsgBackUpHint) +
                                            "   C)reate a NEW attribute   N)umber   " +
                                            ed.Msg1(kb::kMsgEndHint),
                                        2);
      console.screen.HelpRecord = 153;
      const FieldResult field =
          foundation::InputField(console, 23, 76, 2, static_cast<double>(classes.size()));
      if (field.FieldEscaped) break;
      if (field.KeyCode == foundation::kKeyCtrlD) continue;
      if (field.FieldEmpty || field.LeadingSpace()) {
        console.machine.Beep();
        continue;
      }
      const std::optional<PlacedAttribute> placed =
          AttributeForTyped(ed, field, classes, oldWording, 173, redraw);
      if (!placed) continue;
      const std::optional<int> attribute = placed->attribute;
      const std::optional<bool> essential = placed->essential;
      // No attribute twice in one list: only the entry being replaced may be chosen again.
      const bool listedElsewhere =
          std::any_of(entries.begin(), entries.end(), [&](const kb::AttributeEntry& e) {
            // Choosing the old attribute again is allowed, so that its marks can be changed
            // without changing the attribute itself.
            return e.attribute == *attribute && e.attribute != old.attribute;
          });
      if (listedElsewhere) {
        // The choice is turned down, so an attribute created for it must not stay pending, or a
        // later save would write it. The same holds when AskMarks gives nothing.
        DropPendingAttribute(ed, *attribute);
        console.machine.Beep();
        continue;
      }
      DrawItemFrame(ed, title);
      foundation::WriteScreenText(console, "Concerning:", 8, 5);
      foundation::WriteScreenText(console, oldWording, 9, 5);
      foundation::WriteScreenText(console, " and", 10, 5);
      foundation::SetReverseColors(console);
      foundation::WriteScreenText(console, WordingOf(ed, *attribute), 11, 5);
      foundation::SetNormalColors(console);
      replacement = AskMarks(ed, *attribute, essential);
      if (!replacement) DropPendingAttribute(ed, *attribute);
    }
    if (!replacement) continue;  // Esc at the classification list: the list again
    foundation::DisplayPromptCentered(console, "Please wait...");
    // The new attribute's list must have room before anything changes.
    const std::string& callSuffix = ed.Msg2(kb::kMsgCallSuffix);
    std::optional<std::string> refused;
    // With the same attribute only the marks change and no other attribute's list gains a
    // reference, so there is no room to check.
    if (replacement->attribute != old.attribute) {
      foundation::Guarded(console, foundation::OrdinaryOperation(kAttributesStatement), [&] {
        refused =
            kb::RoomForReference(*ed.lists, replacement->attribute, ed.Kb().DataBaseName,
                                 callSuffix, kb::DiseaseReference(d, replacement->sensitivity));
      });
    }
    // The refusal comes before RunEdit, so nothing has been written. The pending items are dropped
    // and the user picks an entry again.
    if (refused) {
      foundation::ShowMessageBox(console, *refused);
      DropAllPending(ed);
      continue;
    }
    std::vector<std::string> messages;
    const int created = static_cast<int>(PendingAttributes(ed).size());
    if (RunEdit(ed, kAttributesStatement, [&](kb::Counts& counts) {
          const kb::Substitution done = kb::SubstituteAttribute(ed.Kb(), *ed.lists, counts, d, *p,
                                                                *replacement, created, callSuffix);
          messages = done.messages;
          // SubstituteAttribute may still refuse inside the edit; its reason is shown after the
          // other messages.
          if (done.refused) messages.push_back(*done.refused);
          WritePendingItems(ed, counts);
        }))
      ShowLimitMessages(ed, messages);
    DropAllPending(ed);
  }
}

}  // namespace zel::kb_editor
