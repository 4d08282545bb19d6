#pragma once
// A small JSON reader for the frequency table: objects keep their members in file order and
// numbers keep their text, so that nothing depends on the machine's floating point.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zel::casegen {

struct JsonMember;

struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  std::string text;              // a string's value (UTF-8), a number's text, "true"/"false"
  std::vector<JsonValue> items;  // array
  // A vector of an incomplete type is allowed; a pair of one is not (libstdc++ instantiates it).
  std::vector<JsonMember> members;  // object, in file order

  // The member named `key`, or nullptr.
  const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

// Raises std::runtime_error with the byte offset of the first error.
JsonValue ParseJson(std::string_view text);

}  // namespace zel::casegen
