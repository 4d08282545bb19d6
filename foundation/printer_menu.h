#pragma once
// The printer configuration menu of the diagnostic workstation and the telecommunications
// program: the thirteen settings of "print.", one changed at a time and the file rewritten
// after each change. Each program gives its labels, frame and help records.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/console.h"
#include "foundation/printer_settings.h"

namespace zel::foundation {

struct PrinterMenuLayout {
  std::array<std::string, kPrinterSettingCount> labels;  // "1)  Printer: " ...
  std::string paperKinds;  // below the settings: "1)  Pinfeed    2)  Single-sheet"
  int itemHelpRecord = 1;
  int valueHelpRecord = 1;
  int writeStatement = 0;           // for the error handler's general message
  std::function<void()> drawFrame;  // clears the screen, draws the program's frame and title
};

// Shows the settings, changes one at a time (a value the reports cannot use beeps; "''" is
// the empty value) and rewrites "print." + DataBaseName after each change, until Esc or an
// empty Enter. Returns true when a setting was changed.
bool PrinterConfigurationMenu(Console& console, std::vector<std::string>& settings,
                              const PrinterMenuLayout& layout);

}  // namespace zel::foundation
