/*
 * Runs the shared printer menu on the settings of comms, supplying the labels, help records,
 * statement number and frame it is to use. The frame is handed over as a callback, so the shared
 * menu can draw it without knowing the layouts of comms.
 */
#include "telecom/menu/printer_menu.h"

#include "foundation/printer_menu.h"
#include "telecom/menu/frame.h"

namespace zel::telecom {

namespace {

constexpr int kPrintWriteStatement = 310;
constexpr int kItemHelpRecord = 198, kValueHelpRecord = 213;

}  // namespace

void PrinterMenu(Comms& comms) {
  foundation::PrinterMenuLayout layout{
      .labels = {"1)  Printer: ", "2)  Character pitch (characters/inch): ",
                 "3)  Height of a single-spaced line (lines/inch): ", "4)  Paper width (inches): ",
                 "5)  Paper height (inches): ", "6)  Initialization string: ", "7)  Reset string: ",
                 "8)  Boldface-on string: ", "9)  Boldface-off string: ",
                 "10)  Kind of paper used: ", "11)  Skip over perforation string: ",
                 "12)  Use <Ctrl>-L for Form Feed ? ",
                 "13)  Issue automatic form feed after each report ? "},
      .paperKinds = "1)  Pinfeed    2)  Single-sheet",
      .itemHelpRecord = kItemHelpRecord,
      .valueHelpRecord = kValueHelpRecord,
      .writeStatement = kPrintWriteStatement,
      .drawFrame =
          [&] {
            // Only the second half of the title is set; TitlePrefix still holds what the main menu
            // put there. OpenLayout must be false before DrawCommsFrame, which reads it to choose
            // the side lines.
            comms.console.screen.ScreenTitle = ": Printer Configuration Menu";
            comms.OpenLayout = false;
            DrawCommsFrame(comms);
          },
  };
  // A false result leaves PrintLine alone, so the position on the page is kept.
  if (foundation::PrinterConfigurationMenu(comms.console, comms.PrinterSettings, layout)) {
    comms.PrintLine = 6;  // the next print starts a page of the new settings
  }
}

}  // namespace zel::telecom
