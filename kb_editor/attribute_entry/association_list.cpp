/*
 * Reads the lines of one list from the keyboard and appends them to the caller's vector, until an
 * exit key ends the loop. The size of that vector decides which line is asked next, so a later
 * call with the same vector goes on after its last line. Numbers and texts are placed by
 * NewListLineCell, both when old lines are shown and when a new one is typed. At twenty lines no
 * further field is offered and the loop hands over to a plain wait for a key.
 */
#include "kb_editor/attribute_entry/association_list.h"

#include <cstdio>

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

// "_###: ": a blank, the number in three places, a colon and a blank.
std::string LineNumber(int n) {
  char text[16];
  std::snprintf(text, sizeof text, " %3d: ", n);
  return text;
}

// The text is padded to thirty places, so a stored form shorter than the typed text leaves no old
// characters behind it.
void ShowLine(Console& console, int n, const std::string& line) {
  const ListLineCell cell = NewListLineCell(n);
  foundation::WriteScreenText(console, LineNumber(n), cell.row, cell.column);
  foundation::WriteScreenText(console,
                              line + foundation::Blanks(kLineWidth - static_cast<int>(line.size())),
                              cell.row, cell.column + 6);
}

// The full list: Enter ends it, Esc goes back.
ListEditEnd WaitAtFullList(Console& console) {
  foundation::DisplayPromptCentered(console, "<Esc> or <Enter> key now.");
  for (;;) {
    foundation::ReadKey(console);
    if (console.key.KeyCode == foundation::kKeyEnter) return ListEditEnd::kDone;
    if (console.key.KeyCode == foundation::kKeyEscape) return ListEditEnd::kBack;
    if (console.key.KeyCode != foundation::kKeyCtrlD) console.machine.Beep();
  }
}
}  // namespace

ListLineCell NewListLineCell(int n) {
  const int index = n - 1;
  return {6 + index % 10, 3 + (index / 10) * 38};
}

ListEditEnd EditNewAssociationList(Console& console, const std::string& label, int helpRecord,
                                   std::vector<std::string>& lines) {
  foundation::WriteScreenText(console, label + "s:", 4, 4);
  for (size_t i = 0; i < lines.size(); ++i) ShowLine(console, static_cast<int>(i + 1), lines[i]);
  for (;;) {
    const int n = static_cast<int>(lines.size()) + 1;
    if (n > kNewDiseaseListLines) return WaitAtFullList(console);
    foundation::DisplayPromptCentered(console, Msg(console, kb::kMsgListPrompt));
    const ListLineCell cell = NewListLineCell(n);
    foundation::WriteScreenText(console, LineNumber(n), cell.row, cell.column);
    console.screen.HelpRecord = helpRecord;
    const foundation::FieldResult field =
        foundation::InputField(console, cell.row, cell.column + 6, kLineWidth);
    // The line's number was drawn before the field was read, so both exits blank its six places as
    // well as the thirty of the text.
    if (field.FieldEscaped) {
      foundation::WriteScreenText(console, foundation::Blanks(6 + kLineWidth), cell.row,
                                  cell.column);
      return ListEditEnd::kBack;
    }
    if (field.KeyCode == foundation::kKeyCtrlD) continue;
    if (field.LeadingSpace()) {
      console.machine.Beep();
      continue;
    }
    if (field.FieldEmpty) {
      foundation::WriteScreenText(console, foundation::Blanks(6 + kLineWidth), cell.row,
                                  cell.column);
      return ListEditEnd::kDone;
    }
    // The vector and the screen both take the stored form, so the user sees at once what was kept.
    const std::string line = kb::AssociationLineAsStored(field.FieldText);
    lines.push_back(line);
    ShowLine(console, n, line);
  }
}

}  // namespace zel::kb_editor
