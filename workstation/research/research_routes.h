#pragma once
// Which research, DRG, ICD-9-CM or print screen the grid, the main menu and the history lead
// to. These only name the screen (after the grid's chooser, where a cell needs one); the run
// loop shows it.
#include "workstation/navigation/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

// Grid cells 5-9 and 13-19, after the grid's own checks. The history already holds the
// title of the screen left.
Next RunResearchCell(Workstation& ws, int choice);
// Main-menu keys M-X (research keys after the disease was chosen: CurrentDisease is set).
Next RunResearchKey(Workstation& ws, char key);
// Backing up to a research, DRG, ICD-9-CM or print title.
Next ReshowResearchScreen(Workstation& ws, ScreenId screen);

}  // namespace zel::workstation

namespace zel::workstation {
// The ICD-9-CM code stands at column 64 on the lists, at 65 on the single line of a disease
// typed by number.
inline constexpr int kListIcdColumn = 64;
inline constexpr int kSingleLineIcdColumn = 65;
// The DRG (code at 43, length of stay at 54, reimbursement at 67) or ICD-9-CM columns of one
// disease's line at `row`; blank for the entry of all other diseases.
void WriteResearchColumns(Workstation& ws, ScreenId screen, int disease, int row,
                          int icdColumn = kListIcdColumn);
}  // namespace zel::workstation
