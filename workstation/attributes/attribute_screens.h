#pragma once
// Entering the patient's attributes (from a classification or by number) and editing them.
#include <string>
#include <vector>

#include "workstation/navigation/next.h"
#include "workstation/workstation.h"

namespace zel::workstation {

// Main-menu key A.
Next EnterAttributes(Workstation& ws);
// Main-menu key B.
Next EditAttributes(Workstation& ws);

// The numbered two-column list of ws.ShownList from the item after ws.ListPosition: 36 items
// a page, 18 a column, rows 4-21; absent entries shown with "No " before the name.
void ShowNumberedList(Workstation& ws);

// The page position (1-36) where item k of ShownList is shown: row and name column.
struct ListCell {
  int row;
  int column;
};
ListCell NumberedListCell(int item);

}  // namespace zel::workstation
