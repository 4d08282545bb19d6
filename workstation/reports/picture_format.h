#pragma once
// Numbers laid out by a picture as the reports and screens show them: "##", "####.##",
// "###%", "+#####", "$######", ".#####". Digit places are '#', one '.' gives the decimals, a
// leading '+' prints the sign in front of the digits; other characters are copied. A number
// too wide for its places is printed whole behind a "%", as the old print-using form did.
#include <string>

namespace zel::workstation::reports {

std::string Picture(const std::string& picture, double value);

}  // namespace zel::workstation::reports
