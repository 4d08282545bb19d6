/*
 * Runs a loop of two questions over one shared list of settings. Each turn redraws the list, asks
 * for an item number, then asks for the new value in the place where the old one stood. An
 * accepted value goes into the caller's vector and the complete file is written before the next
 * turn. A refused or abandoned entry goes back to the top, where the redraw restores the old
 * value.
 */
#include "foundation/printer_menu.h"

#include <algorithm>
#include <cmath>

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/screen.h"

namespace zel::foundation {

namespace {

// Setting i stands on row 3 + i, its value directly after the label, so item 1 is on row 4 and
// item 13 on row 16. PrinterConfigurationMenu computes the same position for its input field;
// change both together.
void DrawPrinterMenu(Console& console, const std::vector<std::string>& settings,
                     const PrinterMenuLayout& layout) {
  layout.drawFrame();
  for (int i = 1; i <= kPrinterSettingCount; ++i) {
    const std::string& label = layout.labels[static_cast<size_t>(i - 1)];
    WriteScreenText(console, label, 3 + i, 3);
    SetBrightColors(console);
    WriteScreenText(console, settings[static_cast<size_t>(i - 1)], 3 + i,
                    3 + static_cast<int>(label.size()));
    SetNormalColors(console);
  }
  WriteScreenText(console, layout.paperKinds, 18, 7);
}

FieldResult Ask(Console& console, int row, int column, int length, double bound, int help) {
  // The record is not put back afterwards, so each question has to name its own.
  console.screen.HelpRecord = help;
  return InputField(console, row, column, length, bound);
}

// A typed item number 1-13, rounded; nothing otherwise.
std::optional<int> Item(double value) {
  // NaN would pass both range comparisons below and reach the cast to int, which is undefined for
  // it.
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::round(value);
  if (rounded < 1 || rounded > kPrinterSettingCount) return std::nullopt;
  return static_cast<int>(rounded);
}

void Write(Console& console, const std::vector<std::string>& settings,
           const PrinterMenuLayout& layout) {
  const Configuration& config = console.config;
  const std::string name = PrintSettingsFileName(config.ProgramDrive, config.DataBaseName);
  Guarded(console, DiskWriteOperation(layout.writeStatement, name, {PrinterSettingsLine(settings)}),
          [&] { WritePrinterSettings(console.machine.drives(), name, settings); });
}

}  // namespace

bool PrinterConfigurationMenu(Console& console, std::vector<std::string>& settings,
                              const PrinterMenuLayout& layout) {
  // Gives every label a value to index, a short list being filled up with empty strings.
  settings.resize(kPrinterSettingCount);
  bool changed = false;
  for (;;) {
    DrawPrinterMenu(console, settings, layout);
    DisplayPromptCentered(console, "Enter number of desired change:");
    const FieldResult change = Ask(console, 23, 76, 2, kPrinterSettingCount, layout.itemHelpRecord);
    if (change.FieldEscaped || change.FieldEmpty) return changed;
    const auto choice = Item(change.FieldValue);
    if (!choice || change.LeadingSpace()) {
      console.machine.Beep();
      continue;
    }
    DisplayPromptCentered(console, "Please enter NEW value.");
    const int row = 3 + *choice;
    const int column = 3 + static_cast<int>(layout.labels[static_cast<size_t>(*choice - 1)].size());
    // Blanks the old value up to column 78 and spares the frame at 79: a 14-character label gives
    // column 17 and 62 blanks.
    WriteScreenText(console, Blanks(79 - column), row, column);
    const FieldResult newValue =
        Ask(console, row, column, std::max(1, 78 - column), 0, layout.valueHelpRecord);
    if (newValue.FieldEscaped) continue;
    if (newValue.FieldEmpty || newValue.LeadingSpace()) continue;
    // "''" stands for the null string.
    const std::string value = newValue.FieldText == "''" ? std::string() : newValue.FieldText;
    // Settings that would break the page arithmetic or name no byte are refused.
    if (!IsAcceptableSetting(*choice, value)) {
      console.machine.Beep();
      continue;
    }
    settings[static_cast<size_t>(*choice - 1)] = value;
    Write(console, settings, layout);
    changed = true;
  }
}

}  // namespace zel::foundation
