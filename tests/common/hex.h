#pragma once
// File bytes written and shown as hex text, for tests that compare records byte by byte.
#include <string>

namespace zel::testing {

// Bytes from a hex text ("FD 00 00"), blanks ignored.
inline std::string Hex(const std::string& text) {
  std::string bytes;
  std::string digits;
  for (char c : text) {
    if (c == ' ' || c == '\n') continue;
    digits += c;
    if (digits.size() == 2) {
      bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
      digits.clear();
    }
  }
  return bytes;
}

inline std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += ' ';
    const auto u = static_cast<unsigned char>(bytes[i]);
    text += digits[u >> 4];
    text += digits[u & 15];
  }
  return text;
}

}  // namespace zel::testing
