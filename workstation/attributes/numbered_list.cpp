/*
 * Writes one page of ws.ShownList in two columns and computes where an item stands on its page.
 * ws.ListPosition carries the paging: a call continues after the last item shown and starts again
 * at item 1 once the end was reached.
 */
#include "foundation/screen.h"
#include "workstation/attributes/attribute_screens.h"
#include "workstation/display/fields.h"

namespace zel::workstation {

void ShowNumberedList(Workstation& ws) {
  const int count = static_cast<int>(ws.ShownList.size());
  if (ws.ListPosition >= count) ws.ListPosition = 0;
  if (count == 0) return;
  const char first = ws.ShownList.front().empty() ? ' ' : ws.ShownList.front()[0];
  // The first item decides for the whole list: a leading character below '0', such as '-', is a
  // marker that moves the name from offset 5 to 6.
  const size_t nameStart = (first < '0' || ws.NumberMode) ? 6 : 5;
  int row = 4;
  int offset = 0;
  for (;;) {
    if (ws.ListPosition + 1 > count) {
      ws.ListPosition = count;
      return;
    }
    ++ws.ListPosition;
    const std::string& item = ws.ShownList[ws.ListPosition - 1];
    std::string line = RightAligned(ws.ListPosition, 4) + "  ";
    if (!item.empty() && item[0] == '-') line += "No ";
    if (item.size() > nameStart) line += item.substr(nameStart);
    foundation::WriteFramedText(ws.console, line, row,
                                offset + 2);  // a handed-over text may be long
    if (++row > 21) {
      if (offset != 0) return;  // column 2 full: the page is full
      offset = 38;
      row = 4;
    }
  }
}

// Item 20 gives row 5 in column 46, and item 36 gives row 21 there. Columns 8 and 46 are the line
// starts 2 and 40 plus six characters of number and blanks.
ListCell NumberedListCell(int item) {
  const int inColumn = item % 18;
  const int onPage = item % 36 == 0 ? 36 : item % 36;
  return {inColumn == 0 ? 21 : inColumn + 3, onPage <= 18 ? 8 : 46};
}

}  // namespace zel::workstation
