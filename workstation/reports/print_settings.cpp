/*
 * Turns the printer settings, which are kept as text, into the numbers, flags and control
 * characters that printing needs. The functions keep nothing between calls, so they can be used in
 * any order, and a changed setting takes effect at the next call.
 */
#include "workstation/reports/print_settings.h"

#include <cmath>

#include "platform/numeric_text.h"

namespace zel::workstation::reports {
namespace {

bool StartsWithYes(const std::string& text) {
  return !text.empty() && (text[0] == 'y' || text[0] == 'Y');
}

double Value(const PrintSettings& settings, int setting) {
  return platform::NumericValue(settings[setting]);
}

}  // namespace

std::string ControlBytes(const std::string& text) {
  std::string bytes;
  size_t pos = 0;
  // "27 69" gives the two bytes 27 and 69. With two blanks between the codes, the second blank is
  // met where a digit should be, and only 27 is returned.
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
  // The pitch is rounded before it is multiplied: 16.7 on 8 inches gives 17 × 8 = 136 characters,
  // not 134.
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
