#include "workstation/display/frame.h"

#include "foundation/screen.h"

namespace zel::workstation {

namespace fs = foundation;
namespace g = foundation::glyph;

namespace {
std::string Line(uint8_t left, uint8_t middle, uint8_t right) {
  return fs::Repeated(left, 1) + fs::Repeated(middle, 77) + fs::Repeated(right, 1);
}
}  // namespace

void DrawWorkstationFrame(Workstation& ws, const std::string& title, FrameStyle style) {
  fs::Console& console = ws.console;
  fs::SetNormalColors(console);
  if (style.clear) fs::ClearScreen(console);
  const std::string text = "ZEL/D" + title;
  const int half = (static_cast<int>(text.size()) + 1) / 2;
  fs::WriteScreenText(console, Line(g::kTopLeft, g::kHorizontal, g::kTopRight), 1, 1);
  fs::WriteScreenText(console, Line(g::kVertical, ' ', g::kVertical), 2, 1);
  if (style.full)
    fs::WriteScreenText(console, Line(g::kRightJoin, g::kHorizontal, g::kLeftJoin), 3, 1);
  else
    fs::WriteScreenText(console, Line(g::kBottomLeft, g::kHorizontal, g::kBottomRight), 3, 1);
  const int firstSide = style.full ? 4 : style.separatorRow + 1;
  for (int row = firstSide; row <= 23; ++row) {
    fs::WriteScreenText(console, fs::Repeated(g::kVertical, 1), row, 1);
    fs::WriteScreenText(console, fs::Repeated(g::kVertical, 1), row, 79);
  }
  fs::WriteScreenText(console, Line(g::kBottomLeft, g::kHorizontal, g::kBottomRight), 24, 1);
  if (style.full)
    fs::WriteScreenText(console, Line(g::kRightJoin, g::kHorizontal, g::kLeftJoin),
                        style.separatorRow, 1);
  else
    fs::WriteScreenText(console, Line(g::kTopLeft, g::kHorizontal, g::kTopRight),
                        style.separatorRow, 1);
  fs::SetBrightColors(console);
  fs::WriteScreenText(console, text, 2, 40 - half);
  fs::SetNormalColors(console);
}

void ClearRows(Workstation& ws, int first, int last) {
  for (int row = first; row <= last; ++row) fs::WriteScreenText(ws.console, fs::Blanks(77), row, 2);
}

}  // namespace zel::workstation
