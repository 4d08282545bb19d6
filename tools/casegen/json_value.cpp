/*
 * Parses a complete JSON text by recursive descent into a tree of JsonValue. The Parser's methods
 * share one cursor, i_: Value chooses the kind from the first character and calls itself for
 * members and items, while String and Hex4 decode quoted text to UTF-8. Numbers and the words
 * true, false and null are kept as text. Syntax errors leave through Fail, as an exception
 * carrying the cursor's byte offset.
 */
#include "tools/casegen/json_value.h"

#include <stdexcept>

namespace zel::casegen {
namespace {

// Holds only a view, so the text must outlive the parser; ParseJson uses it as a temporary within
// one call.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  JsonValue Document() {
    JsonValue v = Value(0);
    Space();
    if (i_ != s_.size()) Fail("text after the value");
    return v;
  }

 private:
  // Bounds the recursion of Value, and so the stack. The outermost value has depth 0, so 65 nested
  // levels pass and the next one fails.
  static constexpr int kDepthLimit = 64;

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("JSON error at byte " + std::to_string(i_) + ": " + what);
  }
  void Space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
      ++i_;
  }
  // Skips white space even when the character does not match, so the cursor may move although the
  // result is false.
  bool Take(char c) {
    Space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Take(c)) Fail(std::string("expected '") + c + "'");
  }

  JsonValue Value(int depth) {
    if (depth > kDepthLimit) Fail("nested too deeply");
    Space();
    if (i_ >= s_.size()) Fail("unexpected end");
    JsonValue v;
    const char c = s_[i_];
    if (c == '{') {
      v.kind = JsonValue::Kind::kObject;
      ++i_;
      // The empty object is settled first because the loop demands a member on each turn; for the
      // same reason a comma before the closing brace fails.
      if (Take('}')) return v;
      do {
        Space();
        std::string key = String();
        Expect(':');
        v.members.push_back({std::move(key), Value(depth + 1)});
      } while (Take(','));
      Expect('}');
    } else if (c == '[') {
      v.kind = JsonValue::Kind::kArray;
      ++i_;
      if (Take(']')) return v;
      do v.items.push_back(Value(depth + 1));
      while (Take(','));
      Expect(']');
    } else if (c == '"') {
      v.kind = JsonValue::Kind::kString;
      v.text = String();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      v.kind = JsonValue::Kind::kNumber;
      const size_t start = i_;
      // Takes the whole run of number characters without checking its form. PartsPerBillion judges
      // the text later and refuses one such as 1-2.
      while (i_ < s_.size() &&
             std::string_view("+-.0123456789eE").find(s_[i_]) != std::string_view::npos)
        ++i_;
      v.text = std::string(s_.substr(start, i_ - start));
    } else {
      for (const char* word : {"true", "false", "null"}) {
        if (s_.substr(i_, std::string_view(word).size()) == word) {
          i_ += std::string_view(word).size();
          v.kind = word[0] == 'n' ? JsonValue::Kind::kNull : JsonValue::Kind::kBool;
          v.text = word;
          return v;
        }
      }
      Fail("unexpected character");
    }
    return v;
  }

  unsigned Hex4() {
    // One check up front covers the four reads below.
    if (i_ + 4 > s_.size()) Fail("short \\u escape");
    unsigned value = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = s_[i_++];
      value <<= 4;
      if (h >= '0' && h <= '9')
        value |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f')
        value |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        value |= static_cast<unsigned>(h - 'A' + 10);
      else
        Fail("bad \\u escape");
    }
    return value;
  }

  // Puts the lead byte first, then six bits per following byte: 0xE9 becomes C3 A9.
  static void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Tests the current character as it is, so the caller must have skipped white space; on return
  // the cursor stands after the closing quote.
  std::string String() {
    if (i_ >= s_.size() || s_[i_] != '"') Fail("expected a string");
    ++i_;
    std::string out;
    for (;;) {
      if (i_ >= s_.size()) Fail("unterminated string");
      const char c = s_[i_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) Fail("unterminated string");
      const char e = s_[i_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned cp = Hex4();
          // A high surrogate followed by another escape must form a pair: D83D and DE00 give
          // 0x10000 + 0xF400 + 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp < 0xDC00 && s_.substr(i_, 2) == "\\u") {
            i_ += 2;
            const unsigned low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("bad surrogate pair");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, cp);
          break;
        }
        default:
          Fail("bad escape");
      }
    }
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

// Searches in file order, so the first of two equal names wins. A value that is no object has no
// members and gives nullptr. The pointer leads into this value and lasts only as long as its
// members stay unchanged.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const auto& [name, value] : members)
    if (name == key) return &value;
  return nullptr;
}

JsonValue ParseJson(std::string_view text) {
  return Parser(text).Document();
}

}  // namespace zel::casegen
