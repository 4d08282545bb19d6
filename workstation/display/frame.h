#pragma once
// The workstation's own screen frame: a title box across the top, side lines, a separator
// above the prompt line and no vertical divider.
#include <string>

#include "workstation/workstation.h"

namespace zel::workstation {

struct FrameStyle {
  int separatorRow = 22;  // 20 on result screens, which keep rows 21-22 for the grid
  bool full = true;       // side lines on rows 4-23; the open form only below the separator
  bool clear = true;      // clear the screen first
};
inline constexpr FrameStyle kMenuFrame{22, true, true};
inline constexpr FrameStyle kResultFrame{20, false, true};
inline constexpr FrameStyle kOpenListFrame{22, false, true};

// Draws the frame with "ZEL/D" + title in bright colours.
void DrawWorkstationFrame(Workstation& ws, const std::string& title, FrameStyle style = kMenuFrame);
// Blanks rows first..last between the side lines (columns 2-78).
void ClearRows(Workstation& ws, int first, int last);

}  // namespace zel::workstation
