/*
 * Turns numbers into the text forms of the screens, checks typed positions and reads input fields.
 * Padding only adds blanks, so a number too wide for its field keeps its digits and pushes on what
 * follows.
 */
#include "workstation/display/fields.h"

#include <cmath>
#include <cstdio>

#include "foundation/keyboard_input.h"
#include "workstation/engine/codes.h"

namespace zel::workstation {

std::string RightAligned(long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string SignedField(long value, int width) {
  std::string text = (value < 0 ? "-" : "+") + std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string FractionField(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.5f", value);
  std::string text = buffer;
  // Only a leading "0." loses its zero: 0.25 becomes ".25000", while 0.999999 is rounded by the
  // format to "1.00000" and stays as it is.
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  return text;
}

std::string NumberWithSign(long value) {
  return (value < 0 ? "" : " ") + std::to_string(value);
}

int DigitCount(long value) {
  return static_cast<int>(std::to_string(value < 0 ? -value : value).size());
}

std::optional<int> PositionInRange(double value, int bound) {
  // This has to precede the rounding, since a NaN or an infinity has no value as a long.
  if (!std::isfinite(value) || bound < 1) return std::nullopt;
  const long rounded = engine::RoundHalfAway(value);
  // The limits apply to the rounded value: with a bound of 10, 0.5 gives 1 and 10.4 gives 10, but
  // 0.4 and 10.5 are refused.
  if (rounded < 1 || rounded > bound) return std::nullopt;
  return static_cast<int>(rounded);
}

foundation::FieldResult AskField(Workstation& ws, int row, int column, int length,
                                 double upperBound, int helpRecord,
                                 const std::string& defaultText) {
  ws.console.screen.HelpRecord = helpRecord;
  return foundation::InputField(ws.console, row, column, length, upperBound, defaultText);
}

void Beep(Workstation& ws) {
  ws.console.machine.Beep();
}

}  // namespace zel::workstation
