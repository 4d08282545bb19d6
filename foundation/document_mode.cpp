/*
 * Reads a text file in portions, cuts it into pieces of at most 75 characters and shows them
 * wrapped in a screen panel. OpenDocument reads the first portion into a copy of the state and
 * commits it only on success. F9 in HandleDocumentKey replaces that portion with the next one,
 * with ReadPosition carrying the byte offset from one read to the other. The scroll keys just
 * change FirstShownLine and rely on DrawDocumentPanel to bring it back into range. The text stops
 * at a Ctrl-Z or at the end of the file, whichever comes first.
 */
#include "foundation/document_mode.h"

#include <algorithm>
#include <sstream>

#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/system_error.h"

namespace zel::foundation {

namespace {

constexpr int kPanelTop = 5;
constexpr int kPanelBottom = 21;
constexpr int kStatementRetrieve = 520;
constexpr char kEndOfText = 0x1A;  // Ctrl-Z ends a DOS text file

bool IsBreak(char c) {
  return c == ' ' || c == ',' || c == '-' || c == '/' || c == '.' || c == '\r';
}

// Reads one piece of at most 75 characters; false at the end of the text.
bool ReadPiece(std::istream& in, std::string& piece) {
  piece.clear();
  bool lineEnded = false;
  while (piece.size() < static_cast<size_t>(kDocumentPiece)) {
    int c = in.get();
    if (c == EOF || c == kEndOfText) {
      // Ctrl-Z is put back so that AtTextEnd still sees it; once consumed, it would no longer stop
      // the bytes behind it from being read as text.
      if (c == kEndOfText) in.unget();
      break;
    }
    if (c == '\n') {
      lineEnded = true;
      break;
    }
    piece.push_back(static_cast<char>(c));
  }
  if (!lineEnded && piece.size() == static_cast<size_t>(kDocumentPiece)) {
    // A line of exactly 75 characters is one piece, not a piece and an empty line.
    if (in.peek() == '\n') {
      in.get();
      lineEnded = true;
    } else if (in.peek() == '\r') {
      in.get();
      if (in.peek() == '\n') {
        in.get();
        lineEnded = true;
      } else {
        // A carriage return with no line feed behind it is text, so it goes back and starts the
        // next piece.
        in.unget();
      }
    }
  }
  if (lineEnded && !piece.empty() && piece.back() == '\r') piece.pop_back();
  // An empty line gives true with an empty piece; false needs both no characters and no line end.
  // A line of 80 characters gives pieces of 75 and 5.
  return lineEnded || !piece.empty();
}

bool AtTextEnd(std::istream& in) {
  int c = in.peek();
  return c == EOF || c == kEndOfText;
}

}  // namespace

void RetrieveDocumentPortion(const platform::Drives& drives, DocumentState& document,
                             const DocumentBudget& budget) {
  document.DocumentLines.clear();
  // The file layer raises its failures with their real numbers; the pieces are cut from the
  // bytes from the read position on.
  // Never more than the budget can take: pieces of 75 characters, their line ends and the
  // look-ahead after the last one.
  const size_t readLimit = budget.maxCharacters + 2 * (budget.maxLines + 1) + kDocumentPiece + 4;
  // One byte over the limit is asked for, so a longer result than readLimit proves that the file
  // goes on. A failure throws here before ReadPosition moves, so a repeat reads the same portion.
  std::string bytes = platform::ReadFileFrom(drives, document.DocumentFileName,
                                             document.ReadPosition, readLimit + 1);
  const bool cut = bytes.size() > readLimit;
  if (cut) bytes.resize(readLimit);
  std::istringstream in(bytes);
  size_t characters = 0;
  std::string piece;
  // The character limit is tested before a piece is read, so the last piece can pass it by up to
  // 74 characters; readLimit leaves room for that.
  while (document.DocumentLines.size() < budget.maxLines && characters < budget.maxCharacters &&
         !AtTextEnd(in) && ReadPiece(in, piece)) {
    characters += piece.size();
    document.DocumentLines.push_back(piece);
  }
  // A read cut at its limit leaves more of the file unread.
  document.MoreAvailable = !AtTextEnd(in) || cut;
  // Peeking at the end sets the end-of-file state, in which tellg returns -1. Once that is
  // cleared, tellg gives the bytes used from this buffer, which are added to the file position.
  in.clear();
  document.ReadPosition += static_cast<int64_t>(in.tellg());
}

std::vector<std::string> WrapDocumentLine(const std::string& line, int width) {
  std::vector<std::string> rows;
  std::string rest = line;
  const size_t w = static_cast<size_t>(std::max(width, 1));
  while (rest.size() > w) {
    size_t cut = w;
    // Searches back from the last column that fits and cuts behind the break character, which so
    // stays on its row. At width 10, "heart disease" breaks at index 5 and gives "heart " and
    // "disease". With no break the cut stays at w, so rest still shrinks in each round.
    for (size_t i = w; i-- > 0;) {
      if (IsBreak(rest[i])) {
        cut = i + 1;
        break;
      }
    }
    rows.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
  }
  rows.push_back(rest);
  return rows;
}

void DrawDocumentPanel(Console& console, DocumentState& document) {
  const int count = static_cast<int>(document.DocumentLines.size());
  // Clamping here lets the scroll keys add and subtract freely: with 40 lines, 30 + 16 becomes 40
  // and 5 - 16 becomes 1. An empty document gets 1 and a blank panel.
  document.FirstShownLine = std::clamp(document.FirstShownLine, 1, std::max(count, 1));
  const int left = document.PanelLeft;
  const int width = document.PanelWidth;

  WriteScreenText(console, Blanks(width + 1), 4, left);
  std::string heading = document.MoreAvailable ? "F9=Retrieve more of " : "";
  heading += document.DocumentFileName;
  SetReverseColors(console);
  WriteScreenText(console, heading.substr(0, static_cast<size_t>(width + 1)), 4, left);
  SetNormalColors(console);

  int row = kPanelTop;
  for (int line = document.FirstShownLine; line <= count && row <= kPanelBottom; ++line) {
    for (const std::string& text : WrapDocumentLine(document.DocumentLines[line - 1], width)) {
      if (row > kPanelBottom) break;
      WriteScreenText(console, text + Blanks(width - static_cast<int>(text.size())), row++, left);
    }
  }
  for (; row <= kPanelBottom; ++row) WriteScreenText(console, Blanks(width), row, left);
}

bool HandleDocumentKey(Console& console, DocumentState& document, int scanCode,
                       const DocumentBudget& budget) {
  namespace scan = platform::scan;
  const int count = static_cast<int>(document.DocumentLines.size());
  switch (scanCode) {
    case scan::kCtrlHome:
      document.FirstShownLine = 1;
      break;
    case scan::kCtrlEnd:
      document.FirstShownLine = count;
      break;
    case scan::kCtrlPgDn:
      // One less than the panel's 17 rows, so text that does not wrap keeps one line in view
      // across the jump.
      document.FirstShownLine += 16;
      break;
    case scan::kCtrlPgUp:
      document.FirstShownLine -= 16;
      break;
    case scan::kCtrlRight:
      document.FirstShownLine += 1;
      break;
    case scan::kCtrlLeft:
      document.FirstShownLine -= 1;
      break;
    case scan::kF9: {
      if (!document.MoreAvailable) break;
      const Configuration& config = console.config;
      const bool diskette = document.DocumentDriveNumber < 3;
      if (diskette) {
        SaveScreen(console);
        ClearScreen(console);
        const char letter = static_cast<char>('A' + std::max(document.DocumentDriveNumber, 1) - 1);
        WriteScreenText(
            console,
            std::string("Please insert diskette with document file in drive ") + letter + ":, and",
            11, 10);
        WriteScreenText(console, config.PromptContinue, 13, 27);
        console.screen.InPrompt = true;
        WaitEnterOrEsc(console);
        console.screen.InPrompt = false;
      }
      Guarded(console, {kStatementRetrieve, OperationKind::kOrdinary, "", "", {}, "PRN"},
              [&] { RetrieveDocumentPortion(console.machine.drives(), document, budget); });
      if (diskette) {
        // The document's diskette may have taken the place of a working one, so the user is asked
        // to put that back before the work goes on.
        if (document.DocumentDriveNumber == config.ProgramDriveNumber) {
          CheckDiskette(console, "Program", document.DocumentDriveNumber);
        }
        if (console.profile->telecomDiskette) {
          CheckTelecomDiskette(console);
        } else {
          CheckDataBaseDiskette(console);
        }
        RestoreScreen(console);
      }
      document.FirstShownLine = 1;
      break;
    }
    default:
      return false;
  }
  platform::VideoMemory& video = console.machine.video;
  const int row = video.cursorRow, column = video.cursorColumn;
  const bool visible = video.cursorVisible;
  DrawDocumentPanel(console, document);
  PlaceCursor(console, row, column, visible);
  return true;
}

void OpenDocument(Console& console, DocumentState& document, const std::string& pcName,
                  const DocumentBudget& budget) {
  DocumentState opened = document;
  opened.DocumentFileName = pcName;
  // "B:NOTES.TXT" takes its drive from the name; a name without a colon in second place counts as
  // lying on the data base drive.
  opened.DocumentDriveNumber = pcName.size() >= 2 && pcName[1] == ':'
                                   ? platform::DriveNumber(pcName)
                                   : console.config.DataBaseDriveNumber;
  opened.ReadPosition = 0;
  if (console.profile->documentAcrossTheScreen) {
    opened.PanelLeft = 1, opened.PanelRight = 79, opened.PanelWidth = 79;
  } else {
    opened.PanelLeft = 42, opened.PanelRight = 77, opened.PanelWidth = 36;
  }
  RetrieveDocumentPortion(console.machine.drives(), opened, budget);
  opened.FirstShownLine = 1;
  opened.DocumentMode = kDocumentShown;
  document = std::move(opened);
  console.failure.DocumentFileName = pcName;
}

void CloseDocument(Console& console, DocumentState& document) {
  document.MoreAvailable = false;
  document.DocumentMode = 0;
  for (int row = 4; row <= kPanelBottom; ++row) WriteScreenText(console, Blanks(39), row, 40);
  RedrawScreenFrame(console);
}

}  // namespace zel::foundation
