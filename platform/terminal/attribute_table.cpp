/*
 * Spells out the SGR sequence of each attribute byte by splitting it into colours, intensity and
 * blink and writing these as the chosen depth allows.
 */
#include "platform/terminal/attribute_table.h"

namespace zel::platform::terminal {

namespace {
// Attribute 0x1E is intense foreground 6 on background 1: with 16 colours it gives "\x1b[0;93;44m"
// (90 + 3, 40 + 4), with 8 colours "\x1b[0;1;33;44m".
std::string Rendition(uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 7;
  const bool intense = (attribute & 8) != 0;
  const int background = (attribute >> 4) & 7;
  const bool blink = (attribute & 0x80) != 0;
  std::string sgr = "\x1b[0";
  if (blink) sgr += ";5";
  switch (depth) {
    case ColourDepth::kColours16:
      sgr += ";" + std::to_string((intense ? 90 : 30) + kPcToAnsiColour[foreground]);
      sgr += ";" + std::to_string(40 + kPcToAnsiColour[background]);
      break;
    case ColourDepth::kColours8:
      if (intense) sgr += ";1";
      sgr += ";" + std::to_string(30 + kPcToAnsiColour[foreground]);
      sgr += ";" + std::to_string(40 + kPcToAnsiColour[background]);
      break;
    case ColourDepth::kMonochrome:
      // The monochrome adapter knows normal, reverse (background 7 on black), underline
      // (foreground 1) and blank (0 on 0).
      if (intense) sgr += ";1";
      if (background == 7 && foreground == 0) {
        sgr += ";7";
      } else if (foreground == 1 && background == 0) {
        sgr += ";4";
      } else if (foreground == 0 && background == 0) {
        sgr += ";8";
      }
      break;
  }
  return sgr + "m";
}
}  // namespace

std::array<std::string, 256> BuildAttributeTable(ColourDepth depth) {
  std::array<std::string, 256> table;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int i = 0; i < 256; ++i) table[i] = Rendition(static_cast<uint8_t>(i), depth);
  return table;
}

}  // namespace zel::platform::terminal
