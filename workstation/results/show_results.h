#pragma once
// The result lists of the four analyses with the function grid below them.
#include "workstation/navigation/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

// Shows the list of ResultMode from its first page and serves the grid until a function
// leaves the screen.
Next ShowResults(Workstation& ws);

// One page of the current list from ListPosition + 1, rows 6 ... lastRow (19 on result
// screens, 21 under the frame with the separator at row 22). Leaves ListPosition at the last
// position shown.
void ShowResultPage(Workstation& ws, int lastRow = 19);

// Number of positions of the current list (the Bayesian list with its extra entry).
int ResultListCount(const Workstation& ws);

// A diagnosis (or pair) chosen by its position in the current list: sets CurrentDisease
// (and SecondDisease for pairs) and clears FromResultList. False on Esc (the caller backs up).
bool ChooseFromResults(Workstation& ws, int helpRecord);

}  // namespace zel::workstation
