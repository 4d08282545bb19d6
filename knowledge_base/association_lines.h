#pragma once
// A typed association line as stored: readers cut an association line at its first double
// blank, so a run of blanks is kept as one blank and trailing blanks are dropped.
#include <string>
#include <string_view>

namespace zel::knowledge_base {

std::string AssociationLineAsStored(std::string_view typed);

}  // namespace zel::knowledge_base
