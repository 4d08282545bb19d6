/*
 * Shows the ten communications settings and changes them in comms.CommSettings as the user picks
 * them by number. One table drives the drawing, the fields and the storing, while the item number
 * also selects the check in IsAcceptableParameter. CommParametersMenu loops over choices:
 * ChangeItem updates memory and screen at once, and the file and the port follow when the user
 * ends with an empty choice. Leaving with Esc skips both, so the open port goes on with the
 * settings it was opened with.
 */
#include "telecom/parameters/parameters_menu.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "knowledge_base/telecom_files.h"
#include "telecom/failures.h"
#include "telecom/menu/frame.h"
#include "telecom/start/modem_port.h"

namespace zel::telecom {

namespace {

constexpr int kWriteStatement = 500;
constexpr int kItemCount = 10;
constexpr int kItemHelpRecord = 188, kValueHelpRecord = 196;
constexpr const char* kEnterLegend = "<Enter>";

struct Item {
  const char* label;
  int row;
  int column;  // of the label; the field follows it
  int width;
  // A pointer to the member, so the same table entry can read the setting for display and write
  // the new value.
  std::string knowledge_base::CommSettings::*value;
};
using S = knowledge_base::CommSettings;
// The order is fixed: item n stands at index n - 1, and the numbers 2 to 5 and 7 are also tested
// by value in the checks and in ChangeItem. Item 10 starts one column further left so that its
// closing bracket lines up with the others.
const std::array<Item, kItemCount> kItems = {{
    {"1)  Communications port: ", 7, 10, 5, &S::port},
    {"2)  Baud rate: ", 8, 10, 4, &S::baud},
    {"3)  Parity: ", 9, 10, 1, &S::parity},
    {"4)  Data bits: ", 10, 10, 1, &S::dataBits},
    {"5)  Stop bits: ", 11, 10, 1, &S::stopBits},
    {"6)  Line signal options: ", 12, 10, 29, &S::lineOptions},
    {"7)  Modem initialization: ", 16, 10, 29, &S::modemInit},
    {"8)  Phone type (TOUCH=1, DIAL=2): ", 17, 10, 1, &S::phoneType},
    {"9)  Duplex mode (FULL=1, HALF=2): ", 18, 10, 1, &S::duplex},
    {"10)  Escape code: ", 19, 9, 1, &S::escapeCode},
}};

// For item 2 the label has 15 characters and starts at column 10, so its field begins at column
// 25.
int FieldColumn(const Item& item) {
  return item.column + static_cast<int>(std::string(item.label).size());
}

void WriteBright(foundation::Console& console, const std::string& text, int row, int column) {
  const int normal = console.screen.TextAttribute;
  foundation::SetBrightColors(console);
  foundation::WriteScreenText(console, text, row, column);
  console.screen.TextAttribute = normal;
}

// The modem's eight configuration switches as the program expects them set.
void DrawSwitches(foundation::Console& console) {
  using foundation::Repeated;
  foundation::WriteScreenText(console, "Switch settings on Smartmodem", 5, 45);
  foundation::WriteScreenText(console, " U U D D D U U D ", 7, 51);
  // The box is 17 columns wide, 51 to 67: a corner, seven pairs of line and divider, a last line
  // and a corner. The eight cells therefore fall on the even columns 52 to 66, with dividers on
  // the odd ones.
  std::string top = Repeated(218, 1), bottom = Repeated(192, 1);
  for (int i = 0; i < 7; ++i) {
    top += Repeated(196, 1) + Repeated(194, 1);
    bottom += Repeated(196, 1) + Repeated(193, 1);
  }
  foundation::WriteScreenText(console, top + Repeated(196, 1) + Repeated(191, 1), 8, 51);
  foundation::WriteScreenText(console, bottom + Repeated(196, 1) + Repeated(217, 1), 10, 51);
  // Has to agree with the U and D letters written above the box. Up is drawn as an upper half
  // block (223), down as a lower one (220).
  constexpr bool kUp[8] = {true, true, false, false, false, true, true, false};
  for (int i = 0; i < 8; ++i) {
    foundation::WriteScreenText(console, Repeated(179, 1), 9, 51 + 2 * i);
    WriteBright(console, Repeated(kUp[i] ? 223 : 220, 1), 9, 52 + 2 * i);
    foundation::WriteScreenText(console, " " + std::to_string(i + 1), 11, 51 + 2 * i);
  }
  foundation::WriteScreenText(console, Repeated(179, 1), 9, 67);
}

void DrawMenu(Comms& comms) {
  foundation::Console& console = comms.console;
  console.screen.ScreenTitle = ": Communications' Parameters Reconfiguration Menu";
  comms.OpenLayout = false;
  DrawCommsFrame(comms);
  const int normal = console.screen.TextAttribute;
  foundation::SetReverseColors(console);
  foundation::WriteScreenText(console, "OPEN COM...", 5, 7);
  foundation::WriteScreenText(console, "MODEM", 14, 7);
  console.screen.TextAttribute = normal;
  for (const Item& item : kItems) {
    foundation::WriteScreenText(console, item.label + comms.CommSettings.*item.value, item.row,
                                item.column);
  }
  DrawSwitches(console);
}

foundation::FieldResult Ask(Comms& comms, int row, int column, int length, double bound,
                            int helpRecord) {
  // Set before the field is read, so that the help record fits the question while the user is
  // typing.
  comms.console.screen.HelpRecord = helpRecord;
  return foundation::InputField(
      comms.console,
      {.FieldRow = row, .FieldColumn = column, .FieldLength = length, .FieldUpperBound = bound});
}

// Asks the new value of `item` until it passes its check; false after Esc.
bool ChangeItem(Comms& comms, int number) {
  foundation::Console& console = comms.console;
  // The number must be 1 to kItemCount, which the caller has checked; the array is indexed without
  // a further test.
  const Item& item = kItems[static_cast<size_t>(number - 1)];
  for (;;) {
    foundation::DisplayPromptAtColumn(
        console, std::string(kEnterLegend) + "='' (Null string)   NEW value.", 4);
    const foundation::FieldResult answer =
        Ask(comms, item.row, FieldColumn(item), item.width, 0, kValueHelpRecord);
    // Nothing has been stored yet, so the setting keeps its old value, and false makes the caller
    // redraw the menu.
    if (answer.FieldEscaped) return false;
    if (answer.LeadingSpace()) {
      console.machine.Beep();
      continue;
    }
    // An empty field is a real answer here: it stores an empty string, which passes the check for
    // every item.
    std::string value = answer.FieldEmpty ? std::string() : answer.FieldText;
    if (!IsAcceptableParameter(number, value)) {
      console.machine.Beep();
      continue;
    }
    // Modem initialization is stored in capitals. The character goes to toupper as unsigned,
    // because a negative value would be undefined there.
    if (number == 7) {
      std::transform(value.begin(), value.end(), value.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    comms.CommSettings.*item.value = value;
    // The whole width is blanked first, since a shorter value could leave old digits behind: 75
    // written over 9600 would read 7500.
    foundation::WriteScreenText(console, foundation::Blanks(item.width), item.row,
                                FieldColumn(item));
    foundation::WriteScreenText(console, value, item.row, FieldColumn(item));
    return true;
  }
}

}  // namespace

bool IsAcceptableParameter(int item, const std::string& value) {
  if (value.empty()) return true;
  switch (item) {
    case 2:
      for (const char* rate :
           {"75", "110", "150", "300", "600", "1200", "1800", "2400", "4800", "9600"}) {
        if (value == rate) return true;
      }
      return false;
    case 3:
      // The string serves as a set of five letters, not as a word. The size test keeps out longer
      // text that begins with one of them, and small letters fail.
      return value.size() == 1 && std::string("SOMEN").find(value[0]) != std::string::npos;
    case 4:
      return value.size() == 1 && value[0] >= '4' && value[0] <= '8';
    case 5:
      return value == "1" || value == "2";
    // Item 1 and items 6 to 10 have no rule of their own, so whatever the field delivers is
    // accepted.
    default:
      return true;
  }
}

CommsScreen CommParametersMenu(Comms& comms) {
  foundation::Console& console = comms.console;
  for (;;) {
    DrawMenu(comms);
    // Inside the outer loop, so capitals are switched on again after each redraw; the parity check
    // depends on capitals.
    console.machine.SetCapsLock(true);
    for (bool redraw = false; !redraw;) {
      foundation::DisplayPromptAtColumn(
          console, std::string(kEnterLegend) + "=End         Press number of desired change:", 4);
      // Two characters are needed for item 10; they take columns 76 and 77, inside the right side
      // line at 79.
      const foundation::FieldResult choice = Ask(comms, 23, 76, 2, kItemCount, kItemHelpRecord);
      if (choice.FieldEscaped) return CommsScreen::kMainMenu;
      if (choice.FieldEmpty) {
        const std::string name = comms.Kb().FileName(knowledge_base::files::kComSettings);
        // The result is not used: even when the write is given up, the port is reopened with the
        // settings in memory.
        CommsGuarded(comms, {.StatementNumber = kWriteStatement, .FileName = name},
                     [&] { knowledge_base::WriteCommSettings(comms.Kb(), comms.CommSettings); });
        OpenModemPort(comms);
        return CommsScreen::kMainMenu;
      }
      const auto number = choice.Integer();
      // The test for a missing number stands before the two comparisons, which read its value.
      if (choice.LeadingSpace() || !number || *number < 1 || *number > kItemCount) {
        console.machine.Beep();
        continue;
      }
      // After a change the new value is already on the screen and the next choice can be asked;
      // after Esc the full redraw restores the old value in its field.
      redraw = !ChangeItem(comms, *number);
    }
  }
}

}  // namespace zel::telecom
