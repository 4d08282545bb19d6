#include "kb_editor_second/main_menu.h"

#include "foundation/configuration_menus.h"
#include "foundation/editor_main_menu.h"
#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"
#include "kb_editor_second/items.h"
#include "knowledge_base/message_files.h"

namespace zel::kb_editor_second {
namespace kb = knowledge_base;
namespace {

constexpr int kStartStatement = 600;

void DrawMainMenu(Kbaux& aux) {
  foundation::Console& console = aux.console;
  console.screen.ScreenTitle = ": Main Menu";
  console.screen.ScreenSubtitle.clear();
  const bool split = console.screen.NoSplit;
  console.screen.NoSplit = true;  // drawn without the divider
  foundation::DrawScreenFrame(console);
  console.screen.NoSplit = split;
  foundation::WriteEditorMenuItems(console);
  foundation::DisplayPromptCentered(console, aux.Msg1(kb::kMsgMenuPrompt));
}

// Starts another program anew (M, N, O); a missing program file is the error handler's.
void StartAnew(Kbaux& aux, foundation::ProgramId program) {
  foundation::Guarded(aux.console, foundation::OrdinaryOperation(kStartStatement),
                      [&] { foundation::StartAnew(aux.console, program); });
}

// Carries out one key; false when the program ends. A program started here replaces this one
// and does not return; only a start given up at the error message comes back, to the menu.
bool Dispatch(Kbaux& aux, char key) {
  foundation::Console& console = aux.console;
  switch (key) {
    case 'C':
      aux.shared.handover.DeletionTitle = aux.Msg1(kb::kMsgDeleting);
      aux.shared.handover.EditMode = aux.Msg1(kb::kMsgDeleting);
      ContinueInKbmgr(aux, key);
      return true;  // only when the start was given up: the menu again
    case 'A':
    case 'B':
    case 'D':
      ContinueInKbmgr(aux, key);
      return true;
    case 'E':
      ChangeAttributeWording(aux);
      return true;
    case 'F':
      ChangeAttributeCost(aux);
      return true;
    case 'G':
      ChangeAttributeClassification(aux);
      return true;
    case 'H':
      DeleteAnAttribute(aux);
      return true;  // Esc at the choice: back to the menu
    case 'I':
      RenameAClassification(aux);
      return true;
    case 'J':
      DeleteAClassification(aux);
      return true;
    case 'K':
      DisplayDiseases(aux);
      return true;
    case 'L':
      DisplayAttributes(aux);
      return true;
    case 'M':
      StartAnew(aux, foundation::ProgramId::kComms);
      return true;
    case 'N':
      StartAnew(aux, foundation::ProgramId::kInfer);
      return true;
    case 'O':
      if (console.config.ProgramDriveNumber < 3) {
        foundation::CheckDiskette(console, "Patient Filer", console.config.ProgramDriveNumber);
        if (console.key.KeyCode == foundation::kKeyEscape) return true;
      }
      StartAnew(aux, foundation::ProgramId::kChart);
      return true;
    case 'P':
      foundation::SetNormalColors(console);
      foundation::ClearScreen(console);
      return false;
    case 'Q':
      ChangeDrgValues(aux);
      return true;
    case 'R':
      foundation::ColorReconfigurationMenu(console, "<Esc>=BU");
      return true;
    default:
      console.machine.Beep();
      return true;
  }
}

}  // namespace

char MainMenu(Kbaux& aux) {
  foundation::Console& console = aux.console;
  console.field.FieldDefault.clear();
  aux.shared.knowledgeBase.WorkingList.clear();
  DrawMainMenu(aux);
  for (;;) {
    console.screen.HelpRecord = 1;
    foundation::ReadKey(console);
    const int code = console.key.KeyCode;
    if (!console.key.ExtendedKey && code == foundation::kKeyCtrlD) {
      foundation::DisplayPromptCentered(console, aux.Msg1(kb::kMsgMenuPrompt));
      continue;
    }
    if (!console.key.ExtendedKey && code >= 'A' && code <= 'R') return static_cast<char>(code);
    console.machine.Beep();
  }
}

int RunKbaux(Kbaux& aux, std::optional<char> first) {
  for (;;) {
    const char key = first ? *first : MainMenu(aux);
    first.reset();
    try {
      if (!Dispatch(aux, key)) return 0;
    } catch (const foundation::ReturnToMainMenu&) {
    }
  }
}

}  // namespace zel::kb_editor_second
