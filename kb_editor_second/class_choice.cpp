/*
 * Leads the user from the class list to one attribute: a classification is chosen by number, its
 * class file is read, and its lines are paged through until a line number is accepted. Numbers on
 * the screen count from 1 and are turned into indexes only when a list is accessed. The question
 * for a class number draws no list itself, so ShowClassList has to run before it. Esc goes back
 * one level at a time, while a read that is given up leaves by an exception.
 */
#include "kb_editor_second/class_choice.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"

namespace zel::kb_editor_second {
namespace kb = knowledge_base;
namespace {

constexpr int kReadClassFileStatement = 610;
// The list fills screen rows 4 to 21.
constexpr int kListRows = 18;

// 7 in width 3 becomes two blanks and "7". A number wider than the field is returned whole; the
// comparison also keeps the unsigned difference from wrapping.
std::string RightAligned(int number, int width) {
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

void DrawFrame(Kbaux& aux, const std::string& title, const std::string& subtitle) {
  foundation::DrawScreenFrame(aux.console, title, subtitle);
}

void ShowClassList(Kbaux& aux) {
  foundation::Console& console = aux.console;
  // The divider is switched off for this one frame only. The old setting is put back at once, so
  // that later frames are drawn as before.
  const bool split = console.screen.NoSplit;
  console.screen.NoSplit = true;
  foundation::DrawScreenFrame(console);
  console.screen.NoSplit = split;
  const int n = aux.ClassCount();
  // Rounded up so that three columns hold them all: 7 classifications give 3 rows, with 1 to 3, 4
  // to 6 and 7 in the columns.
  const int rows = (n + 2) / 3;
  for (int c = 0; c < 3; ++c) {
    for (int i = 1; i <= rows; ++i) {
      const int number = c * rows + i;
      if (number > n) break;
      std::string label = std::to_string(number);
      // Padded to four characters so that the names line up behind one-digit and two-digit
      // numbers.
      label.resize(4, ' ');
      foundation::WriteScreenText(console, label + "  " + aux.ClassNames()[number - 1], i + 4,
                                  25 * c + 4);
    }
  }
}

std::optional<int> AskClassNumber(Kbaux& aux, int helpRecord) {
  foundation::Console& console = aux.console;
  const int n = aux.ClassCount();
  for (;;) {
    console.screen.HelpRecord = helpRecord;
    foundation::DisplayPromptCentered(console, aux.Msg1(kb::kMsgBackUpHint) + "   " +
                                                   aux.Msg1(kb::kMsgEnterWord) +
                                                   "number of desired " + aux.ClassWord() + ":");
    const foundation::FieldResult field =
        foundation::InputField(console, {.FieldRow = 23,
                                         .FieldColumn = 75,
                                         .FieldLength = 2,
                                         .FieldUpperBound = static_cast<double>(std::max(n, 1)),
                                         .DirectoryKeyReturns = true});
    if (field.FieldEscaped) return std::nullopt;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    const auto number = field.Integer();
    if (field.LeadingSpace() || field.FieldEmpty || !number || *number < 1 || *number > n) {
      console.machine.Beep();
      continue;
    }
    return *number;
  }
}

// An empty result means a class file without lines, not a failed read, because giving up throws
// past the return. The deletion of a classification relies on this.
std::vector<kb::ClassEntry> ReadClassLines(Kbaux& aux, const std::string& name) {
  std::vector<kb::ClassEntry> lines;
  const std::string file = aux.Kb().ClassFileName(name);
  // The drive is cut off the front of the file name, so the error handler gets the bare name.
  foundation::Guarded(aux.console,
                      foundation::ListFileOperation(kReadClassFileStatement,
                                                    file.substr(aux.Kb().DataBaseDrive.size())),
                      [&] { lines = kb::ReadClassFile(aux.Kb(), name, aux.AttributeCount()); });
  return lines;
}

size_t ShowListPage(Kbaux& aux, const std::vector<std::pair<int, std::string>>& entries,
                    size_t first, int width) {
  foundation::Console& console = aux.console;
  foundation::ClearListArea(console);
  const int columns = console.DocumentMode() ? 1 : 2;
  size_t index = first;
  for (int slot = 0; slot < kListRows * columns && index < entries.size(); ++slot, ++index) {
    std::string line = RightAligned(entries[index].first, width) + "  " + entries[index].second;
    // Cut to 37 characters, so a line starting in column 2 ends in column 38 and leaves one blank
    // before the second column at 40.
    line.resize(std::min<size_t>(line.size(), 37));
    // The first column is filled before the second: slot 20 goes to row 6, column 40.
    foundation::WriteScreenText(console, line, 4 + slot % kListRows, 2 + (slot / kListRows) * 38);
  }
  return index;
}

std::optional<ChosenAttribute> ChooseAttribute(Kbaux& aux, const std::string& title, int helpRecord,
                                               int listClass) {
  foundation::Console& console = aux.console;
  for (;;) {
    console.screen.ScreenTitle = title;
    console.screen.ScreenSubtitle.clear();
    std::optional<int> number;
    // A number outside the list, such as the default 0, leads to the class list instead.
    if (listClass >= 1 && listClass <= aux.ClassCount()) {
      number = listClass;
    } else {
      ShowClassList(aux);
      number = AskClassNumber(aux, helpRecord);
    }
    // Used once only. Otherwise Esc at the lines would list the same classification again and the
    // class list could never be reached.
    listClass = 0;
    if (!number) return std::nullopt;
    ChosenAttribute chosen;
    chosen.classNumber = *number;
    chosen.classification = aux.ClassNames()[static_cast<size_t>(*number - 1)];
    chosen.lines = ReadClassLines(aux, chosen.classification);
    DrawFrame(aux, title, ": " + chosen.classification);
    std::vector<std::pair<int, std::string>> entries;
    for (size_t i = 0; i < chosen.lines.size(); ++i) {
      entries.emplace_back(static_cast<int>(i + 1), chosen.lines[i].wording);
    }
    size_t first = 0;
    // The index after the last line shown is also that line's number, so it serves both as the
    // highest number accepted and as the start of the next page.
    size_t shown = ShowListPage(aux, entries, first, 3);
    for (;;) {
      console.screen.HelpRecord = 177;
      foundation::DisplayPromptCentered(console, aux.Msg1(kb::kMsgBackUpHint) + "  " +
                                                     aux.Msg1(kb::kMsgScrollHint) + "  " +
                                                     aux.Msg1(kb::kMsgNumberToHint) + "change:");
      const foundation::FieldResult field = foundation::InputField(
          console, {.FieldRow = 23,
                    .FieldColumn = 74,
                    .FieldLength = 3,
                    .FieldUpperBound = static_cast<double>(std::max<size_t>(shown, 1)),
                    .DirectoryKeyReturns = true});
      if (field.FieldEscaped) break;
      if (field.KeyCode == foundation::kKeyCtrlD) {
        first = 0;
        shown = ShowListPage(aux, entries, first, 3);
        continue;
      }
      // A leading space turns the page. With 40 lines in two columns the first page ends at 36,
      // the second shows 37 to 40, and the next space starts again at 1.
      if (field.LeadingSpace()) {
        first = shown < entries.size() ? shown : 0;
        shown = ShowListPage(aux, entries, first, 3);
        continue;
      }
      const auto line = field.Integer();
      if (field.FieldEmpty || !line || *line < 1 || static_cast<size_t>(*line) > shown) {
        console.machine.Beep();
        continue;
      }
      chosen.line = *line;
      chosen.attribute = chosen.lines[static_cast<size_t>(*line - 1)].attribute;
      return chosen;
    }
  }
}

}  // namespace zel::kb_editor_second
