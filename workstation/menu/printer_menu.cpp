/*
 * Fills a layout with the workstation's texts, help records and frame, then lets the shared
 * printer menu of the foundation do the editing.
 */
#include "foundation/printer_menu.h"

#include "workstation/display/frame.h"
#include "workstation/menu/main_menu.h"

namespace zel::workstation {

namespace {

constexpr int kFirstLabelLine = 66;
constexpr int kPrintWriteStatement = 210;
constexpr int kPrinterHelpRecord = 104;

}  // namespace

void PrinterConfigurationMenu(Workstation& ws) {
  foundation::PrinterMenuLayout layout;
  for (int i = 1; i <= foundation::kPrinterSettingCount; ++i)
    layout.labels[static_cast<size_t>(i - 1)] = ws.Text(kFirstLabelLine + i - 1);
  layout.paperKinds = ws.Text(kFirstLabelLine + foundation::kPrinterSettingCount);
  layout.itemHelpRecord = kPrinterHelpRecord;
  layout.valueHelpRecord = kPrinterHelpRecord;
  layout.writeStatement = kPrintWriteStatement;
  layout.drawFrame = [&] { DrawWorkstationFrame(ws, ": Printer Configuration Menu", kMenuFrame); };
  if (foundation::PrinterConfigurationMenu(ws.console, ws.data.PrinterSettings, layout)) {
    ws.Research.print.PrintStarted = false;  // the next print shows the printer check again
  }
}

}  // namespace zel::workstation
