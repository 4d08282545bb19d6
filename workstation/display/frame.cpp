/*
 * Draws the workstation's screen box and blanks rows inside it. The parts are written over one
 * another, so their order matters: side lines before the separator, and the title last in bright
 * colours, after which normal colours are restored for the caller.
 */
#include "workstation/display/frame.h"

#include "foundation/screen.h"

namespace zel::workstation {

namespace g = foundation::glyph;

namespace {
// One glyph at each end and 77 between make 79 columns, which puts the ends in line with the side
// lines at columns 1 and 79.
std::string Line(uint8_t left, uint8_t middle, uint8_t right) {
  return foundation::Repeated(left, 1) + foundation::Repeated(middle, 77) +
         foundation::Repeated(right, 1);
}
}  // namespace

void DrawWorkstationFrame(Workstation& ws, const std::string& title, FrameStyle style) {
  foundation::Console& console = ws.console;
  foundation::SetNormalColors(console);
  if (style.clear) foundation::ClearScreen(console);
  const std::string text = "ZEL/D" + title;
  const int half = (static_cast<int>(text.size()) + 1) / 2;
  foundation::WriteScreenText(console, Line(g::kTopLeft, g::kHorizontal, g::kTopRight), 1, 1);
  foundation::WriteScreenText(console, Line(g::kVertical, ' ', g::kVertical), 2, 1);
  if (style.full)
    foundation::WriteScreenText(console, Line(g::kRightJoin, g::kHorizontal, g::kLeftJoin), 3, 1);
  else
    foundation::WriteScreenText(console, Line(g::kBottomLeft, g::kHorizontal, g::kBottomRight), 3,
                                1);
  // In the open form the sides begin just below the separator, at row 21 for a separator in row
  // 20, and the rows above it stay without sides.
  const int firstSide = style.full ? 4 : style.separatorRow + 1;
  for (int row = firstSide; row <= 23; ++row) {
    foundation::WriteScreenText(console, foundation::Repeated(g::kVertical, 1), row, 1);
    foundation::WriteScreenText(console, foundation::Repeated(g::kVertical, 1), row, 79);
  }
  foundation::WriteScreenText(console, Line(g::kBottomLeft, g::kHorizontal, g::kBottomRight), 24,
                              1);
  // In the full form the separator's row already has side lines, and its join glyphs must replace
  // them, so it is drawn after the loop.
  if (style.full)
    foundation::WriteScreenText(console, Line(g::kRightJoin, g::kHorizontal, g::kLeftJoin),
                                style.separatorRow, 1);
  else
    foundation::WriteScreenText(console, Line(g::kTopLeft, g::kHorizontal, g::kTopRight),
                                style.separatorRow, 1);
  foundation::SetBrightColors(console);
  // The title is centred near column 40: a text of 23 characters has half 12 and fills columns 28
  // to 50.
  foundation::WriteScreenText(console, text, 2, 40 - half);
  foundation::SetNormalColors(console);
}

void ClearRows(Workstation& ws, int first, int last) {
  for (int row = first; row <= last; ++row)
    foundation::WriteScreenText(ws.console, foundation::Blanks(77), row, 2);
}

}  // namespace zel::workstation
