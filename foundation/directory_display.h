#pragma once
// The disk directory display: lists a drive in six columns and opens the chosen file as the
// document through console.document->Open.
#include <string>
#include <vector>

#include "foundation/console.h"

namespace zel::foundation {

// Cell of the k-th name (1-based, 1..108) of a directory page.
struct ListingCell {
  int row;
  int column;
};
ListingCell DirectoryCell(int k);

void DiskDirectoryDisplay(Console& console);

// The directory key (Ctrl-D) of fields and menus: closes the open document and redraws the
// frame, or else runs the directory display; the titles and the field default are kept.
// The caller then asks again.
void DirectoryKey(Console& console);

}  // namespace zel::foundation
