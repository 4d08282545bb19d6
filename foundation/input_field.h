#pragma once
// The field input: the only way text and numbers are typed. The caller hands in the request and
// gets the answer back; help uses screen.HelpRecord, and console.key holds the key that ended
// the field, as after every key wait.
#include <optional>
#include <string>

#include "foundation/console.h"

namespace zel::foundation {

// Where a field lies, how many characters it takes, the largest number it accepts (0: any), the
// text shown until the first key, and whether Ctrl-D ends the field instead of opening the disk
// directory or closing the document.
struct FieldRequest {
  int FieldRow = 1;
  int FieldColumn = 1;
  int FieldLength = 1;
  double FieldUpperBound = 0;
  std::string FieldDefault{};
  bool DirectoryKeyReturns = false;
};

// What the field was answered. KeyCode is the key that ended it: 13 Enter, 27 Esc, 32 a space
// as the first key, 4 Ctrl-D. FieldValue is 1 after Esc, a leading space or an empty Enter.
struct FieldResult {
  std::string FieldText{};
  double FieldValue = 0;
  bool FieldEscaped = false;
  bool FieldEmpty = false;
  int KeyCode = 0;

  // The space bar pressed before anything was typed (callers ask again).
  bool LeadingSpace() const;
  // FieldValue as a 16-bit integer (rounded to the nearest whole number); nothing when it lies
  // outside -32768..32767, so a caller refuses it instead of casting.
  std::optional<int> Integer() const;
};

FieldResult InputField(Console& console, const FieldRequest& request);

// A field with Ctrl-D opening the directory (or closing the document).
FieldResult InputField(Console& console, int row, int column, int length, double upperBound = 0,
                       const std::string& defaultText = "");

}  // namespace zel::foundation
