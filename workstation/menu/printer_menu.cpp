#include <algorithm>

#include "foundation/errors.h"
#include "foundation/screen.h"
#include "platform/files.h"
#include "workstation/display/fields.h"
#include "workstation/display/frame.h"
#include "workstation/menu/main_menu.h"
#include "workstation/reports/print_settings.h"

namespace zel::workstation {

namespace {

constexpr int kSettingCount = 13;
constexpr int kFirstLabelLine = 66;
constexpr int kPrintWriteStatement = 210;

void DrawPrinterMenu(Workstation& ws) {
  DrawWorkstationFrame(ws, ": Printer Configuration Menu", kMenuFrame);
  for (int i = 1; i <= kSettingCount; ++i) {
    const std::string& label = ws.Text(kFirstLabelLine + i - 1);
    foundation::WriteScreenText(ws.console, label, 3 + i, 3);
    foundation::SetBrightColors(ws.console);
    foundation::WriteScreenText(ws.console, ws.data.PrinterSettings[i - 1], 3 + i,
                                3 + static_cast<int>(label.size()));
    foundation::SetNormalColors(ws.console);
  }
  foundation::WriteScreenText(ws.console, ws.Text(kFirstLabelLine + kSettingCount), 18, 7);
}

void WritePrinterSettings(Workstation& ws) {
  const auto& config = ws.console.config;
  const std::string name = config.ProgramDrive + "print." + config.DataBaseName;
  std::string line;
  for (int i = 0; i < kSettingCount; ++i) line += (i ? "," : "") + ws.data.PrinterSettings[i];
  foundation::Guarded(ws.console,
                      foundation::DiskWriteOperation(kPrintWriteStatement, name, {line}), [&] {
                        platform::TextOutput out(ws.console.machine.drives(), name);
                        out.WriteLine(line);
                        out.Close();
                      });
}

}  // namespace

void PrinterConfigurationMenu(Workstation& ws) {
  ws.data.PrinterSettings.resize(kSettingCount);
  for (;;) {
    DrawPrinterMenu(ws);
    foundation::DisplayPromptCentered(ws.console, "Enter number of desired change:");
    const foundation::FieldResult change = AskField(ws, 23, 76, 2, kSettingCount, 104);
    if (change.FieldEscaped || change.FieldEmpty) return;
    const auto choice = PositionInRange(change.FieldValue, kSettingCount);
    if (!choice || change.LeadingSpace()) {
      Beep(ws);
      continue;
    }
    foundation::DisplayPromptCentered(ws.console, "Please enter NEW value.");
    const int row = 3 + *choice;
    const int column = 3 + static_cast<int>(ws.Text(kFirstLabelLine + *choice - 1).size());
    foundation::WriteScreenText(ws.console, foundation::Blanks(79 - column), row, column);
    const foundation::FieldResult newValue =
        AskField(ws, row, column, std::max(1, 78 - column), 0, 104);
    if (newValue.FieldEscaped) continue;
    if (newValue.FieldEmpty || newValue.LeadingSpace()) continue;
    // "''" stands for the null string.
    const std::string typed = newValue.FieldText;
    const std::string value = typed == "''" ? std::string() : typed;
    // Settings that would break the page arithmetic or name no byte are refused.
    if (!reports::IsAcceptableSetting(*choice, value)) {
      Beep(ws);
      continue;
    }
    ws.data.PrinterSettings[*choice - 1] = value;
    WritePrinterSettings(ws);
    ws.Research.print.PrintStarted = false;  // the next print shows the printer check again
  }
}

}  // namespace zel::workstation
