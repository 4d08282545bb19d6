#pragma once
// Storing text as the comments of a disease: the disease chosen by number or letters on
// ": Selecting a disease", the lines written as its comment chain in one change of the data
// base, under the writers' lock.
#include <optional>
#include <string>
#include <vector>

#include "telecom/comms.h"

namespace zel::telecom {

// Asks for the disease; nothing after Esc. Reads the counts, the name order and keys and
// the message texts it needs when start-up has not (back from the editor).
std::optional<int> ChooseCommentDisease(Comms& comms);

// Replaces the comments of `disease` by `lines` (each at most 36 characters, the paragraph
// mark at the end of a paragraph's last line). Raises SystemError; a failure changes nothing.
void StoreDiseaseComments(Comms& comms, int disease, const std::vector<std::string>& lines);

}  // namespace zel::telecom
