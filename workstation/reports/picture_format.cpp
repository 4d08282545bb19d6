#include "workstation/reports/picture_format.h"

#include <cmath>
#include <cstdlib>

namespace zel::workstation::reports {

std::string Picture(const std::string& picture, double value) {
  const size_t first = picture.find_first_of("+#.");
  if (first == std::string::npos) return picture;
  size_t pos = first;
  const bool sign = picture[pos] == '+';
  if (sign) ++pos;
  int whole = 0, decimals = 0;
  bool point = false;
  for (; pos < picture.size(); ++pos) {
    if (picture[pos] == '#') {
      (point ? decimals : whole) += 1;
    } else if (picture[pos] == '.' && !point &&
               ((pos + 1 < picture.size() && picture[pos + 1] == '#') || whole > 0)) {
      point = true;
    } else {
      break;
    }
  }
  const std::string before = picture.substr(0, first);
  const std::string after = picture.substr(pos);

  const double scale = std::pow(10.0, decimals);
  const long long scaled = std::llround(std::fabs(value) * scale);
  const bool negative = value < 0 && scaled != 0;
  std::string digits = std::to_string(scaled / static_cast<long long>(scale));
  std::string fraction;
  if (decimals > 0) {
    fraction = std::to_string(scaled % static_cast<long long>(scale));
    fraction.insert(0, decimals - fraction.size(), '0');
  }
  if (digits == "0" && whole == 0) digits.clear();
  std::string number = digits;
  if (sign)
    number.insert(0, negative ? "-" : "+");
  else if (negative)
    number.insert(0, "-");
  if (point) number += "." + fraction;

  const size_t width = static_cast<size_t>(whole + (sign ? 1 : 0) + (point ? 1 + decimals : 0));
  if (number.size() > width) return before + "%" + number + after;
  return before + std::string(width - number.size(), ' ') + number + after;
}

}  // namespace zel::workstation::reports
