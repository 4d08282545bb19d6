/*
 * Shows a disk directory in pages and lets the user pick a document from it by typing a name.
 * Listing runs the search through DOS calls whose state stays in console.dosSearch, so a later
 * page can go on where the last one stopped. DiskDirectoryDisplay handles the typed answers: Space
 * turns the page, a wildcard starts another listing, and another name is opened through the
 * document hooks. DirectoryKey wraps this for the key itself, closing a document that is open or
 * else showing the directory, and puts the earlier screen back in both cases.
 */
#include "foundation/directory_display.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/prompt_guard.h"
#include "foundation/screen.h"
#include "platform/dos_call.h"
#include "platform/drives.h"

namespace zel::foundation {

namespace {

// Six columns of 18 names, on rows 4 to 21; DirectoryCell relies on the same layout.
constexpr int kPageNames = 108;
constexpr int kColumnNames = 18;

// The drive letter named in a typed text ("X:" anywhere in it), or 0.
char NamedDrive(const std::string& text) {
  // "B:NOTES.TXT" gives 'B'. Only the first colon counts, and a text that starts with one names no
  // drive.
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return 0;
  return text[colon - 1];
}

bool HasWildcard(const std::string& text) {
  return text.find_first_of("?*") != std::string::npos;
}

class Listing {
 public:
  explicit Listing(Console& console) : console_(console) {}

  // Shows up to 108 names of a fresh search (or of the search going on) below the frame.
  void ShowPage(const std::string& pattern, bool continueSearch) {
    console_.screen.NoSplit = true;
    DrawScreenFrame(console_);
    console_.screen.NoSplit = false;
    if (!continueSearch) {
      // Function 1Ah sets the transfer area in which the search functions 4Eh and 4Fh return what
      // they find. It is needed only before a fresh search.
      platform::DosRegisters transfer;
      transfer.ah = 0x1A;
      Call(transfer, "");
    }
    int shown = 0;
    std::string previous;
    cut_ = false;
    bool first = !continueSearch;
    while (shown < kPageNames) {
      platform::DosRegisters find;
      // 4Eh finds the first match and 4Fh the next; a continued page begins with 4Fh at once.
      find.ah = first ? 0x4E : 0x4F;
      find.ch = 0x00;
      find.cl = 0x37;  // every kind of entry
      first = false;
      // The search has ended or failed: `cut_` stays false, so the next Space starts again from
      // the first page.
      if (!Call(find, pattern)) return;
      const std::string name = console_.dosSearch.lastName;
      // Drops a name equal to the one just before it without using up a cell.
      if (name == previous) continue;
      previous = name;
      ++shown;
      const ListingCell cell = DirectoryCell(shown);
      WriteScreenText(console_, name, cell.row, cell.column);
    }
    // Set as soon as 108 names are shown, without asking whether another follows.
    cut_ = true;
  }
  bool Cut() const { return cut_; }

 private:
  // A search call succeeds when no critical error ended it and AL holds no error code.
  bool Call(platform::DosRegisters& registers, const std::string& pattern) {
    // Starts at 255, the value that stands for no critical error in the test below.
    int result = 255;
    platform::CallDosInterrupt(console_.machine.drives(), console_.dosSearch, result, 0x21,
                               registers, pattern);
    return result == 255 && registers.al == 0;
  }

  Console& console_;
  bool cut_ = false;
};

void InsertDocumentDiskette(Console& console, int driveNumber) {
  // Has to be a named object: a temporary would end with this statement instead of lasting until
  // the key is pressed.
  const PromptGuard prompt(console);
  ClearScreen(console);
  // Drive number 1 gives "A" and 2 gives "B".
  const std::string letter(1, static_cast<char>('A' + driveNumber - 1));
  WriteScreenText(
      console, "Please insert diskette with document file in drive " + letter + ":, and", 11, 10);
  WriteScreenText(console, console.config.PromptContinue, 13, 27);
  WaitEnterOrEsc(console);
}

std::string FileNamePrompt(const Console& console) {
  return console.messages.set1[8] + " " + console.messages.set1[9] + "     Enter file name: ";
}

}  // namespace

// `k` counts from 1, down each column first: 1 is row 4, column 2; 18 is row 21, column 2; 19 is
// row 4, column 15; 108 is row 21, column 67. The columns are 13 apart, which leaves a blank after
// a 12-character name such as "DOCUMENT.TXT". The limits on `group` keep the table index within 0
// to 5.
ListingCell DirectoryCell(int k) {
  const int row = k % kColumnNames == 0 ? 21 : k % kColumnNames + 3;
  static constexpr int kColumns[] = {2, 15, 28, 41, 54, 67};
  const int group = std::min((std::max(k, 1) - 1) / kColumnNames, 5);
  return {row, kColumns[group]};
}

void DiskDirectoryDisplay(Console& console) {
  ScreenState& screen = console.screen;
  const std::string title = screen.ScreenTitle;
  const std::string subtitle = screen.ScreenSubtitle;
  const int helpRecord = screen.HelpRecord;
  screen.ScreenTitle = ": Disk Directory Display";
  screen.ScreenSubtitle.clear();

  std::string driveText = console.config.DataBaseDrive;
  int driveNumber = console.config.DataBaseDriveNumber;
  // Only drives 1 and 2 ask for a diskette before they are read.
  if (driveNumber < 3) InsertDocumentDiskette(console, driveNumber);

  Listing listing(console);
  std::string pattern = driveText + "*.*";
  listing.ShowPage(pattern, false);
  for (;;) {
    DisplayPromptAtColumn(console, FileNamePrompt(console), 4);
    screen.HelpRecord = console.profile->directoryHelpRecord;
    const FieldResult field = InputField(
        console,
        FieldRequest{
            .FieldRow = 23, .FieldColumn = 61, .FieldLength = 14, .DirectoryKeyReturns = true});
    // Ctrl-D is returned by the field so that it leaves this display instead of opening another
    // one inside it.
    if (field.FieldEscaped || field.KeyCode == kKeyCtrlD) break;
    if (field.FieldEmpty) {
      console.machine.Beep();
      continue;
    }
    if (field.KeyCode == kKeySpace) {
      // Goes on after a full page, and otherwise lists the same pattern from its beginning.
      listing.ShowPage(pattern, listing.Cut());
      continue;
    }
    const std::string typed = field.FieldText;
    const char drive = NamedDrive(typed);
    // A drive once typed holds for later names: after "C:*.TXT", the answer "NOTES.TXT" becomes
    // "C:NOTES.TXT".
    const std::string name = drive != 0 ? typed : driveText + typed;
    if (drive != 0) {
      driveText = std::string(1, drive) + ":";
      driveNumber = platform::DriveNumber(driveText);
    }
    if (HasWildcard(typed)) {
      pattern = name;
      listing.ShowPage(pattern, false);
      continue;
    }
    // Stored before the opening, because the error handler reads the failure state. Without
    // document hooks this name is the only result.
    console.failure.DocumentFileName = name;
    if (console.document == nullptr) break;
    const Operation open{.StatementNumber = statement::kDocumentOpen,
                         .kind = OperationKind::kDocumentOpen};
    // If the document could not be opened, the loop asks for another name.
    if (Guarded(console, open, [&] { console.document->Open(console, name); })) {
      ClearListArea(console);
      break;
    }
  }

  // Looks at the drive named last: if it is also the program's diskette drive, a document diskette
  // may be in place of the program's. The data base diskette is checked whichever drive was used.
  if (driveNumber == console.config.ProgramDriveNumber && driveNumber < 3) {
    CheckDiskette(console, "Program", driveNumber);
  }
  CheckDataBaseDiskette(console);
  screen.ScreenTitle = title;
  screen.ScreenSubtitle = subtitle;
  screen.HelpRecord = helpRecord;
}

void DirectoryKey(Console& console) {
  // This call's own copy, which both branches put back, so it does not hang on the saved screen
  // kept in the console.
  const ScreenCopy before = CopyScreen(console);
  SaveScreen(console);
  if (console.DocumentMode()) {
    console.document->Close(console);
    PutScreen(console, before);
    // Clears columns 40 to 78, the right half where the document panel was. The document is closed
    // before the frame is redrawn, so DocumentMode is already false by then.
    for (int row = 4; row <= 21; ++row) WriteScreenText(console, Blanks(39), row, 40);
    RedrawScreenFrame(console);
    return;
  }
  DiskDirectoryDisplay(console);
  PutScreen(console, before);
  // The restored screen dates from before the document was opened, so the frame is drawn again for
  // document mode.
  if (console.DocumentMode()) RedrawScreenFrame(console);
}

}  // namespace zel::foundation
