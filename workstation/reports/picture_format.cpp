#include "workstation/reports/picture_format.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zel::workstation::reports {

namespace {

// The picture's places: digits before and after the point, the sign place, the point.
struct Places {
  size_t first = 0;  // where the number's places begin
  size_t end = 0;    // one past them
  bool sign = false;
  bool point = false;
  int whole = 0;
  int decimals = 0;
  size_t Width() const {
    return static_cast<size_t>(whole) + (sign ? 1 : 0) +
           (point ? 1 + static_cast<size_t>(decimals) : 0);
  }
};

Places PlacesOf(const std::string& picture, size_t first) {
  Places places;
  places.first = first;
  size_t pos = first;
  places.sign = picture[pos] == '+';
  if (places.sign) ++pos;
  for (; pos < picture.size(); ++pos) {
    if (picture[pos] == '#') {
      (places.point ? places.decimals : places.whole) += 1;
    } else if (picture[pos] == '.' && !places.point &&
               ((pos + 1 < picture.size() && picture[pos + 1] == '#') || places.whole > 0)) {
      places.point = true;
    } else {
      break;
    }
  }
  places.end = pos;
  return places;
}

// |value| rounded to `decimals` places, as the digits before and after the point. Ordinary
// magnitudes round half away from zero; beyond what a 64-bit integer holds the digits come
// from the double itself, so a huge value is shown with its real digits.
void Digits(double magnitude, int decimals, std::string& whole, std::string& fraction) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = magnitude * scale;
  if (decimals <= 15 && scaled < 9.0e15) {
    const auto rounded = static_cast<long long>(std::llround(scaled));
    const auto unit = static_cast<long long>(std::llround(scale));
    whole = std::to_string(rounded / unit);
    fraction = decimals > 0 ? std::to_string(rounded % unit) : "";
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    return;
  }
  // The largest double has 309 digits before the point.
  std::string text(320 + static_cast<size_t>(decimals), '\0');
  const auto done = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                  std::chars_format::fixed, decimals);
  text.resize(static_cast<size_t>(done.ptr - text.data()));
  const size_t dot = text.find('.');
  whole = text.substr(0, dot);
  fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
}

}  // namespace

std::string Picture(const std::string& picture, double value) {
  const size_t first = picture.find_first_of("+#.");
  if (first == std::string::npos) return picture;
  const Places places = PlacesOf(picture, first);
  const std::string before = picture.substr(0, places.first);
  const std::string after = picture.substr(places.end);
  const size_t width = places.Width();
  if (!std::isfinite(value)) return before + std::string(width, '*') + after;

  std::string digits, fraction;
  Digits(std::fabs(value), places.decimals, digits, fraction);
  const bool negative = value < 0 && (digits.find_first_not_of('0') != std::string::npos ||
                                      fraction.find_first_not_of('0') != std::string::npos);
  if (digits == "0" && places.whole == 0) digits.clear();
  const std::string signText = negative ? "-" : places.sign ? "+" : "";
  std::string number = signText + digits;
  if (places.point) number += "." + fraction;

  if (number.size() > width) return before + "%" + number + after;
  return before + std::string(width - number.size(), ' ') + number + after;
}

}  // namespace zel::workstation::reports
