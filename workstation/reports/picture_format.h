#pragma once
// Numbers laid out by a picture as the reports and screens show them: "##", "####.##",
// "###%", "+#####", "$######", ".#####". Digit places are '#', one '.' gives the decimals, a
// leading '+' prints the sign in front of the digits; other characters are copied. A number
// too wide for its places is printed whole behind a "%" with all its digits, as the old
// print-using form did; infinity or not-a-number fills the number's places with "*". Any
// double and any picture are laid out, none is refused.
#include <string>

namespace zel::workstation::reports {

std::string Picture(const std::string& picture, double value);

}  // namespace zel::workstation::reports
