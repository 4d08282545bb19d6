/*
 * Edits the comment text of a shared state in a window on the text screen and hands the state back
 * to the program it came from. The Editor constructor takes over the handed state and copies its
 * lines into a working text; RunEditor then loops over drawing, the space check, one key and
 * HandleKey. Edits change only the working text, and Leave stores it into the state before control
 * passes to the caller; copied lines are the exception and go into the state at once. Line numbers
 * count from 1, columns from 0, and the line still being typed is numbered one past the stored
 * lines. A mark line of 0 means that no block is marked.
 */
#include "document_editor/editor.h"

#include <algorithm>
#include <cstdio>

#include "document_editor/profile.h"
#include "foundation/configuration.h"
#include "foundation/errors.h"
#include "foundation/help.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"
#include "platform/keyboard.h"
#include "platform/system_error.h"
#include "platform/video_memory.h"

namespace zel::document_editor {

namespace {

using foundation::Console;

// ASCII gives Ctrl with a letter that letter's place in the alphabet, C being 3 and X 24.
// Backspace and Tab therefore share their codes with Ctrl-H and Ctrl-I.
constexpr int kCtrlC = 3, kCtrlD = 4, kCtrlF = 6, kBackspace = 8, kTab = 9, kEnter = 13,
              kCtrlT = 20, kCtrlV = 22, kCtrlX = 24, kCtrlY = 25, kEscape = 27;

// The window as the shared state describes it.
void LoadText(Editor& editor) {
  const foundation::EditingState& e = editor.state.editing;
  EditorText& t = editor.text;
  t.lines = e.CommentLines;
  t.open = e.OpenLine;
  // Every shown row is padded or cut to this width, so a handed width outside the screen is forced
  // into range before anything uses it.
  t.width = std::clamp(e.WindowWidth, 2, platform::kScreenColumns - 1);
  t.topLine = e.TopLine;
  t.currentLine = e.CurrentLine;
  // The caller left the cursor where editing goes on.
  t.column = editor.console.machine.video.cursorColumn - e.WindowLeft;
  t.insert = false;
  // Characters that a comment never holds inside a line (a mark only at a line's end).
  auto clean = [](std::string& line, bool markAllowed) {
    // The mark is looked up on the untouched line, because the filter below sees only the text
    // without it; it is put back at the end.
    const bool mark = markAllowed && HasMark(line);
    std::string kept;
    for (char c : TextOf(line)) {
      // Without the cast, characters above 127 would be negative where char is signed and would
      // fail the test for 32.
      const auto code = static_cast<unsigned char>(c);
      if (code >= 32 && code != 127 && code != 255) kept.push_back(c);
    }
    if (mark) kept.push_back(kParagraphMark);
    line = std::move(kept);
  };
  for (auto& line : t.lines) clean(line, true);
  // The open line has not ended yet, so it gets no mark back.
  clean(t.open, false);
  // Comes last: the handed line numbers and the computed column may not fit the text once it is
  // cleaned.
  KeepInRange(t);
}

// Column, insert mode and mark are not stored; they end with this editor.
void StoreText(Editor& editor) {
  foundation::EditingState& e = editor.state.editing;
  e.CommentLines = editor.text.lines;
  e.OpenLine = editor.text.open;
  e.TopLine = editor.text.topLine;
  e.CurrentLine = editor.text.currentLine;
}

int WindowLeft(const Editor& editor) {
  return editor.state.editing.WindowLeft;
}

// Right-aligned in `digits` places, so 7 in 3 places gives two blanks and the 7. A longer number
// is not cut and takes more room.
std::string Number(int value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%*d", digits, value);
  return buffer;
}

void Beep(Editor& editor) {
  editor.console.machine.Beep();
}

// Help on the editor's keys, the caller's help record kept.
void EditorHelp(Console& console) {
  const int callersRecord = console.screen.HelpRecord;
  console.screen.HelpRecord = kEditorHelpRecord;
  foundation::ShowHelpOverlay(console);
  console.screen.HelpRecord = callersRecord;
}

// The space message in the message box, where F1 gives the editor's help; Enter or Esc
// answers it and the screen comes back.
void SpaceMessage(Editor& editor) {
  Console& console = editor.console;
  // Must be copied before the screen is cleared, as it is what comes back at the end.
  const foundation::ScreenCopy before = foundation::CopyScreen(console);
  foundation::ClearScreen(console);
  const std::string message = kSpaceMessage;
  // Centred by length: 20 characters start in column 39 - 10 = 29, and 21 characters in column 28.
  foundation::WriteScreenText(console, message, 11,
                              39 - (static_cast<int>(message.size()) + 1) / 2);
  const std::string& prompt = console.config.PromptContinue;
  foundation::WriteScreenText(console, prompt, 13, 26);
  foundation::PlaceCursor(console, 13, 26 + static_cast<int>(prompt.size()));
  for (;;) {
    foundation::WaitForKey(console);
    const foundation::KeyResult& key = console.key;
    if (key.ExtendedKey && key.ScanCode == platform::scan::kF1) {
      EditorHelp(console);
    } else if (!key.ExtendedKey && (key.KeyCode == kEnter || key.KeyCode == kEscape)) {
      break;
    }
  }
  foundation::PutScreen(console, before);
}

int AssociationLines(const Editor& editor) {
  const auto& e = editor.state.editing;
  return e.PredisposingCount + e.SimilarCount + e.ComplicationCount;
}

// The most comment lines the budget and the line limit allow.
int LineRoom(const Editor& editor) {
  // What is left of the free bytes once the association lines are paid for, with no comment lines
  // counted yet.
  const double spare = editor.state.failure.FreeBytes - SpaceNeeded(AssociationLines(editor), 0);
  // At 40 to a line, rounded down: 100 spare gives room for 2 lines. An overdrawn budget gives 0,
  // not a negative count.
  const int byBudget = spare < 0 ? 0 : static_cast<int>(spare / 40);
  return std::min(kMaxLines, byBudget);
}

void ShowFailure(Editor& editor, int errorNumber, int statementNumber);

void Leave(Editor& editor) {
  StoreText(editor);
  try {
    foundation::ContinueIn(editor.console, editor.state, editor.caller, editor.writerLock);
  } catch (const platform::SystemError& failure) {
    ShowFailure(editor, failure.number(), statement::kLeave);
  }
}

// Ctrl-D with a document shown: the panel goes and the window takes the comment layout.
void CloseDocumentHere(Editor& editor) {
  Console& console = editor.console;
  editor.document.Close(console);
  auto& e = editor.state.editing;
  // 36 columns from column 23 end in column 58. The width is also set in the working text, since
  // drawing takes the left edge from the state but the width from the text.
  e.WindowLeft = 23;
  e.WindowRightLimit = 58;
  e.WindowWidth = 36;
  editor.text.width = 36;
  foundation::SetReverseColors(console);
  foundation::WriteScreenText(console, "Comments:", 4, 23);
  foundation::SetNormalColors(console);
  foundation::DisplayPromptCentered(console, console.screen.PromptText);
  // The window has moved, so the remembered rows no longer tell what the screen shows there.
  editor.rowsShown = false;
  KeepInRange(editor.text);
}

void CopyBlock(Editor& editor) {
  // Without a mark the block is the cursor's line, and the open line is not yet a line that can be
  // copied. With a mark, BlockOf ends the block at the last stored line instead.
  if (editor.markLine == 0 && editor.text.OnOpenLine()) {
    Beep(editor);
    return;
  }
  editor.state.editing.CopiedLines = CopyLines(editor.text, BlockOf(editor));
  editor.markLine = 0;
}

void CutBlock(Editor& editor) {
  if (editor.markLine == 0 && editor.text.OnOpenLine()) {
    Beep(editor);
    return;
  }
  const LineRange block = BlockOf(editor);
  // Copied before the cut, while the range still points at these lines.
  editor.state.editing.CopiedLines = CopyLines(editor.text, block);
  CutLines(editor.text, block);
  editor.markLine = 0;
}

void PasteBlock(Editor& editor) {
  const auto& copied = editor.state.editing.CopiedLines;
  if (copied.empty()) {
    Beep(editor);
    return;
  }
  // The copied lines stay in the state, so the same block can be pasted again. The mark is dropped
  // even when there was no room.
  if (!PasteLines(editor.text, copied, LineRoom(editor))) SpaceMessage(editor);
  editor.markLine = 0;
}

void FindText(Editor& editor) {
  Console& console = editor.console;
  const foundation::ScreenCopy before = foundation::CopyScreen(console);
  foundation::WriteScreenText(console, foundation::Blanks(78), 23, 2);
  foundation::WriteScreenText(console, "Find:", 23, 4);
  foundation::FieldRequest request;
  request.FieldRow = 23;
  request.FieldColumn = 10;
  request.FieldLength = 30;
  request.DirectoryKeyReturns = true;
  const foundation::FieldResult answer = foundation::InputField(console, request);
  // The search row is restored before the answer is looked at, so that each way out leaves the
  // screen as it was.
  foundation::PutScreen(console, before);
  if (answer.FieldEscaped || answer.KeyCode != kEnter) return;
  std::string needle = answer.FieldText;
  // Enter on an empty field repeats the last search, including one that found nothing; with no
  // earlier search nothing happens.
  if (needle.empty()) needle = editor.lastSearch;
  if (needle.empty()) return;
  editor.lastSearch = needle;
  if (!Find(editor.text, needle)) foundation::ShowMessageBox(console, needle + " not found;");
}

// Ctrl+Esc: the caller stores nothing; a typed open line is kept among the lines it holds.
void Abort(Editor& editor) {
  EditorText& t = editor.text;
  // Set before Leave, which hands over the state carrying this flag.
  editor.state.handover.EditorAborted = true;
  if (!t.open.empty()) {
    std::string line = t.open;
    // A line shorter than the window ends a paragraph and gets the mark; at width 36, one of 20
    // characters gets it and one of 36 does not.
    if (static_cast<int>(line.size()) < t.width) line += kParagraphMark;
    t.lines.push_back(std::move(line));
    t.open.clear();
    // The cursor goes to the open line, now empty, behind the line just added.
    t.currentLine = t.Count() + 1;
    t.column = 0;
    KeepInRange(t);
  }
  Leave(editor);
}

// Keys without an editing meaning give no value, and HandleKey beeps for them.
std::optional<EditKey> CursorKey(int scanCode) {
  namespace scan = platform::scan;
  switch (scanCode) {
    case scan::kHome:
      return EditKey::kHome;
    case scan::kEnd:
      return EditKey::kEnd;
    case scan::kPgUp:
      return EditKey::kPgUp;
    case scan::kPgDn:
      return EditKey::kPgDn;
    case scan::kUp:
      return EditKey::kUp;
    case scan::kDown:
      return EditKey::kDown;
    case scan::kLeft:
      return EditKey::kLeft;
    case scan::kRight:
      return EditKey::kRight;
    case scan::kIns:
      return EditKey::kIns;
    case scan::kDel:
      return EditKey::kDel;
    default:
      return std::nullopt;
  }
}

// A key pasted from the terminal: always inserted; a line end ends the paragraph, a tab is a
// blank, other control characters are dropped.
void PastedKey(Editor& editor, int code, bool limited) {
  if (limited) return;
  EditorText& t = editor.text;
  if (code == kEnter) {
    // ApplyKey takes the mode from the text, so insert is switched on for this one key and the
    // user's own mode put back.
    const bool insert = t.insert;
    t.insert = true;
    ApplyKey(t, EditKey::kEnter);
    t.insert = insert;
    return;
  }
  if (code == kTab) code = ' ';
  // The result is ignored: a pasted character that is refused makes no beep, unlike a typed one.
  TypeCharacter(t, static_cast<char>(code), /*alwaysInsert=*/true);
}

// One key. An exit continues in the caller and does not come back.
void HandleKey(Editor& editor, bool limited) {
  Console& console = editor.console;
  EditorText& t = editor.text;
  const foundation::KeyResult& key = console.key;
  const int code = key.KeyCode;
  // Esc and Ctrl+Esc arrive with the same key code; only the keyboard flags tell them apart.
  const bool ctrl = (console.machine.KeyboardFlags() & platform::kbflag::kCtrl) != 0;

  if (!key.ExtendedKey && code == kEscape) {
    if (ctrl) return Abort(editor);
    return Leave(editor);
  }
  // When the caller is kComms, Ctrl-D is no exit and falls through to the ordinary keys.
  if (!key.ExtendedKey && code == kCtrlD && editor.caller != foundation::ProgramId::kComms) {
    editor.state.editing.SavedOpenLine = t.open;
    if (editor.document.DocumentOpen()) return CloseDocumentHere(editor);
    // The caller shows the directory and enters the editor again: the key item tells it.
    return Leave(editor);
  }
  if (key.ExtendedKey && key.ScanCode == platform::scan::kF1) {
    return EditorHelp(console);
  }
  if (key.ExtendedKey) {
    // An open document is offered the key first; what it does not take moves the cursor or edits
    // the text.
    if (editor.document.DocumentOpen() && editor.document.HandleKey(console, key.ScanCode)) return;
    const auto editKey = CursorKey(key.ScanCode);
    if (!editKey) return Beep(editor);
    if (!ApplyKey(t, *editKey)) Beep(editor);
    return;
  }
  // Branches off before the commands below, so that a pasted code 3 or 24 does not copy or cut.
  if (console.machine.LastKeyPasted()) return PastedKey(editor, code, limited);
  // These act even at the space limit; backspace and cut are among the ways to get below it again.
  switch (code) {
    case kBackspace:
      if (!ApplyKey(t, EditKey::kBackspace)) Beep(editor);
      return;
    case kCtrlT:
      // Ctrl-T toggles: a second press drops the mark, wherever the cursor is. The open line
      // cannot start a block.
      if (editor.markLine != 0) {
        editor.markLine = 0;
      } else if (t.OnOpenLine()) {
        Beep(editor);
      } else {
        editor.markLine = t.currentLine;
      }
      return;
    case kCtrlC:
      return CopyBlock(editor);
    case kCtrlX:
      return CutBlock(editor);
    case kCtrlF:
      return FindText(editor);
    default:
      break;
  }
  if (limited) return;  // while the space message holds, nothing else acts
  switch (code) {
    case kEnter:
      ApplyKey(t, EditKey::kEnter);
      return;
    case kCtrlY:
      ApplyKey(t, EditKey::kDeleteLine);
      return;
    case kCtrlV:
      return PasteBlock(editor);
    default:
      if (!TypeCharacter(t, static_cast<char>(code))) Beep(editor);
  }
}

// After a failure: the text from line 1, the cursor on the first window row.
void FromLineOne(Editor& editor) {
  editor.text.topLine = 1;
  editor.text.currentLine = 1;
  editor.text.column = 0;
  editor.markLine = 0;
  KeepInRange(editor.text);
  // Forces a full redraw, whatever the failure left on the screen.
  editor.rowsShown = false;
}

// Also records both numbers in the console's failure data before the message is shown.
void ShowFailure(Editor& editor, int errorNumber, int statementNumber) {
  Console& console = editor.console;
  console.failure.ErrorNumber = errorNumber;
  console.failure.StatementNumber = statementNumber;
  foundation::ShowMessageBox(
      console, foundation::GeneralErrorMessage(*console.profile, errorNumber, statementNumber));
  FromLineOne(editor);
}

}  // namespace

// `handed` is moved from in the initialisers, so the body works on `state` alone. The console
// keeps the address of the `document` member, which ties it to this very object: an Editor must
// stay where it was built.
Editor::Editor(platform::Machine& machine, foundation::SharedState handed,
               foundation::ProgramId caller)
    : console(machine, Profile()),
      state(std::move(handed)),
      document(state.document),
      caller(caller) {
  foundation::ApplyToConsole(state, console);
  console.document = &document;
  console.failure.MainMenuReached = true;  // a failure comes back to the text, not a menu
  // Clears an abort left in the handed state, which would otherwise be reported again on a normal
  // exit.
  state.handover.EditorAborted = false;
  LoadText(*this);
}

// Throws FatalStartup, with a message for the user, when the shared state names no program that
// may enter the editor.
foundation::ProgramId RequireCaller(const std::optional<platform::Handover>& handover) {
  const auto& profile = Profile();
  const foundation::SharedState state = foundation::RequireSharedState(handover, profile);
  const auto caller = foundation::EditrCaller(state);
  if (!caller) {
    throw foundation::FatalStartup{profile.name + " is entered from " + profile.enteredFrom +
                                   " only; please start the system with its launcher."};
  }
  return *caller;
}

// Reached at the full line count, but for space only when the need exceeds the free bytes; an
// exact fit still passes. The open line is not counted.
bool SpaceLimitReached(const Editor& editor) {
  return editor.text.Count() >= kMaxLines ||
         SpaceNeeded(AssociationLines(editor), editor.text.Count()) >
             editor.state.failure.FreeBytes;
}

// Turns line numbers from 1 into indexes from 0, both ends included, whichever way the block was
// marked: mark 5 and cursor 3 give {2, 4}. On the open line the last stored line counts as the
// cursor's. An empty text gives {0, 0}, which names no line, so callers must rule that case out
// first.
LineRange BlockOf(const Editor& editor) {
  const EditorText& t = editor.text;
  const int cursorLine = std::min(t.currentLine, t.Count());
  const int from = editor.markLine == 0 ? cursorLine : editor.markLine;
  const int first = std::min(from, cursorLine);
  const int last = std::max(from, cursorLine);
  return {static_cast<size_t>(std::max(first, 1)) - 1, static_cast<size_t>(std::max(last, 1)) - 1};
}

// Unlike the window rows, this row is written anew on each pass; blanking it first removes what
// longer values left behind.
void DrawStatusLine(Editor& editor) {
  Console& console = editor.console;
  const EditorText& t = editor.text;
  foundation::SetReverseColors(console);
  foundation::WriteScreenText(console, foundation::Blanks(80), kStatusRow, 1);
  foundation::WriteScreenText(console, "Line:", kStatusRow, 9);
  foundation::WriteScreenText(console, Number(t.currentLine, 3), kStatusRow, 15);
  foundation::WriteScreenText(console, "Column:", kStatusRow, 24);
  foundation::WriteScreenText(console, Number(t.column, 2), kStatusRow, 32);
  foundation::WriteScreenText(console, "Total lines:", kStatusRow, 40);
  foundation::WriteScreenText(console, Number(t.Count(), 3), kStatusRow, 53);
  foundation::WriteScreenText(console, t.insert ? "Insert    " : "Overwrite", kStatusRow, 62);
  foundation::SetNormalColors(console);
}

void DrawWindow(Editor& editor) {
  Console& console = editor.console;
  const EditorText& t = editor.text;
  const LineRange block = BlockOf(editor);
  const bool marked = editor.markLine != 0;
  const int width = t.width;
  for (int row = 0; row < kWindowRows; ++row) {
    const int number = t.topLine + row;
    std::string shown;
    bool reverse = false;
    if (number <= t.Count()) {
      shown = t.lines[static_cast<size_t>(number) - 1];
      const auto index = static_cast<size_t>(number) - 1;
      reverse = marked && index >= block.first && index <= block.last;
    } else if (number == t.Count() + 1) {
      shown = t.open;
    }
    shown.resize(static_cast<size_t>(width), ' ');
    std::string key = shown;
    // The colour is part of the comparison, so a row is redrawn when only its marking changes.
    key.push_back(reverse ? 'R' : 'N');
    auto& before = editor.shownRows[static_cast<size_t>(row)];
    if (editor.rowsShown && before == key) continue;
    before = std::move(key);
    if (reverse) foundation::SetReverseColors(console);
    foundation::WriteScreenText(console, shown, kFirstWindowRow + row, WindowLeft(editor));
    if (reverse) foundation::SetNormalColors(console);
    ++editor.rowsWritten;
  }
  editor.rowsShown = true;
}

void PlaceEditorCursor(Editor& editor) {
  const EditorText& t = editor.text;
  foundation::PlaceCursor(editor.console, kFirstWindowRow + t.currentLine - t.topLine,
                          WindowLeft(editor) + t.column);
}

// Has no exit of its own: it ends when a key continues in the caller or an exception not caught
// here passes through.
void RunEditor(Editor& editor) {
  Console& console = editor.console;
  for (;;) {
    try {
      DrawWindow(editor);
      DrawStatusLine(editor);
      PlaceEditorCursor(editor);
      // Worked out once per pass, so the message and the handling of the key go by the same
      // answer. At the limit the message comes back before each key.
      const bool limited = SpaceLimitReached(editor);
      if (limited) SpaceMessage(editor);
      foundation::WaitForKey(console);
      HandleKey(editor, limited);
    } catch (const platform::SystemError& failure) {
      // A failed exit does not get here, as Leave reports it under its own statement number.
      ShowFailure(editor, failure.number(), statement::kKey);
    } catch (const foundation::ReturnToMainMenu&) {
      FromLineOne(editor);
    }
  }
}

}  // namespace zel::document_editor
