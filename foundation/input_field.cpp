#include "foundation/input_field.h"

#include <cmath>

#include "foundation/directory_display.h"
#include "foundation/help.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "platform/numeric_text.h"

namespace zel::foundation {

namespace {

const std::string kFillCharacter = Repeated(glyph::kFill, 1);

// Characters that break the comma-separated files: the separators and the quote.
bool BreaksTextFiles(int code) {
  return code == ';' || code == ',' || code == '"';
}

// Control codes the field handles; every other code below 32 (and extended keys) beeps.
bool Accepted(int code) {
  return code == kKeyCtrlD || code == kKeyBackspace || code == kKeyEnter || code == kKeyEscape ||
         code >= kKeySpace;
}

void DrawEmptyField(Console& console) {
  const FieldInput& field = console.field;
  const int defaultLength = static_cast<int>(field.FieldDefault.size());
  WriteScreenText(console,
                  field.FieldDefault + Repeated(glyph::kFill, field.FieldLength - defaultLength),
                  field.FieldRow, field.FieldColumn);
  PlaceCursor(console, field.FieldRow, field.FieldColumn);
}

void StartOver(Console& console) {
  FieldInput& field = console.field;
  field.FieldText.clear();
  field.FieldEscaped = false;
  field.FieldEmpty = false;
  field.FieldValue = 0;
  DrawEmptyField(console);
}

// Ctrl-D without DirectoryKeyReturns: the document is closed or chosen, the titles and the
// default survive.
void RunDirectoryKey(Console& console) {
  const std::string defaultText = console.field.FieldDefault;
  const FieldInput request = console.field;
  console.field.FieldDefault.clear();
  DirectoryKey(console);
  console.field = request;
  console.field.FieldDefault = defaultText;
  console.field.FieldText.clear();
  console.field.FieldValue = 0;
}

}  // namespace

void InputField(Console& console) {
  FieldInput& field = console.field;
  const int row = field.FieldRow;
  const int column = field.FieldColumn;
  StartOver(console);
  for (;;) {
    WaitForKey(console);
    const KeyResult& key = console.key;
    const int code = key.KeyCode;
    if (key.ExtendedKey && key.ScanCode == platform::scan::kF1) {
      ShowHelpOverlay(console);
      continue;
    }
    if (BreaksTextFiles(code)) {
      console.machine.Beep();
      continue;
    }
    if (key.ExtendedKey && console.DocumentMode()) {
      const auto cursorRow = console.machine.video.cursorRow;
      const auto cursorColumn = console.machine.video.cursorColumn;
      if (console.document->HandleKey(console, key.ScanCode)) {
        PlaceCursor(console, cursorRow, cursorColumn);
        continue;
      }
    }
    if (key.ExtendedKey || !Accepted(code)) {
      console.machine.Beep();
      continue;
    }
    const int typed = static_cast<int>(field.FieldText.size());
    switch (code) {
      case kKeyEnter:
        if (typed > 0) {
          field.FieldValue = platform::NumericValue(field.FieldText);
          WriteScreenText(console, Blanks(field.FieldLength - typed), row, column + typed);
        } else {
          field.FieldEmpty = true;
          field.FieldValue = 1;
          const int defaultLength = static_cast<int>(field.FieldDefault.size());
          WriteScreenText(console, field.FieldDefault + Blanks(field.FieldLength - defaultLength),
                          row, column);
        }
        return;
      case kKeyEscape:
        field.FieldEscaped = true;
        field.FieldValue = 1;
        return;
      case kKeyBackspace:
        if (typed <= 1) {
          WriteScreenText(console, kFillCharacter, row, column);
          StartOver(console);
        } else {
          field.FieldText.pop_back();
          WriteScreenText(console, kFillCharacter, row, column + typed - 1);
          PlaceCursor(console, row, column + typed - 1);
        }
        continue;
      case kKeyCtrlD:
        if (!field.DirectoryKeyReturns) RunDirectoryKey(console);
        console.key.KeyCode = kKeyCtrlD;
        return;
      default:
        break;
    }
    if (code == kKeySpace && typed == 0) {
      field.FieldValue = 1;
      return;
    }
    WriteScreenText(console, std::string(1, static_cast<char>(code)), row, column + typed);
    field.FieldText.push_back(static_cast<char>(code));
    const bool tooLong = static_cast<int>(field.FieldText.size()) > field.FieldLength;
    const bool tooLarge = field.FieldUpperBound > 0 &&
                          platform::NumericValue(field.FieldText) > field.FieldUpperBound;
    if (tooLong || tooLarge) {
      WriteScreenText(console, Repeated(glyph::kFill, field.FieldLength) + " ", row, column);
      console.machine.Beep();
      StartOver(console);
      continue;
    }
    if (typed == 0 && !field.FieldDefault.empty()) {
      WriteScreenText(console, Repeated(glyph::kFill, field.FieldLength - 1), row, column + 1);
    }
    PlaceCursor(console, row, column + typed + 1);
  }
}

void InputField(Console& console, int row, int column, int length, double upperBound,
                const std::string& defaultText) {
  FieldInput& field = console.field;
  field.FieldRow = row;
  field.FieldColumn = column;
  field.FieldLength = length;
  field.FieldUpperBound = upperBound;
  field.FieldDefault = defaultText;
  field.DirectoryKeyReturns = false;
  InputField(console);
}

std::optional<int> FieldInteger(const Console& console) {
  const double rounded = std::nearbyint(console.field.FieldValue);
  if (!std::isfinite(rounded) || rounded < -32768 || rounded > 32767) return std::nullopt;
  return static_cast<int>(rounded);
}

}  // namespace zel::foundation
