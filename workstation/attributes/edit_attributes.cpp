/*
 * Shows the entered attributes page by page and lets the user delete one of them or all.
 * EditAttributes runs the key loop and hands D to DeleteEntries, whose DeleteEnd result decides
 * whether that loop goes on or the main menu returns. Both work on ws.ShownList, a copy of the
 * entered list, and on ws.ListPosition, the number of the last item displayed. The copy must
 * therefore be taken again after a deletion, or the numbers on screen no longer match the
 * positions in the analysis state.
 */
#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "knowledge_base/arrays.h"
#include "workstation/attributes/attribute_screens.h"
#include "workstation/display/fields.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"

namespace zel::workstation {

namespace {

enum class DeleteEnd { kEditor, kMainMenu };

void ShowEditorPage(Workstation& ws) {
  DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
  ws.ShownList = ws.analysis.EnteredAttributes();
  ShowNumberedList(ws);
}

// Looking at three characters covers the whole entry, because DeleteEntries asks for a field of
// length 3.
bool HoldsLetter(const Workstation& ws, const std::string& typed) {
  const std::string& alphabet = ws.Text(line::kNameLetters);
  for (size_t i = 0; i < typed.size() && i < 3; ++i)
    if (knowledge_base::KeyCharCode(typed[i], alphabet) > 10) return true;
  return false;
}

// The shown copy and the page position are reset together with the analysis state, so neither
// refers to entries that are gone.
void ClearAll(Workstation& ws) {
  ws.analysis.ClearEnteredAttributes();
  ws.ShownList.clear();
  ws.ListPosition = 0;
}

DeleteEnd DeleteEntries(Workstation& ws) {
  foundation::Console& console = ws.console;
  for (;;) {
    foundation::DisplayPromptCentered(
        console, ws.Text(line::kHelpLegend) + "       A=Delete all        Enter number to delete:");
    const int count = ws.analysis.EnteredCount();
    const foundation::FieldResult field = AskField(ws, 23, 72, 3, count, 22);
    if (field.FieldEscaped) return DeleteEnd::kEditor;
    if (field.LeadingSpace() || field.FieldEmpty) {
      Beep(ws);
      continue;
    }
    const std::string typed = field.FieldText;
    if (typed == "a" || typed == "A") {
      ClearAll(ws);
      return DeleteEnd::kMainMenu;
    }
    // A longer entry in which HoldsLetter finds a letter is refused whatever its numeric value; a
    // single character goes straight to the range check.
    const auto k = typed.size() > 1 && HoldsLetter(ws, typed)
                       ? std::nullopt
                       : PositionInRange(field.FieldValue, count);
    if (!k) {
      Beep(ws);
      continue;
    }
    // Without the only entry there is no page left to show, so this takes the same way out as A.
    if (count == 1) {
      ClearAll(ws);
      return DeleteEnd::kMainMenu;
    }
    ws.analysis.DeleteEnteredAttribute(*k);
    // The page being looked at is shown again from its first item.
    ws.ListPosition = ws.ListPosition > 0 ? (ws.ListPosition - 1) / 36 * 36 : 0;
    // Subtracting 1 keeps a full page on itself: position 36 gives 0, while 40 gives 36 and the
    // page starts at item 37. If the deletion emptied the last page, ShowNumberedList starts again
    // at item 1.
    ShowEditorPage(ws);
    return DeleteEnd::kEditor;
  }
}

}  // namespace

Next EditAttributes(Workstation& ws) {
  foundation::Console& console = ws.console;
  ws.ListPosition = 0;
  ws.NumberMode = false;
  ws.ScreenTitle = ": Attribute Editor";
  DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
  if (ws.analysis.EnteredCount() == 0) {
    foundation::WriteScreenText(console, "No attributes to edit, " + console.config.PromptContinue,
                                12, 15);
    console.screen.HelpRecord = 138;
    foundation::WaitEnterOrEsc(console);
    return Next::kMainMenu;
  }
  ws.ShownList = ws.analysis.EnteredAttributes();
  ShowNumberedList(ws);
  for (;;) {
    foundation::DisplayPromptAtColumn(console,
                                      ws.Text(line::kHelpLegend) + "    " +
                                          ws.Text(line::kEnterLegend) + "=Main menu      " +
                                          ws.Text(line::kNextPageLegend) + "      D)elete ",
                                      3);
    console.screen.HelpRecord = 18;
    foundation::ReadKey(console);
    // Extended keys become 0, so one whose code happens to equal that of 'D' or of Space is not
    // taken for it.
    const int code = console.key.ExtendedKey ? 0 : console.key.KeyCode;
    if (code == foundation::kKeyEscape || code == foundation::kKeyEnter) return Next::kMainMenu;
    if (code == foundation::kKeySpace) {
      ShowEditorPage(ws);
    } else if (code == 'D') {
      if (DeleteEntries(ws) == DeleteEnd::kMainMenu) return Next::kMainMenu;
    } else {
      Beep(ws);
    }
  }
}

}  // namespace zel::workstation
