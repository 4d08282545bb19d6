#pragma once
// The research screens, the DRG and ICD-9-CM screens and the prints are reached through
// these entry points. Until they are built, each says plainly that it is not available and
// the screen it was chosen from stays.
#include "workstation/screen/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

// The text shown for a function that is not available yet.
inline constexpr const char* kNotAvailableYet = "This function is not available yet;";

// Grid cells 5-9 and 13-19, after the grid's own checks. The history already holds the
// title of the screen left; the not-available answer backs up to it.
Next RunResearchCell(Workstation& ws, int cell);
// Main-menu keys M-X (research keys after the disease was chosen: CurrentDisease is set).
Next RunResearchKey(Workstation& ws, char key);
// Backing up to a research, DRG, ICD-9-CM or print title.
Next ReshowResearchScreen(Workstation& ws, ScreenId screen);

}  // namespace zel::workstation

namespace zel::workstation {
// The DRG or ICD-9-CM columns of one disease's line at `row` (DRG code at 43, ICD-9-CM code
// at 64; length of stay and reimbursement belong to the DRG screen).
void WriteResearchColumns(Workstation& ws, ScreenId screen, int disease, int row);
}  // namespace zel::workstation
