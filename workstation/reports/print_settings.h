#pragma once
// What the reports compute from the thirteen printer settings of "print.".
#include <array>
#include <optional>
#include <string>

#include "foundation/printer_settings.h"

namespace zel::workstation::reports {

// The settings, the file and the menu's check are the foundation's (shared with comms).
using foundation::IsAcceptableSetting;
using foundation::kPrinterSettingCount;
using foundation::PrinterSetting;
using foundation::PrintSettings;
using foundation::PrintSettingsFileName;
using foundation::ReadPrintSettings;
using foundation::WritePrintSettings;
using enum foundation::PrinterSetting;

// The characters a control string names: up to six decimal codes separated by single blanks,
// stopping at the first code that is 0, missing or not 1-255. An empty string, or one that
// begins with a blank, names nothing.
std::string ControlBytes(const std::string& text);

// Characters per line: (pitch rounded) × paper width, rounded; at least 1.
int LineWidthOf(const PrintSettings& settings);
// Lines per page: lines per inch × paper height.
double PageLengthOf(const PrintSettings& settings);
bool IsSingleSheets(const PrintSettings& settings);
bool SkipsPerforation(const PrintSettings& settings);  // setting 11 not empty: no page counting
bool UsesFormFeed(const PrintSettings& settings);      // setting 12 begins with y or Y
bool FeedsAfterReport(const PrintSettings& settings);  // setting 13 begins with y or Y

}  // namespace zel::workstation::reports
