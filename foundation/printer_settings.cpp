/*
 * Turns the printer settings into one comma-joined line and back, and judges single values.
 * Reading fills a fixed array in file order, so a setting is known only by its position. The
 * start-up reader adds a check of the page geometry on top of the plain reader, using the same
 * test as the menu. Both writers end in WritePrinterSettings, which takes its text from
 * PrinterSettingsLine.
 */
#include "foundation/printer_settings.h"

#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/system_error.h"

namespace zel::foundation {
namespace {

bool IsGeometrySetting(int setting) {
  return setting == kPitch || setting == kLinesPerInch || setting == kPaperWidth ||
         setting == kPaperHeight;
}

// Number 10 lies between the two groups but is the paper kind, not a list of codes.
bool IsControlString(int setting) {
  return (setting >= kInitString && setting <= kBoldOffString) || setting == kSkipPerforationString;
}

// A plain decimal number: digits with at most one point, nothing else.
bool IsPlainNumber(const std::string& text) {
  // The digit flag refuses "" and "."; "8.5" and ".5" pass, while "-1" and "1e3" fail at their
  // first other character.
  bool digit = false, point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

std::string PrintSettingsFileName(const std::string& programDrive,
                                  const std::string& dataBaseName) {
  return programDrive + "print." + dataBaseName;
}

PrintSettings ReadPrintSettings(const platform::Drives& drives, const std::string& pcName) {
  platform::TextInput input(drives, pcName);
  PrintSettings settings;
  for (std::string& value : settings.values) {
    if (input.AtEnd()) break;
    value = input.ReadValue();
  }
  return settings;
}

void WritePrintSettings(const platform::Drives& drives, const std::string& pcName,
                        const PrintSettings& settings) {
  WritePrinterSettings(drives, pcName,
                       std::vector<std::string>(settings.values.begin(), settings.values.end()));
}

std::vector<std::string> ReadPrinterSettingsAtStart(const platform::Drives& drives,
                                                    const std::string& pcName) {
  const PrintSettings read = ReadPrintSettings(drives, pcName);
  for (int setting : {kPitch, kLinesPerInch, kPaperWidth, kPaperHeight}) {
    const std::string& value = read[setting];
    // An empty geometry value passes here, because a short file reads that way, although
    // IsAcceptableSetting alone would refuse it.
    if (!value.empty() && !IsAcceptableSetting(setting, value)) {
      throw platform::SystemError(platform::kDamagedFile, "The file " + pcName +
                                                              " is damaged: setting " +
                                                              std::to_string(setting) + " \"" +
                                                              value + "\" is no page size.");
    }
  }
  return {read.values.begin(), read.values.end()};
}

std::string PrinterSettingsLine(const std::vector<std::string>& settings) {
  std::string line;
  // Empty values keep their comma and so their position: "a", "", "b" becomes "a,,b".
  for (size_t i = 0; i < settings.size(); ++i) line += (i ? "," : "") + settings[i];
  return line;
}

void WritePrinterSettings(const platform::Drives& drives, const std::string& pcName,
                          const std::vector<std::string>& settings) {
  platform::TextOutput output(drives, pcName);
  output.WriteLine(PrinterSettingsLine(settings));
  output.Close();
}

bool IsAcceptableSetting(int setting, const std::string& value) {
  if (IsGeometrySetting(setting)) {
    if (!IsPlainNumber(value)) return false;
    // The text is known to be a plain number here, so the range decides: 0 is refused, 1000 still
    // accepted.
    const double number = platform::NumericValue(value);
    return number > 0 && number <= 1000;
  }
  if (IsControlString(setting)) {
    if (value.empty()) return true;
    int codes = 0;
    size_t pos = 0;
    // Equality lets a trailing blank yield one more, empty code, which is refused. "27 69" gives
    // "27" from 0 and "69" from 3, then ends.
    while (pos <= value.size()) {
      const size_t blank = value.find(' ', pos);
      const std::string code =
          value.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
      // At most three characters, all digits, keep std::stoi from throwing below.
      if (code.empty() || code.size() > 3) return false;
      for (char c : code) {
        if (c < '0' || c > '9') return false;
      }
      if (std::stoi(code) > 255 || ++codes > 6) return false;
      if (blank == std::string::npos) break;
      pos = blank + 1;
    }
    return true;
  }
  // The remaining settings take any text; only a number outside the menu is refused.
  return setting >= 1 && setting <= kPrinterSettingCount;
}

}  // namespace zel::foundation
