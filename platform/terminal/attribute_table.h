#pragma once
// The terminal's rendition (an SGR sequence) of each of the 256 PC attribute bytes.
#include <array>
#include <cstdint>
#include <string>

namespace zel::platform::terminal {

enum class ColourDepth {
  kMonochrome,  // no colours: intensity as bold, the adapter's reverse and underline codes
  kColours8,    // eight colours: intensity as bold
  kColours16,   // sixteen colours: intensity as the bright colours
};

// PC colour numbers run blue-green-red (1 = blue, 4 = red); ANSI's run red-green-blue.
constexpr std::array<int, 8> kPcToAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// Every entry starts from a reset ("\x1b[0;...m"), so one entry alone sets the whole state.
// Bits of the attribute: 0-2 foreground, 3 intensity, 4-6 background, 7 blink.
std::array<std::string, 256> BuildAttributeTable(ColourDepth depth);

}  // namespace zel::platform::terminal
