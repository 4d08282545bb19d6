#pragma once
// The thirteen printer settings of "print." + DataBaseName on the program drive, shared by the
// diagnostic workstation and the telecommunications program: the file's reader and writer and
// the check the printer configuration menu applies to a new value.
#include <array>
#include <string>
#include <vector>

#include "platform/drives.h"

namespace zel::foundation {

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

// The settings as a program loads them at start: the thirteen values, a page geometry the
// menu would refuse (a billion blank lines at a page end) raising kDamagedFile naming the file.
std::vector<std::string> ReadPrinterSettingsAtStart(const platform::Drives& drives,
                                                    const std::string& pcName);
// Writes the thirteen values as one line joined by ",", through a temporary file.
void WritePrinterSettings(const platform::Drives& drives, const std::string& pcName,
                          const std::vector<std::string>& settings);
// The line WritePrinterSettings writes (without its CR LF).
std::string PrinterSettingsLine(const std::vector<std::string>& settings);

// The check of the configuration menu: false for a value that would break the reports'
// arithmetic — pitch, lines per inch, paper width or height that is empty, not a number or
// not above 0 (or absurdly large), and a control string (6-9, 11) with a code that is not a
// whole number 0-255 or with more than six codes.
bool IsAcceptableSetting(int setting, const std::string& value);

}  // namespace zel::foundation
