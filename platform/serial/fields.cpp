/*
 * Packs a list of strings into one byte string and unpacks it again. Each field is led by its
 * length in bytes, so its content may hold colons, digits or zero bytes without confusing the
 * reader.
 */
#include "platform/serial/fields.h"

#include <charconv>

namespace zel::platform::serial {

std::string JoinFields(const std::vector<std::string>& fields) {
  std::string out;
  for (const std::string& field : fields) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
  }
  return out;
}

std::optional<std::vector<std::string>> SplitFields(std::string_view bytes) {
  std::vector<std::string> fields;
  while (!bytes.empty()) {
    const size_t colon = bytes.find(':');
    // At most nine digits may stand before the colon, so the length fits and the sums below cannot
    // overflow.
    if (colon == std::string_view::npos || colon == 0 || colon > 9) return std::nullopt;
    size_t length = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + colon, length);
    if (error != std::errc() || end != bytes.data() + colon) return std::nullopt;
    if (bytes.size() - colon - 1 < length) return std::nullopt;
    fields.emplace_back(bytes.substr(colon + 1, length));
    // With "5:hello3:abc" this removes 1 + 1 + 5 = 7 bytes and leaves "3:abc".
    bytes.remove_prefix(colon + 1 + length);
  }
  return fields;
}

}  // namespace zel::platform::serial
