/*
 * Turns numbers into text and text into numbers. For output a value is narrowed to a single,
 * reduced to its shortest digits and a decimal exponent, then laid out in fixed or exponent
 * notation; the print form only adds blanks around that text. Reading works apart from this: it
 * copies the acceptable leading characters into a clean string and lets strtod convert them as a
 * double.
 */
#include "platform/numeric_text.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zel::platform {
namespace {

// The significant digits (no trailing zeros) and the decimal exponent of `value` taken as a
// single: value = 0.d1d2... x 10^exponent. The fewest digits (at most seven) that give back
// the same single.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits SignificantDigits(float value) {
  char buffer[64];
  // Tries one digit more each time until the text reads back as the same single: 0.1 stops at
  // "1e-01", and seven digits are taken even if they do not.
  for (int precision = 1; precision <= 7; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    if (precision == 7 || std::strtof(buffer, nullptr) == value) break;
  }
  // buffer: d.ddddde[+-]xx
  Digits result;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') result.digits += *p;
  }
  // The buffer has one digit before the point and Digits has none, so 12, printed as "1.2e+01",
  // becomes digits "12" with exponent 2.
  result.exponent = std::atoi(p + 1) + 1;
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

std::string Unsigned(float magnitude) {
  if (magnitude == 0) return "0";
  const Digits d = SignificantDigits(magnitude);
  const int n = static_cast<int>(d.digits.size());
  // Fixed notation for .01 <= value < 10^7, as the single-precision PRINT does.
  if (d.exponent >= -1 && d.exponent <= 7) {
    // 0.05 has digits "5" and exponent -1, giving ".05".
    if (d.exponent <= 0) return "." + std::string(-d.exponent, '0') + d.digits;
    // 1200 has digits "12" and exponent 4, so two zeros are put back.
    if (n <= d.exponent) return d.digits + std::string(d.exponent - n, '0');
    return d.digits.substr(0, d.exponent) + "." + d.digits.substr(d.exponent);
  }
  std::string text = d.digits.substr(0, 1);
  if (n > 1) text += "." + d.digits.substr(1);
  // One digit now stands before the point, so the exponent drops by one: 10^7 is held with
  // exponent 8 and shown as "1E+07".
  const int shown = d.exponent - 1;
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", shown < 0 ? '-' : '+', std::abs(shown));
  return text + exponent;
}

}  // namespace

std::string NumberText(double value) {
  const float single = static_cast<float>(value);
  // The test against zero keeps negative zero from printing as "-0".
  if (std::signbit(single) && single != 0) return "-" + Unsigned(-single);
  return Unsigned(single);
}

std::string NumericPrintForm(double value) {
  const std::string text = NumberText(value);
  return (text[0] == '-' ? text : " " + text) + " ";
}

double NumericValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool anyDigit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool expDigit = false;
    for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
      exponent += text[j];
      expDigit = true;
    }
    // An exponent letter without digits is ignored, so "2E+" reads as 2; "D" was replaced by "e"
    // because strtod does not know it.
    if (expDigit) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  // A number too large for a double, such as "1E999", becomes the largest finite one with its
  // sign.
  if (std::isinf(value)) return value < 0 ? -DBL_MAX : DBL_MAX;
  return value;
}

}  // namespace zel::platform
