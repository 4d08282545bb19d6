#pragma once
// The field input: the only way text and numbers are typed. The request is console.field
// (row, column, length, upper bound, default, DirectoryKeyReturns); help uses
// screen.HelpRecord. Results: field.FieldText, FieldValue, FieldEscaped, FieldEmpty and
// key.KeyCode of the key that ended the input (13, 27, 32 for a leading space, 4 for Ctrl-D).
#include <optional>
#include <string>

#include "foundation/console.h"

namespace zel::foundation {

void InputField(Console& console);

// Sets the request (DirectoryKeyReturns cleared) and runs InputField.
void InputField(Console& console, int row, int column, int length, double upperBound = 0,
                const std::string& defaultText = "");

// FieldValue as a 16-bit integer (rounded to the nearest whole number); nothing when it lies
// outside -32768..32767, so a caller refuses it instead of casting.
std::optional<int> FieldInteger(const Console& console);

}  // namespace zel::foundation
