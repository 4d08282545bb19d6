/*
 * Writes menu texts in order, switching to bright colours for a heading and back to normal after
 * each item.
 */
#include "foundation/menu_texts.h"

#include "foundation/screen.h"

namespace zel::foundation {

void WriteMenuTexts(Console& console, std::span<const MenuText> texts) {
  for (const MenuText& item : texts) {
    if (item.heading) SetBrightColors(console);
    WriteScreenText(console, item.text, item.row, item.column);
    SetNormalColors(console);
  }
}

}  // namespace zel::foundation
