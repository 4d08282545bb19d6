#pragma once
// Number formats of the workstation's screens and the checks of typed positions.
#include <optional>
#include <string>

#include "foundation/input_field.h"
#include "workstation/workstation.h"

namespace zel::workstation {

// The number right-aligned in `width` characters ("####"); wider numbers are shown whole.
std::string RightAligned(long value, int width);
// The sign always shown, right-aligned with the digits ("+#####").
std::string SignedField(long value, int width);
// A fraction below 1 with five decimals (".#####"); 1 and more as "1.00000".
std::string FractionField(double value);
// The print form without the trailing blank: " 12", "-3".
std::string NumberWithSign(long value);
// Digits of a positive number (1 for 0).
int DigitCount(long value);

// A typed position or count: the value rounded (halves away from zero) when it lies in
// 1 ... bound; nothing otherwise, also when bound is 0 (an empty list offers nothing).
std::optional<int> PositionInRange(double value, int bound);

// Sets the help record and reads the field (row, column, length, upper bound, default).
foundation::FieldResult AskField(Workstation& ws, int row, int column, int length,
                                 double upperBound, int helpRecord,
                                 const std::string& defaultText = "");

void Beep(Workstation& ws);

}  // namespace zel::workstation
