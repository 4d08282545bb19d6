#pragma once
// Code page 437: the glyph of every byte of a text cell, as UTF-8 and as readable ASCII,
// and the way back from Unicode for typed text.
#include <array>
#include <cstdint>
#include <string_view>

namespace zel::platform::terminal {

// A cell's glyph as terminal bytes; never contains a control character.
struct Glyph {
  char bytes[4];
  uint8_t length;
  std::string_view View() const { return {bytes, length}; }
};

// Unicode code point shown for each CP437 byte (0 and 255 show as a blank, the control
// codes 1-31 and 127 as their symbols).
extern const std::array<char32_t, 256> kCp437ToUnicode;

// The 256 glyphs in UTF-8.
const std::array<Glyph, 256>& Utf8Glyphs();
// The 256 glyphs as one ASCII character each: lines as + - | =, shades as #, accented
// letters as their base letter, anything else as "?".
const std::array<Glyph, 256>& AsciiGlyphs();

// The CP437 byte of a typed Unicode character (printable ASCII, accented letters, symbols);
// -1 when code page 437 has no such character.
int UnicodeToCp437(char32_t codePoint);

}  // namespace zel::platform::terminal
