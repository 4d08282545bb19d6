#include "workstation/reports/print_settings.h"

#include <cmath>

#include "platform/files.h"
#include "platform/numeric_text.h"

namespace zel::workstation::reports {
namespace {

bool IsGeometrySetting(int setting) {
  return setting == kPitch || setting == kLinesPerInch || setting == kPaperWidth ||
         setting == kPaperHeight;
}

bool IsControlString(int setting) {
  return (setting >= kInitString && setting <= kBoldOffString) || setting == kSkipPerforationString;
}

// A plain decimal number: digits with at most one point, nothing else.
bool IsPlainNumber(const std::string& text) {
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

bool StartsWithYes(const std::string& text) {
  return !text.empty() && (text[0] == 'y' || text[0] == 'Y');
}

double Value(const PrintSettings& settings, int setting) {
  return platform::NumericValue(settings[setting]);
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
  std::string line;
  for (int i = 0; i < kPrinterSettingCount; ++i) {
    if (i > 0) line += ",";
    line += settings.values[i];
  }
  platform::TextOutput output(drives, pcName);
  output.WriteLine(line);
  output.Close();
}

bool IsAcceptableSetting(int setting, const std::string& value) {
  if (IsGeometrySetting(setting)) {
    if (!IsPlainNumber(value)) return false;
    const double number = platform::NumericValue(value);
    return number > 0 && number <= 1000;
  }
  if (IsControlString(setting)) {
    if (value.empty()) return true;
    int codes = 0;
    size_t pos = 0;
    while (pos <= value.size()) {
      const size_t blank = value.find(' ', pos);
      const std::string code =
          value.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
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
  return setting >= 1 && setting <= kPrinterSettingCount;
}

std::string ControlBytes(const std::string& text) {
  std::string bytes;
  size_t pos = 0;
  for (int i = 0; i < 6 && pos < text.size(); ++i) {
    size_t end = pos;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == pos || end - pos > 3) break;  // a missing code (a blank where it belongs)
    const int code = std::stoi(text.substr(pos, end - pos));
    if (code <= 0 || code > 255) break;
    bytes += static_cast<char>(code);
    if (end >= text.size() || text[end] != ' ') break;
    pos = end + 1;
  }
  return bytes;
}

int LineWidthOf(const PrintSettings& settings) {
  const double width =
      std::round(std::round(Value(settings, kPitch)) * Value(settings, kPaperWidth));
  return width < 1 ? 1 : width > 32767 ? 32767 : static_cast<int>(width);
}

double PageLengthOf(const PrintSettings& settings) {
  return Value(settings, kLinesPerInch) * Value(settings, kPaperHeight);
}

bool IsSingleSheets(const PrintSettings& settings) {
  return settings[kPaperKind] == "2";
}
bool SkipsPerforation(const PrintSettings& settings) {
  return !settings[kSkipPerforationString].empty();
}
bool UsesFormFeed(const PrintSettings& settings) {
  return StartsWithYes(settings[kUseFormFeed]);
}
bool FeedsAfterReport(const PrintSettings& settings) {
  return StartsWithYes(settings[kFeedAfterReport]);
}

}  // namespace zel::workstation::reports
