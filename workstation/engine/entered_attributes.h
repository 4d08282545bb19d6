#pragma once
// The text form of an entered attribute: marker ("*" essential, "+" present, "-" absent),
// the attribute number as five digits, then the attribute's name: "+00012Fever".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel::workstation::engine {

inline constexpr char kEssentialMarker = '*';
inline constexpr char kPresentMarker = '+';
inline constexpr char kAbsentMarker = '-';

std::string FormatEnteredAttribute(char marker, int attribute, std::string_view name);

struct EnteredAttribute {
  char marker = kPresentMarker;
  int attribute = 0;
};
// A well-formed text: a marker, five digits making 1 or more; nothing otherwise.
std::optional<EnteredAttribute> ParseEnteredAttribute(std::string_view text);

// The number in characters 2-6 (0 when they are not digits).
int AttributeNumberOf(std::string_view text);
bool IsAbsent(std::string_view text);
bool IsEssential(std::string_view text);

// For each text its attribute number, negated when absent.
std::vector<int> SignedAttributeNumbers(const std::vector<std::string>& texts);

}  // namespace zel::workstation::engine
