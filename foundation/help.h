#pragma once
// The help viewer over the program's help file of 78-byte records (kind byte + 77 characters).
#include <string>

#include "foundation/console.h"

namespace zel::foundation {

// A help record: the kind byte ("C" continues the page, "P" ends a page, "S" ends the topic),
// then 77 characters of text.
inline constexpr int kHelpRecordLength = 78;

// DataBaseDrive + "help" + DataBaseName + letter; without a drive while the data base drive
// is not configured ("$").
std::string HelpFileName(const Console& console);

// Keeps a copy of the screen, hides the cursor, ShowHelpFile(HelpRecord), puts the screen
// back and shows the cursor; SavedScreen is left alone. A
// missing help file or record shows the failure and comes back with the screen restored.
void ShowHelpOverlay(Console& console);

// Pages through the topic that begins at `record` until Esc.
void ShowHelpFile(Console& console, int record);

}  // namespace zel::foundation
