#pragma once
// The thirteen printer settings of "print." (shared with the telecommunications program), what
// the reports compute from them, and the check the configuration menu applies to a new value.
#include <array>
#include <optional>
#include <string>

#include "platform/drives.h"

namespace zel::workstation::reports {

// Settings by their number in the printer configuration menu (1-13).
enum PrinterSetting : int {
  kDeviceName = 1,
  kPitch = 2,
  kLinesPerInch = 3,
  kPaperWidth = 4,
  kPaperHeight = 5,
  kInitString = 6,
  kResetString = 7,
  kBoldOnString = 8,
  kBoldOffString = 9,
  kPaperKind = 10,  // "2" single sheets, otherwise pin-feed
  kSkipPerforationString = 11,
  kUseFormFeed = 12,
  kFeedAfterReport = 13,
};
inline constexpr int kPrinterSettingCount = 13;

struct PrintSettings {
  std::array<std::string, kPrinterSettingCount> values{};
  const std::string& operator[](int setting) const { return values[setting - 1]; }
  std::string& operator[](int setting) { return values[setting - 1]; }
};

// "print." + DataBaseName on the program drive.
std::string PrintSettingsFileName(const std::string& programDrive, const std::string& dataBaseName);
// Thirteen comma-separated values (missing ones read as empty).
PrintSettings ReadPrintSettings(const platform::Drives& drives, const std::string& pcName);
void WritePrintSettings(const platform::Drives& drives, const std::string& pcName,
                        const PrintSettings& settings);

// The check of the configuration menu: false for a value that would break the reports'
// arithmetic — pitch, lines per inch, paper width or height that is empty, not a number or
// not above 0 (or absurdly large), and a control string (6-9, 11) with a code that is not a
// whole number 0-255 or with more than six codes.
bool IsAcceptableSetting(int setting, const std::string& value);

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
