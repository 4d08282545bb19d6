/*
 * Runs the change menu for one disease and, after Esc, for each further disease the user selects.
 * RunChangeMenu passes a key to its item, reads the tables again and either shows the menu once
 * more or reports how it ended; ChangeFrom turns that end into the caller's next step. When an
 * item leaves the program, the disease number in the shared state lets ContinueChangeAfterComments
 * finish the comments and reopen the same menu.
 */
#include "kb_editor/change_disease/change_disease.h"

#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/menu_texts.h"
#include "foundation/screen.h"
#include "kb_editor/change_disease/change_items.h"
#include "kb_editor/comments/change_comments.h"
#include "kb_editor/selection/selection.h"
#include "knowledge_base/disease_records.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;
using foundation::Console;

namespace {
constexpr int kMenuStatement = 700;

// Only the text on the screen: the letters take effect through the switch in RunChangeMenu, so a
// new item needs both. Rows 13 and 16 continue the item above them.
constexpr foundation::MenuText kChangeMenu[] = {
    {6, 7, "ATTRIBUTES", true},
    {8, 9, "A)  ADD more attributes", false},
    {10, 9, "B)  DELETE attributes", false},
    {12, 9, "C)  SUBSTITUTE or CHANGE", false},
    {13, 13, "an attribute", false},
    {6, 41, "ASSOCIATIONS", true},
    {8, 43, "D)  Change NAME", false},
    {9, 43, "E)  Change PREVALENCE", false},
    {10, 43, "F)  Change ICD-9-CM Code", false},
    {11, 43, "G)  Change DRG Classification", false},
    {12, 43, "H)  Change COMMENTS", false},
    {14, 43, "I)  Change PREDISPOSING Conditions", false},
    {15, 43, "J)  Change SIMILARLY PRESENTING", false},
    {16, 54, "diseases", false},
    {17, 43, "K)  Change COMPLICATIONS", false},
};

void DrawChangeMenu(KbEditor& ed) {
  Console& console = ed.console;
  foundation::SetNormalColors(console);
  // The flag belongs to the shared console, so its former value is put back as soon as this frame
  // is drawn.
  const bool noSplit = console.screen.NoSplit;
  console.screen.NoSplit = true;  // the change menu has no divider
  foundation::DrawScreenFrame(console, ": " + ed.Msg1(kb::kMsgChanging),
                              ed.shared.disease.CurrentDiseaseName);
  console.screen.NoSplit = noSplit;
  foundation::WriteMenuTexts(console, kChangeMenu);
  foundation::DisplayPromptCentered(
      console, ed.Msg1(kb::kMsgBackUpHint) + "          " + ed.Msg1(kb::kMsgMenuPrompt));
}

enum class MenuEnd { kSelectAgain, kMainMenu, kLeft };

// The menu of one disease until Esc (back to the selection), an item that ends in the main
// menu, or the hand-over of its comments.
MenuEnd RunChangeMenu(KbEditor& ed, int d) {
  Console& console = ed.console;
  // Stored before any item runs, because ContinueChangeAfterComments takes the disease from here.
  ed.shared.disease.CurrentDisease = d;
  foundation::Guarded(console, foundation::OrdinaryOperation(kMenuStatement), [&] {
    ed.shared.disease.CurrentDiseaseName = kb::ReadDiseaseName(ed.Kb(), d);
  });
  for (;;) {
    // The add and substitute items set this text and do not clear it themselves.
    ed.shared.handover.EditMode.clear();
    DrawChangeMenu(ed);
    console.screen.HelpRecord = 116;
    foundation::ReadKey(console);
    ItemEnd end = ItemEnd::kChangeMenu;
    // An extended key is turned into 0 and so beeps, even where its code equals that of a menu
    // letter.
    switch (console.key.ExtendedKey ? 0 : console.key.KeyCode) {
      case 'A':
        end = AddAttributesItem(ed, d);
        break;
      case 'B':
        end = DeleteAttributesItem(ed, d);
        break;
      case 'C':
        end = SubstituteAttributeItem(ed, d);
        break;
      case 'D':
        end = ChangeNameItem(ed, d);
        break;
      case 'E':
        end = ChangePrevalenceItem(ed, d);
        break;
      case 'F':
        end = ChangeIcdItem(ed, d);
        break;
      case 'G':
        end = ChangeDrgItem(ed, d);
        break;
      case 'H':
        end = ChangeCommentsItem(ed, d);
        break;
      case 'I':
      case 'J':
      case 'K':
        end = ChangeAssociationItem(ed, d, console.key.KeyCode - 'I');
        break;
      case foundation::kKeyEscape:
        return MenuEnd::kSelectAgain;
      case foundation::kKeyCtrlD:
        continue;
      default:
        console.machine.Beep();
        continue;
    }
    // Returned before the tables are read, as the disease is not worked on further in this run. An
    // item that ends in the main menu does get fresh tables first.
    if (end == ItemEnd::kLeft) return MenuEnd::kLeft;
    // Every item may have written: the tables follow the files.
    foundation::Guarded(console, foundation::OrdinaryOperation(kMenuStatement),
                        [&] { ReadTables(ed); });
    if (end == ItemEnd::kMainMenu) return MenuEnd::kMainMenu;
  }
}

Next ChangeFrom(KbEditor& ed, int d) {
  for (;;) {
    switch (RunChangeMenu(ed, d)) {
      case MenuEnd::kLeft:
        return Next::kQuit;
      case MenuEnd::kMainMenu:
        return Next::kChanged;
      case MenuEnd::kSelectAgain:
        break;
    }
    // Esc at the menu leads here. Choosing no disease ends the change, any other choice opens the
    // menu for that one.
    const std::optional<int> next = SelectDisease(ed);
    if (!next) return Next::kChanged;
    d = *next;
  }
}
}  // namespace

Next ChangeDisease(KbEditor& ed, int disease) {
  return ChangeFrom(ed, disease);
}

Next ContinueChangeAfterComments(KbEditor& ed) {
  const int d = ed.shared.disease.CurrentDisease;
  // The number comes from the shared state and is used to read records, so one outside 1 to
  // DiseaseCount, such as 0, goes to the main menu instead.
  if (d < 1 || d > ed.counts.DiseaseCount) return Next::kMainMenu;
  if (!FinishChangedComments(ed, d)) return Next::kQuit;  // back in the editor
  return ChangeFrom(ed, d);
}

}  // namespace zel::kb_editor
