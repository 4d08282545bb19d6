/*
 * Shows a numbered list of text lines in pages of two columns and lets the user insert, change or
 * delete a line by its number. EditAssociationLines loops over draw, key and action; each action
 * first asks for a number, and insert and change then ask for the text. Esc at either question
 * leaves the list as it was and returns to the keys. The edits go straight into the caller's
 * vector, so after a false result the caller must discard it.
 */
#include "kb_editor/change_disease/association_editor.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "kb_editor/attribute_entry/messages.h"
#include "knowledge_base/association_lines.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;
using foundation::Console;

namespace {
constexpr int kLineWidth = 30;
constexpr int kRowsPerColumn = 18;
constexpr int kPerPage = 2 * kRowsPerColumn;

// Seven characters for numbers up to 9999. AskLineText counts on that width, and seven plus a
// 30-character line stays within the 38 columns between the two halves of a page.
std::string Numbered(int n) {
  char text[16];
  std::snprintf(text, sizeof text, " %4d: ", n);
  return text;
}

void ShowPage(Console& console, const std::vector<std::string>& lines, size_t first) {
  foundation::ClearListArea(console);
  for (size_t i = first; i < lines.size() && i < first + kPerPage; ++i) {
    // The place on the page, filled down the left half and then the right: with `first` 36, index
    // 54 is slot 18, which gives row 4, column 40.
    const int slot = static_cast<int>(i - first);
    const int row = 4 + slot % kRowsPerColumn;
    const int column = 2 + (slot / kRowsPerColumn) * 38;
    foundation::WriteScreenText(console, Numbered(static_cast<int>(i + 1)) + lines[i], row, column);
  }
}

// A line number typed after `prompt`; nothing after Esc. Numbers below 1 and above `highest`
// beep and ask again.
std::optional<int> AskLineNumber(Console& console, const std::string& prompt, int column,
                                 int highest, int helpRecord) {
  for (;;) {
    foundation::ClearPromptLine(console);
    // The prompt is set so that it ends just before the field, whatever its length; a prompt too
    // long for that starts at column 2.
    foundation::DisplayPromptAtColumn(console, prompt,
                                      std::max(2, column - static_cast<int>(prompt.size()) - 1));
    console.screen.HelpRecord = helpRecord;
    const foundation::FieldResult field = foundation::InputField(console, 23, column, 3);
    if (field.FieldEscaped) return std::nullopt;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    const std::optional<int> n = field.Integer();
    // The limit is the caller's `highest` and not the page shown, so a line on another page can be
    // named too.
    if (field.FieldEmpty || field.LeadingSpace() || !n || *n < 1 || *n > highest) {
      console.machine.Beep();
      continue;
    }
    return *n;
  }
}

// The text of a line typed after `prompt`; nothing after Esc or an empty Enter.
std::optional<std::string> AskLineText(Console& console, const std::string& prompt, int number,
                                       int helpRecord) {
  for (;;) {
    foundation::ClearPromptLine(console);
    foundation::DisplayPromptAtColumn(console, prompt, 2);
    const int column = 2 + static_cast<int>(prompt.size()) + 1;
    foundation::WriteScreenText(console, Numbered(number), 23, column);
    console.screen.HelpRecord = helpRecord;
    // The field starts right after the seven characters of the number, so the line is typed where
    // it would stand in the list.
    const foundation::FieldResult field =
        foundation::InputField(console, 23, column + 7, kLineWidth);
    if (field.FieldEscaped || field.FieldEmpty) return std::nullopt;
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    if (field.LeadingSpace()) {
      console.machine.Beep();
      continue;
    }
    return kb::AssociationLineAsStored(field.FieldText);
  }
}
}  // namespace

bool EditAssociationLines(Console& console, const std::string& label, int helpRecord,
                          std::vector<std::string>& lines) {
  size_t first = 0;
  const std::string keys = Msg(console, kb::kMsgBackUpHint) + " " +
                           Msg(console, kb::kMsgAcceptKey) + "=End  I)nsert  C)hange  D)elete  " +
                           Msg(console, kb::kMsgScrollHint) + " ";
  const std::string numberTo = Msg(console, kb::kMsgNumberToHint);
  for (;;) {
    ShowPage(console, lines, first);
    foundation::ClearPromptLine(console);
    foundation::DisplayPromptCentered(console, keys);
    console.screen.HelpRecord = helpRecord;
    foundation::ReadKey(console);
    const int count = static_cast<int>(lines.size());
    switch (console.key.KeyCode) {
      case foundation::kKeyEnter:
        return true;
      case foundation::kKeyEscape:
        // The changes made so far stay in `lines`; only the result tells the caller not to write
        // them.
        return false;
      case foundation::kKeyCtrlD:
        foundation::RedrawScreenFrame(console);
        break;
      case foundation::kKeySpace:
        first += kPerPage;
        // Past the last page the list starts again at the top; this also keeps `first` at 0 for an
        // empty list.
        if (first >= lines.size()) first = 0;
        break;
      case 'I': {
        if (count >= kAssociationListLines) {
          foundation::ShowMessageBox(
              console, Msg(console, kb::kMsgLimitStart) + " of " + label + "s" + " in data base;");
          break;
        }
        // A number past the end inserts after the last line.
        const auto before =
            AskLineNumber(console, numberTo + "insert before:", 69, 999, helpRecord);
        if (!before) break;
        // With 5 lines, a typed 9 becomes 6 and the new line goes in at the end. In an empty list
        // the result is 1, so the insertion point is valid there too.
        const int at = std::min(*before, count + 1);
        const auto text =
            AskLineText(console, Msg(console, kb::kMsgEnterWord) + " to INSERT.", at, helpRecord);
        if (text) lines.insert(lines.begin() + (at - 1), *text);
        break;
      }
      case 'C': {
        if (count == 0) {
          console.machine.Beep();
          break;
        }
        const auto n = AskLineNumber(console, numberTo + "change:", 66, count, helpRecord);
        if (!n) break;
        const auto text = AskLineText(console, "new ", *n, helpRecord);
        if (text) lines[static_cast<size_t>(*n - 1)] = *text;
        break;
      }
      case 'D': {
        if (count == 0) {
          console.machine.Beep();
          break;
        }
        const auto n = AskLineNumber(console, numberTo + "delete:", 66, count, helpRecord);
        if (n) lines.erase(lines.begin() + (*n - 1));
        if (first >= lines.size()) first = 0;
        break;
      }
      default:
        console.machine.Beep();
        break;
    }
  }
}

}  // namespace zel::kb_editor
