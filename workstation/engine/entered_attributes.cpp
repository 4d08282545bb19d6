/*
 * Converts entered attributes between text and marker plus number. ParseEnteredAttribute rejects
 * malformed text, while the readers the analyses call accept any text and fall back to 0 or false.
 */
#include "workstation/engine/entered_attributes.h"

#include <cstdio>

namespace zel::workstation::engine {

std::string FormatEnteredAttribute(char marker, int attribute, std::string_view name) {
  char digits[8];
  // Zero padding makes byte-wise order follow the number among texts with the same marker. The
  // remainder keeps five digits, so 123456 is written as 23456.
  std::snprintf(digits, sizeof digits, "%05d", attribute % 100000);
  std::string text(1, marker);
  text += digits;
  text += name;
  return text;
}

std::optional<EnteredAttribute> ParseEnteredAttribute(std::string_view text) {
  if (text.size() < 6) return std::nullopt;
  const char marker = text[0];
  if (marker != kEssentialMarker && marker != kPresentMarker && marker != kAbsentMarker) {
    return std::nullopt;
  }
  int number = 0;
  for (size_t i = 1; i <= 5; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    number = number * 10 + (text[i] - '0');
  }
  if (number < 1) return std::nullopt;
  return EnteredAttribute{marker, number};
}

int AttributeNumberOf(std::string_view text) {
  int number = 0;
  // A short text yields the digits it has: "+12" gives 12 and an empty text 0, where
  // ParseEnteredAttribute returns nothing.
  for (size_t i = 1; i <= 5 && i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

bool IsAbsent(std::string_view text) {
  return !text.empty() && text[0] == kAbsentMarker;
}
bool IsEssential(std::string_view text) {
  return !text.empty() && text[0] == kEssentialMarker;
}

std::vector<int> SignedAttributeNumbers(const std::vector<std::string>& texts) {
  std::vector<int> numbers;
  numbers.reserve(texts.size());
  for (const auto& text : texts) {
    const int number = AttributeNumberOf(text);
    // Essential and present both come out positive. A 0 has no sign, and CompareWithDisease treats
    // it like an absent reference.
    numbers.push_back(IsAbsent(text) ? -number : number);
  }
  return numbers;
}

}  // namespace zel::workstation::engine
