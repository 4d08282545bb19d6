#pragma once
// A field on the prompt line (row 23) below its prompt, as the directories ask for entries.
#include <string>

#include "foundation/input_field.h"
#include "telecom/comms.h"

namespace zel::telecom {

// Shows `prompt` from `promptColumn`, then reads a field of `length` characters at
// `fieldColumn` with `help` as the help record and `defaultText` as its default.
foundation::FieldResult AskOnPromptLine(Comms& comms, const std::string& prompt, int promptColumn,
                                        int fieldColumn, int length, double bound, int help,
                                        const std::string& defaultText = "");

}  // namespace zel::telecom
