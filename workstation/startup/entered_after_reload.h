#pragma once
// The entered attributes after the data base was loaded anew: an editor working meanwhile may
// have deleted an attribute, which renumbers every attribute after it, so a number kept from
// before can name another attribute now.
#include "workstation/workstation.h"

namespace zel::workstation {

// After a load anew that found fewer attributes than `countBefore` (a deletion, which gives
// the deleted number to the highest attribute), finds each entered attribute again by the
// wording it was entered with: one whose number still carries that wording stays, one whose
// wording moved to another number follows it, one whose wording is gone is removed. An entry
// without a wording keeps its number. Returns how many were removed; any change empties the
// result lists. With as many attributes as before or more, nothing changes.
int FollowEnteredAttributes(Workstation& ws, int countBefore);

// Shows, once the data base's read lock is let go, the message about the entered attributes
// a reload removed (AttributesRemovedOnReload), if any, and forgets the count.
void TellRemovedAttributes(Workstation& ws);

// The message that tells the physician how many entered attributes were removed.
std::string RemovedAttributesMessage(int removed);

}  // namespace zel::workstation
