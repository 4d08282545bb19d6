#pragma once
// The function grid of rows 21-22 and what its twenty cells do.
#include "workstation/screen/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

inline constexpr int kGridRows[2] = {21, 22};
inline constexpr int kGridColumns[10] = {3, 12, 19, 27, 35, 43, 50, 56, 63, 71};
inline constexpr int kBackUpCell = 10;
// RunGrid's answer on the Comments screen for a scroll key (left in console.key).
inline constexpr int kGridScrollKey = -1;

// Shows the grid and the cursor prompt and reads keys until a cell is chosen (Enter), Esc
// (cell 10) or the space bar (cell 0). Arrows move the highlight with wrap-around.
int RunGrid(Workstation& ws);

// Carries out a grid cell, in the order of its checks.
Next DispatchGrid(Workstation& ws, int choice);

}  // namespace zel::workstation
