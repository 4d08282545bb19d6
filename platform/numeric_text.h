#pragma once
// Numbers as the system writes and reads them in text.
#include <string>
#include <string_view>

namespace zel::platform {

// The numeric print form: a blank (or "-"), the shortest form with at most seven significant
// digits (a whole number without a point, ".5" without a leading zero), and a trailing blank.
// Examples: 12 -> " 12 ", -3 -> "-3 ", 2.5 -> " 2.5 ", 0.5 -> " .5 ".
std::string NumericPrintForm(double value);
// The same without the blanks (the "STR$" form without its leading blank for positives).
std::string NumberText(double value);

// The old BASIC reading of a numeric value: blanks skipped, then a sign, digits, one point and
// an E or D exponent, stopping at the first other character; 0 when there is none.
double NumericValue(std::string_view text);

}  // namespace zel::platform
