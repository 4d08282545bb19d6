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

// console.field keeps the last field's request and answer for the state handed to the next
// program; nothing else reads it. A field records itself when it ends, also when a failure
// abandons it (as far as it had come). DirectoryKeyReturns holds only while a field is open: an
// answered field leaves it cleared. While Ctrl-D runs the directory the record is the open
// field's with the default cleared, and the directory's own fields record themselves.
class FieldRecord {
 public:
  FieldRecord(Console& console, const FieldRequest& request, const FieldResult& result)
      : console_(console), request_(request), result_(result) {}
  FieldRecord(const FieldRecord&) = delete;
  FieldRecord& operator=(const FieldRecord&) = delete;
  ~FieldRecord() {
    if (!directoryOpen_) Write(!answered_ && request_.DirectoryKeyReturns, request_.FieldDefault);
  }

  void Answered() { answered_ = true; }
  void DirectoryOpens() {
    Write(request_.DirectoryKeyReturns, "");
    directoryOpen_ = true;
  }
  void DirectoryClosed() { directoryOpen_ = false; }

 private:
  void Write(bool directoryKeyReturns, const std::string& defaultText) {
    console_.field = FieldInput{
        request_.FieldRow,    request_.FieldColumn, request_.FieldLength, request_.FieldUpperBound,
        defaultText,          directoryKeyReturns,  result_.FieldText,    result_.FieldValue,
        result_.FieldEscaped, result_.FieldEmpty};
  }

  Console& console_;
  const FieldRequest& request_;
  const FieldResult& result_;
  bool answered_ = false;
  bool directoryOpen_ = false;
};

void DrawEmptyField(Console& console, const FieldRequest& request) {
  const int defaultLength = static_cast<int>(request.FieldDefault.size());
  WriteScreenText(
      console, request.FieldDefault + Repeated(glyph::kFill, request.FieldLength - defaultLength),
      request.FieldRow, request.FieldColumn);
  PlaceCursor(console, request.FieldRow, request.FieldColumn);
}

void StartOver(Console& console, const FieldRequest& request, FieldResult& result) {
  result.FieldText.clear();
  result.FieldEscaped = false;
  result.FieldEmpty = false;
  result.FieldValue = 0;
  DrawEmptyField(console, request);
}

// Ctrl-D without DirectoryKeyReturns: the document is closed or chosen; the caller's request
// (titles, default) is untouched and the text typed so far is dropped.
void RunDirectoryKey(Console& console, FieldResult& result, FieldRecord& record) {
  record.DirectoryOpens();
  DirectoryKey(console);
  record.DirectoryClosed();
  result.FieldText.clear();
  result.FieldValue = 0;
}

// Reads keys until the field is answered; the steps of the field input.
void ReadField(Console& console, const FieldRequest& request, FieldResult& result,
               FieldRecord& record) {
  const int row = request.FieldRow;
  const int column = request.FieldColumn;
  StartOver(console, request, result);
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
    const int typed = static_cast<int>(result.FieldText.size());
    switch (code) {
      case kKeyEnter:
        if (typed > 0) {
          result.FieldValue = platform::NumericValue(result.FieldText);
          WriteScreenText(console, Blanks(request.FieldLength - typed), row, column + typed);
        } else {
          result.FieldEmpty = true;
          result.FieldValue = 1;
          const int defaultLength = static_cast<int>(request.FieldDefault.size());
          WriteScreenText(console,
                          request.FieldDefault + Blanks(request.FieldLength - defaultLength), row,
                          column);
        }
        return;
      case kKeyEscape:
        result.FieldEscaped = true;
        result.FieldValue = 1;
        return;
      case kKeyBackspace:
        if (typed <= 1) {
          WriteScreenText(console, kFillCharacter, row, column);
          StartOver(console, request, result);
        } else {
          result.FieldText.pop_back();
          WriteScreenText(console, kFillCharacter, row, column + typed - 1);
          PlaceCursor(console, row, column + typed - 1);
        }
        continue;
      case kKeyCtrlD:
        if (!request.DirectoryKeyReturns) RunDirectoryKey(console, result, record);
        console.key.KeyCode = kKeyCtrlD;
        return;
      default:
        break;
    }
    if (code == kKeySpace && typed == 0) {
      result.FieldValue = 1;
      return;
    }
    WriteScreenText(console, std::string(1, static_cast<char>(code)), row, column + typed);
    result.FieldText.push_back(static_cast<char>(code));
    const bool tooLong = static_cast<int>(result.FieldText.size()) > request.FieldLength;
    const bool tooLarge = request.FieldUpperBound > 0 &&
                          platform::NumericValue(result.FieldText) > request.FieldUpperBound;
    if (tooLong || tooLarge) {
      WriteScreenText(console, Repeated(glyph::kFill, request.FieldLength) + " ", row, column);
      console.machine.Beep();
      StartOver(console, request, result);
      continue;
    }
    if (typed == 0 && !request.FieldDefault.empty()) {
      WriteScreenText(console, Repeated(glyph::kFill, request.FieldLength - 1), row, column + 1);
    }
    PlaceCursor(console, row, column + typed + 1);
  }
}

}  // namespace

bool FieldResult::LeadingSpace() const {
  return KeyCode == kKeySpace && FieldText.empty() && !FieldEscaped;
}

std::optional<int> FieldResult::Integer() const {
  const double rounded = std::nearbyint(FieldValue);
  if (!std::isfinite(rounded) || rounded < -32768 || rounded > 32767) return std::nullopt;
  return static_cast<int>(rounded);
}

FieldResult InputField(Console& console, const FieldRequest& request) {
  FieldResult result;
  {
    FieldRecord record(console, request, result);
    ReadField(console, request, result, record);
    result.KeyCode = console.key.KeyCode;
    record.Answered();
  }
  return result;
}

FieldResult InputField(Console& console, int row, int column, int length, double upperBound,
                       const std::string& defaultText) {
  return InputField(console, FieldRequest{.FieldRow = row,
                                          .FieldColumn = column,
                                          .FieldLength = length,
                                          .FieldUpperBound = upperBound,
                                          .FieldDefault = defaultText});
}

}  // namespace zel::foundation
