/*
 * Shows a help topic page by page at the top of the screen. ShowHelpOverlay copies the screen,
 * hides the cursor, runs ShowHelpFile and puts the screen back; ShowHelpFile itself leaves its
 * last page standing. It opens the file HelpFileName builds, gathers up to four records a page
 * through ReadHelpLine and waits for Space or Esc after each page. With help on diskette, the
 * diskette checks come before the file is opened and after it is closed.
 */
#include "foundation/help.h"

#include <cctype>
#include <optional>

#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "platform/files.h"

namespace zel::foundation {

namespace {

constexpr int kFirstTextRow = 2;
constexpr int kLastTextRow = 5;  // a page holds at most four lines
constexpr int kHintRow = 6;

bool DriveConfigured(const Console& console) {
  return !console.config.DataBaseDrive.empty() && console.config.DataBaseDrive != "$";
}

bool HelpOnDiskette(const Console& console) {
  return DriveConfigured(console) && console.config.DataBaseDriveNumber < 3;
}

struct HelpLine {
  char kind;
  std::string text;
};

// A record beyond the end of the file reads as nothing.
std::optional<HelpLine> ReadHelpLine(const platform::RandomFile& file, long record) {
  // Records count from 1. An empty read is how the end of the file is recognised.
  if (record < 1) return std::nullopt;
  const std::string data = file.Read(record);
  if (data.empty()) return std::nullopt;
  // The kind is upper-cased, so "c" continues a page just as "C" does; the unsigned char cast
  // keeps bytes above 127 valid for toupper.
  return HelpLine{static_cast<char>(std::toupper(static_cast<unsigned char>(data[0]))),
                  data.substr(1)};
}

// The frame has no bottom edge: the hint goes into row 6 below it. Its 79 columns are two borders
// and 77 of text, columns 2 to 78.
void DrawHelpBox(Console& console) {
  using namespace glyph;
  const int normal = console.screen.TextAttribute;
  SetReverseColors(console);
  WriteScreenText(console,
                  Repeated(kTopLeft, 1) + Repeated(kHorizontal, 77) + Repeated(kTopRight, 1), 1, 1);
  for (int row = kFirstTextRow; row <= kLastTextRow; ++row) {
    WriteScreenText(console, Repeated(kVertical, 1), row, 1);
    WriteScreenText(console, Repeated(kVertical, 1), row, 79);
  }
  console.screen.TextAttribute = normal;
}

void ClearHelpText(Console& console) {
  for (int row = kFirstTextRow; row <= kLastTextRow; ++row) {
    WriteScreenText(console, Blanks(77), row, 2);
  }
}

// Space or Esc; other keys are ignored.
int WaitSpaceOrEsc(Console& console) {
  for (;;) {
    // WaitForKey, not ReadKey, which could answer F1 by opening help inside help.
    WaitForKey(console);
    if (console.key.KeyCode == kKeySpace || console.key.KeyCode == kKeyEscape) {
      return console.key.KeyCode;
    }
  }
}

}  // namespace

std::string HelpFileName(const Console& console) {
  const std::string drive = DriveConfigured(console) ? console.config.DataBaseDrive : "";
  return drive + "help" + console.config.DataBaseName + console.profile->helpLetter;
}

void ShowHelpFile(Console& console, int record) {
  const ScreenCopy before = CopyScreen(console);
  if (HelpOnDiskette(console)) {
    CheckTelecomDiskette(console);
    PutScreen(console, before);
  }

  std::optional<platform::RandomFile> file;
  const Operation open{.kind = OperationKind::kHelpRead};
  if (!Guarded(console, open, [&] {
        file = platform::OpenExistingRandomFile(console.machine.drives(), HelpFileName(console),
                                                kHelpRecordLength);
      })) {
    // The telecommunications diskette may be in the drive now: ask for the data base's back.
    if (HelpOnDiskette(console)) CheckDataBaseDiskette(console);
    return;
  }

  // Tells a missing topic from a finished one: without it, a start record past the end would be
  // reread forever.
  bool shownAny = false;
  long next = record;
  bool ended = false;
  while (!ended) {
    std::optional<HelpLine> line;
    if (!Guarded(console, open, [&] { line = ReadHelpLine(*file, next); })) break;
    if (!line) {
      if (!shownAny) {
        console.machine.Beep();  // no such topic: back to where help was asked for
        break;
      }
      next = record;  // past the end of the file: the topic starts again
      continue;
    }
    if (!shownAny) DrawHelpBox(console);
    shownAny = true;
    ClearHelpText(console);

    int row = kFirstTextRow;
    char lastKind = line->kind;
    WriteScreenText(console, line->text, row, 2);
    ++next;
    // With kinds C, C, P from record 10, rows 2 to 4 are filled and next ends at 13. A fourth line
    // closes the page even if its kind is C.
    while (lastKind == 'C' && row < kLastTextRow) {
      std::optional<HelpLine> more;
      if (!Guarded(console, open, [&] { more = ReadHelpLine(*file, next); })) {
        ended = true;
        break;
      }
      if (!more) {
        // The file ended inside a page: this counts as the topic's end, so Space goes back to its
        // first record.
        lastKind = 'S';
        break;
      }
      ++next;
      ++row;
      WriteScreenText(console, more->text, row, 2);
      lastKind = more->kind;
    }
    if (ended) break;

    const int normal = console.screen.TextAttribute;
    SetReverseColors(console);
    WriteScreenText(console, console.messages.set2[7], kHintRow, 1);
    console.screen.TextAttribute = normal;

    if (WaitSpaceOrEsc(console) == kKeyEscape) break;
    ClearHelpText(console);
    // After P or a full page, next already points at the following record.
    if (lastKind == 'S') next = record;
  }
  file.reset();
  if (HelpOnDiskette(console)) CheckDataBaseDiskette(console);
}

void ShowHelpOverlay(Console& console) {
  // A private copy rather than SavedScreen, which the screen that asked for help may hold.
  const ScreenCopy before = CopyScreen(console);
  HideCursor(console);
  ShowHelpFile(console, console.screen.HelpRecord);
  PutScreen(console, before);
  console.machine.video.cursorVisible = true;
}

}  // namespace zel::foundation
