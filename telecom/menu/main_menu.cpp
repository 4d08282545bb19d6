#include "telecom/menu/main_menu.h"

#include "foundation/configuration.h"
#include "foundation/configuration_menus.h"
#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/menu_texts.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"
#include "knowledge_base/message_files.h"
#include "telecom/command_mode/command_mode.h"
#include "telecom/menu/frame.h"
#include "telecom/menu/printer_menu.h"

namespace zel::telecom {

namespace {

constexpr int kLeaveStatement = 300, kPatientFilerStatement = 301;

// Each entry gives row, column, text and a flag that is set for the headings. The letters are
// plain text here: a changed letter needs the matching case in CommsMainMenu. Item D takes two
// rows, the second without a letter.
constexpr foundation::MenuText kMenuTexts[] = {
    {7, 7, "TELECOMMUNICATIONS", true},
    {9, 9, "A)  Command mode", false},
    {10, 9, "B)  Telephone directory", false},
    {11, 9, "C)  Log-on directory", false},
    {14, 7, "FILE MANAGEMENT", true},
    {16, 9, "D)  Retrieve, Edit, Save", false},
    {17, 13, "and Print", false},
    {7, 41, "RECONFIGURATION", true},
    {9, 43, "E)  Communications' parameters", false},
    {10, 43, "F)  Printer", false},
    {11, 43, "G)  Colors", false},
    {14, 41, "EXIT", true},
    {16, 43, "H)  Data Base Management", false},
    {17, 43, "I)  Diagnostics", false},
    {18, 43, "J)  Patient Filer", false},
    {19, 43, "K)  Quit", false},
};

// What the menu's first step leaves behind it: no capture, printing, dial or typed line.
void EndCommandModeLeftovers(Comms& comms) {
  comms.WorkingFileName.clear();
  comms.DocumentFileName.clear();
  comms.LimitAsked = false;
  EndCaptureAndPrinting(comms);
  comms.DialPending = false;
  comms.TypedLine.clear();
}

void DrawMainMenu(Comms& comms) {
  foundation::Console& console = comms.console;
  console.screen.TitlePrefix = console.profile->titlePrefix;
  console.screen.ScreenTitle = ": Main Menu";
  comms.OpenLayout = false;
  DrawCommsFrame(comms);
  foundation::WriteMenuTexts(console, kMenuTexts);
  foundation::DisplayPromptCentered(console, console.messages.set1[knowledge_base::kMsgMenuPrompt]);
}

// H, I, J: the data-base diskette, then the other program anew. A missing program file is
// shown and the menu waits again.
CommsScreen Leave(Comms& comms, foundation::ProgramId program) {
  foundation::Console& console = comms.console;
  foundation::CheckDataBaseDiskette(console);
  // This further check applies to the Patient Filer alone, and just for drive numbers below 3. Esc
  // is looked for in console.key after CheckDiskette returns, so no other key may be read between
  // the two.
  if (program == foundation::ProgramId::kChart && console.config.ProgramDriveNumber < 3) {
    foundation::CheckDiskette(console, "Patient Filer", console.config.ProgramDriveNumber);
    if (console.key.KeyCode == foundation::kKeyEscape) return CommsScreen::kCheckedMainMenu;
  }
  // A failed start must not end comms: the failure is handled under the statement number of the
  // chosen program, and the user is sent back to the menu.
  try {
    foundation::StartAnew(console, program);
  } catch (const platform::SystemError& failure) {
    foundation::HandleFailure(console,
                              foundation::OrdinaryOperation(program == foundation::ProgramId::kChart
                                                                ? kPatientFilerStatement
                                                                : kLeaveStatement),
                              failure.number());
    return CommsScreen::kCheckedMainMenu;
  }
  // Reached when StartAnew returned without throwing; this program now has to finish.
  return CommsScreen::kQuit;
}

}  // namespace

CommsScreen CommsMainMenu(Comms& comms, MenuEntry entry) {
  foundation::Console& console = comms.console;
  // The checks come before the leftovers are ended and before the drawing, so the menu is put on
  // the screen after anything they may have shown. The plain entry leaves AskEditFirst as it was.
  if (entry == MenuEntry::kChecked) {
    comms.AskEditFirst = false;
    foundation::CheckTelecomDiskette(console);
    foundation::CheckFreeSpace(console);
  }
  EndCommandModeLeftovers(comms);
  DrawMainMenu(comms);
  for (;;) {
    console.screen.HelpRecord = 1;
    foundation::ReadKey(console);
    // An extended key becomes 0, which matches no case and beeps; otherwise its code could be
    // mistaken for a letter with the same value.
    const char key = console.key.ExtendedKey ? '\0' : static_cast<char>(console.key.KeyCode);
    switch (key) {
      case 'A':
        return CommsScreen::kCommandMode;
      case 'B':
        return CommsScreen::kTelephoneDirectory;
      case 'C':
        return CommsScreen::kLogonDirectory;
      case 'D':
        return CommsScreen::kFileManagement;
      case 'E':
        return CommsScreen::kParameters;
      case 'F':
        // The printer menu draws its own frame over this one, so returning, rather than looping,
        // brings the main menu back.
        PrinterMenu(comms);
        return CommsScreen::kMainMenu;
      case 'G':
        foundation::ColorReconfigurationMenu(console);
        return CommsScreen::kCheckedMainMenu;
      case 'H':
        return Leave(comms, foundation::ProgramId::kKbmgr);
      case 'I':
        return Leave(comms, foundation::ProgramId::kInfer);
      case 'J':
        return Leave(comms, foundation::ProgramId::kChart);
      case 'K':
        foundation::ClearScreen(console);
        return CommsScreen::kQuit;
      default:
        console.machine.Beep();
        break;
    }
  }
}

}  // namespace zel::telecom
