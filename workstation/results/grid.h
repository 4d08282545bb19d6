#pragma once
// The function grid of rows 21-22 and what its twenty cells do.
#include "workstation/navigation/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

inline constexpr int kGridRows[2] = {21, 22};
inline constexpr int kGridColumns[10] = {3, 12, 19, 27, 35, 43, 50, 56, 63, 71};
// The twenty cells, numbered row x 10 + column as their labels are.
namespace cell {
inline constexpr int kNextPage = 0, kGeneral = 1, kPaired = 2, kWeighted = 3, kBayesian = 4;
inline constexpr int kReference = 5, kComments = 6, kUnsupporting = 7, kOtherSupporting = 8;
inline constexpr int kSupporting = 9, kBackUp = 10, kMainMenu = 11, kDelete = 12;
inline constexpr int kDifferential = 13, kPredisposing = 14, kSimilar = 15, kComplications = 16;
inline constexpr int kDrg = 17, kIcd = 18, kPrint = 19;
}  // namespace cell
// RunGrid's answer on the Comments screen for a scroll key (left in console.key).
inline constexpr int kGridScrollKey = -1;

// Shows the grid and the cursor prompt and reads keys until a cell is chosen (Enter), Esc
// (cell::kBackUp) or the space bar (cell::kNextPage). Arrows move the highlight with wrap-around.
int RunGrid(Workstation& ws);

// Carries out a grid cell, in the order of its checks.
Next DispatchGrid(Workstation& ws, int choice);

}  // namespace zel::workstation
