#pragma once
// The texts of a menu screen: each item at its place, the headings in the bright colours.
#include <span>

#include "foundation/console.h"

namespace zel::foundation {

struct MenuText {
  int row;
  int column;
  const char* text;
  bool heading;  // shown in the bright colours
};

// Writes the texts inside a frame already drawn; leaves the normal colours set.
void WriteMenuTexts(Console& console, std::span<const MenuText> texts);

}  // namespace zel::foundation
