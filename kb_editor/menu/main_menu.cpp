/*
 * Shows the main menu and turns a key into an action, whose Next value goes back to the caller.
 * Some items run here as plain calls, others pass the key, the shared record and the lock to
 * kbaux, and a third group starts a separate program without the record. If such a start fails,
 * the message is shown and the result is kMainMenu. The working state is cleared on entry, so a
 * function's results must be saved before it returns.
 */
#include "kb_editor/menu/main_menu.h"

#include "foundation/configuration_menus.h"
#include "foundation/editor_main_menu.h"
#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"
#include "kb_editor/attributes/attributes.h"
#include "kb_editor/change_disease/change_disease.h"
#include "kb_editor/create_disease/create_disease.h"
#include "kb_editor/delete_disease/delete_disease.h"

namespace zel::kb_editor {

namespace {

constexpr int kLeaveStatement = 200;

// Before the menu shows, nothing of the last function's work is left over.
void ResetWorkingState(KbEditor& ed) {
  ed.shared.disease = foundation::DiseaseWork{};
  ed.shared.handover.EditMode.clear();
  ed.shared.handover.ReturnFromEditor = false;
  ed.shared.handover.EditorAborted = false;
  ed.shared.editing.CommentLines.clear();
  ed.console.screen.ScreenSubtitle.clear();
}

// A program file that could not be started: the message, then the menu's key wait.
Next NotStarted(KbEditor& ed, const platform::SystemError& failure) {
  // HandleFailure may return or throw ReturnToMainMenu. The exception ends here, since both ways
  // lead to the same result.
  try {
    foundation::HandleFailure(ed.console, foundation::OrdinaryOperation(kLeaveStatement),
                              failure.number(), failure.what());
  } catch (const foundation::ReturnToMainMenu&) {
  }
  return Next::kMainMenu;
}

}  // namespace

void DrawMainMenu(KbEditor& ed) {
  foundation::Console& console = ed.console;
  // Set before anything is drawn, so that colors left by the last function do not carry over into
  // the menu.
  foundation::SetNormalColors(console);
  foundation::DrawScreenFrame(console, ": Main Menu");
  foundation::WriteEditorMenuItems(console);
  foundation::DisplayPromptCentered(console, ed.Msg1(knowledge_base::kMsgMenuPrompt));
}

Next ContinueInKbaux(KbEditor& ed, char key) {
  foundation::Console& console = ed.console;
  // ContinueIn has no parameter for the key, so it is stored in the console, as code and as text,
  // before the call.
  console.key.KeyCode = key;
  console.key.KeyText = std::string(1, key);
  try {
    // The lock is optional: its descriptor is asked for only when one is held, otherwise nullopt
    // is passed.
    foundation::ContinueIn(
        console, ed.shared, foundation::ProgramId::kKbaux,
        ed.lock ? std::optional<int>(ed.lock->DescriptorToPassOn()) : std::nullopt);
  } catch (const platform::SystemError& failure) {
    return NotStarted(ed, failure);
  }
  return Next::kQuit;
}

Next StartProgramAnew(KbEditor& ed, foundation::ProgramId program) {
  foundation::Console& console = ed.console;
  // Only kChart asks for a diskette, and only with a program drive number below 3: with 2 the
  // check runs, with 3 the start follows at once.
  if (program == foundation::ProgramId::kChart && console.config.ProgramDriveNumber < 3) {
    // The patient filer's diskette in the program drive; Esc there goes back to the menu.
    foundation::CheckDiskette(console, "Patient Filer", console.config.ProgramDriveNumber);
    // The outcome of the check is taken from the last key left in the console, not from a return
    // value.
    if (console.key.KeyCode == foundation::kKeyEscape) return Next::kMainMenu;
  }
  try {
    foundation::StartAnew(console, program);
  } catch (const platform::SystemError& failure) {
    return NotStarted(ed, failure);
  }
  return Next::kQuit;
}

Next MainMenu(KbEditor& ed) {
  foundation::Console& console = ed.console;
  ResetWorkingState(ed);
  DrawMainMenu(ed);
  for (;;) {
    console.screen.HelpRecord = 1;
    foundation::ReadKey(console);
    // An extended key becomes '\0', which has no case below, so it beeps even if its code equals
    // that of a menu letter.
    const char key = console.key.ExtendedKey ? '\0' : static_cast<char>(console.key.KeyCode);
    switch (key) {
      case 'A':
        return CreateDisease(ed);
      case 'B':
        return ChangeDiseaseItem(ed);
      case 'C':
        return DeleteDiseaseItem(ed);
      case 'D':
        return CreateAttributeItem(ed);
      // These keys share one call because the key itself tells kbaux which item to carry out.
      case 'E':
      case 'F':
      case 'G':
      case 'H':
      case 'I':
      case 'J':
      case 'K':
      case 'L':
      case 'Q':
      case 'R':
        return ContinueInKbaux(ed, key);
      case 'M':
        return StartProgramAnew(ed, foundation::ProgramId::kComms);
      case 'N':
        return StartProgramAnew(ed, foundation::ProgramId::kInfer);
      case 'O':
        return StartProgramAnew(ed, foundation::ProgramId::kChart);
      case 'P':
        foundation::ClearScreen(console);
        return Next::kQuit;
      case foundation::kKeyCtrlD:
        // The directory display (or the document closed) has drawn over the menu.
        DrawMainMenu(ed);
        // Only the drawing is repeated: the working state was cleared on entry and no item has run
        // since.
        continue;
      default:
        console.machine.Beep();
    }
  }
}

}  // namespace zel::kb_editor
