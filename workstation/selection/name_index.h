#pragma once
// The disease name index in memory holds either the name codes ("disindex.") or the
// alphabetical order ("disorder."); loading one replaces the other.
#include "workstation/workstation.h"

namespace zel::workstation {

// Loads "disindex." (raises the file's failures).
void LoadNameCodes(Workstation& ws);
// Loads "disorder." under the error handler.
void LoadAlphabeticalOrder(Workstation& ws);
// Makes sure the name codes are in memory again (every way out of a chooser, a letter
// search, a return to the main menu).
void RestoreNameCodes(Workstation& ws);

}  // namespace zel::workstation
