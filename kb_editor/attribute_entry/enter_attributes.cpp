/*
 * Runs the loop that fills a disease's attribute list. Each round of EnterAttributes shows the
 * classifications, turns the typed text into an attribute through AttributeForTyped, asks the
 * marks with AskMarks and appends the entry. An attribute created on the way is already pending in
 * the shared state before its marks are complete, so a round that ends without placing it has to
 * take it back with DropPendingAttribute. The essential mark travels as an optional: empty means
 * that it still has to be asked.
 */
#include "kb_editor/attribute_entry/enter_attributes.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "kb_editor/attribute_entry/attribute_questions.h"
#include "kb_editor/attributes/create_attribute.h"
#include "kb_editor/attributes/pending_items.h"
#include "kb_editor/selection/selection.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;
using foundation::Console;
using foundation::FieldResult;

namespace {
constexpr int kEntryStatement = 500;

bool Chosen(const std::vector<kb::AttributeEntry>& entries, int attribute) {
  return std::any_of(entries.begin(), entries.end(),
                     [attribute](const kb::AttributeEntry& e) { return e.attribute == attribute; });
}

void DrawEntryScreen(KbEditor& ed, const std::string& title, bool withClasses) {
  foundation::SetNormalColors(ed.console);
  foundation::DrawScreenFrame(ed.console, ": " + title, ed.console.screen.ScreenSubtitle);
  if (withClasses) ShowClassificationList(ed);
}
}  // namespace

// The pending items are searched first, since their wordings are held in the shared state and not
// yet in the knowledge base. If the read of a written one fails, the result is an empty string.
std::string WordingOf(KbEditor& ed, int attribute) {
  for (const PendingAttribute& p : PendingAttributes(ed))
    if (p.number == attribute) return p.wording;
  std::string wording;
  foundation::Guarded(ed.console, foundation::OrdinaryOperation(kEntryStatement),
                      [&] { wording = kb::ReadWording(ed.Kb(), attribute); });
  return wording;
}

// Looks at the newest pending item alone, so it may be called for an attribute that was chosen
// rather than created: the numbers differ and nothing is removed.
void DropPendingAttribute(KbEditor& ed, int attribute) {
  std::vector<std::string>& pending = ed.shared.disease.PendingAttributes;
  if (pending.empty()) return;
  const auto last = DecodePending(pending.back());
  if (last && last->number == attribute) pending.pop_back();
}

std::optional<PlacedAttribute> CreateForList(KbEditor& ed,
                                             const std::optional<std::string>& classification,
                                             const std::string& currentWording,
                                             const std::function<void()>& redraw) {
  std::optional<bool> essential;
  CreateAttributeOptions options;
  options.classification = classification;
  options.currentWording = currentWording;
  // Runs inside CreateAttribute once a valid cost is typed. Esc in the essential question returns
  // false, which makes the cost step ask again instead of finishing; a created attribute therefore
  // comes back with its mark set.
  options.afterCost = [&ed, &essential] {
    essential = AskEssential(ed.console);
    return essential.has_value();
  };
  options.redraw = redraw;
  const AttributeChoice choice = CreateAttribute(ed, options);
  switch (choice.kind) {
    case AttributeChoice::Kind::kEscaped:
      return std::nullopt;
    case AttributeChoice::Kind::kExisting:
      // The essential question comes after the cost, which this path does not reach, so the mark
      // is left for AskMarks.
      return PlacedAttribute{choice.attribute, std::nullopt};
    case AttributeChoice::Kind::kCreated:
      break;
  }
  return PlacedAttribute{choice.attribute, essential};
}

std::optional<PlacedAttribute> AttributeForTyped(KbEditor& ed, const foundation::FieldResult& field,
                                                 const std::vector<std::string>& classes,
                                                 const std::string& currentWording,
                                                 int classHelpRecord,
                                                 const std::function<void()>& redraw) {
  const std::string& typed = field.FieldText;
  // The letters are tested before the number, and no classification is passed, so the user is
  // asked for one.
  if (typed == "C" || typed == "c") return CreateForList(ed, std::nullopt, currentWording, redraw);
  if (typed == "N" || typed == "n") {
    const std::optional<int> attribute = SelectAttribute(ed);
    if (!attribute) return std::nullopt;
    return PlacedAttribute{*attribute, std::nullopt};
  }
  const std::optional<int> n = field.Integer();
  // Integer() alone is not enough: the text must consist of digits, so a sign or a decimal point
  // is refused even if it yields a number in range.
  if (!n || *n < 1 || *n > static_cast<int>(classes.size()) ||
      typed.find_first_not_of("0123456789") != std::string::npos) {
    ed.console.machine.Beep();
    return std::nullopt;
  }
  const std::string& name = classes[static_cast<size_t>(*n - 1)];
  // The existing classes come first in the list, the pending ones after them. With 10 existing and
  // 12 in all, 11 means classes[10], which is pending and has no attributes to choose from yet, so
  // one is created in it.
  if (*n > ed.ClassCount()) return CreateForList(ed, name, currentWording, redraw);
  const std::optional<int> attribute = ChooseFromClass(ed, name, classHelpRecord);
  if (!attribute) return std::nullopt;
  return PlacedAttribute{*attribute, std::nullopt};
}

std::optional<int> ChooseFromClass(KbEditor& ed, const std::string& classification,
                                   int helpRecord) {
  Console& console = ed.console;
  std::vector<kb::ClassEntry> lines;
  foundation::Guarded(console, foundation::OrdinaryOperation(kEntryStatement), [&] {
    lines = kb::ReadClassFile(ed.Kb(), classification, ed.counts.AttributeCount);
  });
  // A class without lines, or one whose file could not be read, beeps and sends the user back to
  // the caller's menu.
  if (lines.empty()) {
    console.machine.Beep();
    return std::nullopt;
  }
  constexpr size_t kPerPage = 36;
  size_t first = 0;
  for (;;) {
    foundation::DrawScreenFrame(console, ": " + classification, "");
    const size_t last = std::min(lines.size(), first + kPerPage);
    for (size_t i = first; i < last; ++i) {
      const int slot = static_cast<int>(i - first);
      char number[24];
      std::snprintf(number, sizeof number, "%3zu ", i + 1);
      foundation::WriteScreenText(console, number + lines[i].wording, 4 + slot % 18,
                                  2 + (slot / 18) * 38);
    }
    foundation::DisplayPromptAtColumn(console,
                                      "<Esc>=BU  " + ed.Msg1(kb::kMsgAcceptKey) + "=Class menu  " +
                                          ed.Msg1(kb::kMsgScrollHint) + "   " +
                                          ed.Msg1(kb::kMsgNumberToHint) + "add:",
                                      2);
    console.screen.HelpRecord = helpRecord;
    const FieldResult field = foundation::InputField(console, 23, 75, 3, static_cast<double>(last));
    if (field.FieldEscaped || field.FieldEmpty) return std::nullopt;
    // The next round draws the whole page again, which the directory has overwritten.
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    if (field.LeadingSpace()) {
      // Space turns the page, and after the last page returns to the first.
      first = last < lines.size() ? last : 0;
      continue;
    }
    const std::optional<int> n = field.Integer();
    // Only the lines shown can be chosen.
    if (!n || *n < 1 || static_cast<size_t>(*n) > last) {
      console.machine.Beep();
      continue;
    }
    return lines[static_cast<size_t>(*n - 1)].attribute;
  }
}

// A known mark skips the first question once. For a created attribute, Esc at the sensitivity
// clears that mark too, so the essential question then appears, and a second Esc there gives up
// the entry.
std::optional<kb::AttributeEntry> AskMarks(KbEditor& ed, int attribute,
                                           std::optional<bool> essential) {
  for (;;) {
    if (!essential) {
      essential = AskEssential(ed.console);
      if (!essential) return std::nullopt;
    }
    const std::optional<int> sensitivity = AskSensitivity(ed.console);
    if (sensitivity) return kb::AttributeEntry{attribute, *sensitivity, *essential};
    essential.reset();  // Esc at the sensitivity asks the essential question again
  }
}

EntryEnd EnterAttributes(KbEditor& ed, const std::string& title,
                         std::vector<kb::AttributeEntry>& entries) {
  Console& console = ed.console;
  const auto redraw = [&ed, &title] { DrawEntryScreen(ed, title, true); };
  for (;;) {
    // Read afresh each round, because the previous one may have added a pending classification;
    // the numbers drawn and the numbers accepted must come from the same list.
    const std::vector<std::string> classes = AllClassifications(ed);
    redraw();
    // Tested before any input, so a list that is already full when the loop is entered also ends
    // here with kSave.
    if (static_cast<int>(entries.size()) >= kb::kMaxAttributesPerDisease) {
      foundation::ShowMessageBox(console, ed.Msg2(kb::kMsgLimitStart) +
                                              " of attributes input.  Press " +
                                              ed.Msg1(kb::kMsgAcceptKey) + " to write to disk;");
      return EntryEnd::kSave;
    }
    foundation::DisplayPromptAtColumn(console,
                                      ed.Msg1(kb::kMsgBackUpHint) +
                                          "  C)reate NEW attr.  N)umber   S)ave   " +
                                          ed.Msg1(kb::kMsgEndHint),
                                      2);
    console.screen.HelpRecord = 58;
    const FieldResult field =
        foundation::InputField(console, 23, 76, 2, static_cast<double>(classes.size()));
    if (field.FieldEscaped) return EntryEnd::kBack;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    if (field.FieldEmpty || field.LeadingSpace()) {
      console.machine.Beep();
      continue;
    }
    const std::string typed = field.FieldText;
    if (typed == "S" || typed == "s") return EntryEnd::kSave;
    const std::optional<PlacedAttribute> placed =
        AttributeForTyped(ed, field, classes, "", 96, redraw);
    if (!placed) continue;
    const std::optional<int> attribute = placed->attribute;
    const std::optional<bool> essential = placed->essential;
    // An attribute may stand in the list once. It is checked before the marks are asked, and the
    // call below only removes something if the attribute is the newest pending one.
    if (Chosen(entries, *attribute)) {
      DropPendingAttribute(ed, *attribute);
      console.machine.Beep();
      continue;
    }
    // The classification list is left out to make room for the wording and the questions.
    DrawEntryScreen(ed, title, false);
    foundation::WriteScreenText(console, "Concerning:", 9, 5);
    foundation::SetReverseColors(console);
    foundation::WriteScreenText(console, WordingOf(ed, *attribute), 10, 5);
    foundation::SetNormalColors(console);
    const std::optional<kb::AttributeEntry> entry = AskMarks(ed, *attribute, essential);
    if (!entry) {
      // The attribute is taken out again; a pending one created for it goes with it.
      DropPendingAttribute(ed, *attribute);
      continue;
    }
    entries.push_back(*entry);
  }
}

}  // namespace zel::kb_editor
