/*
 * Lets the user choose, view, change, print and save a text held as lines, and exchanges it with a
 * full-screen editor that runs as a separate program. FileManagement starts in Enter, which
 * settles whether lines already held are edited, saved or dropped; CommandScreen then loops over
 * redraw, key and command. The T command leaves through ContinueInEditor, and the text comes back
 * through ReturnFromEditor with a new FileManager, so what must outlast the switch is kept in
 * comms.shared. Retrieve and RetrieveMore note which bytes of the file the lines came from, and
 * Save passes that on.
 */
#include "telecom/file_management/file_management.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "foundation/directory_display.h"
#include "foundation/document_mode.h"
#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"
#include "knowledge_base/message_files.h"
#include "platform/numeric_text.h"
#include "telecom/command_mode/capture.h"
#include "telecom/failures.h"
#include "telecom/file_management/disease_comments.h"
#include "telecom/file_management/editor_lines.h"
#include "telecom/file_management/save_name.h"
#include "telecom/file_management/text_file.h"
#include "telecom/menu/frame.h"

namespace zel::telecom {

namespace {

// A page fills rows 5 to 19, which leaves row 21 free for typing a line without covering the text.
constexpr int kPageLines = 15, kFirstPageRow = 5, kLineTextRow = 21;
// Each goes along as StatementNumber when an operation fails. Starting the editor and storing
// comments share 422.
constexpr int kSaveStatement = 420, kPrintStatement = 421, kCommentStatement = 422,
              kRetrieveStatement = 423;
// The portion travels as one string among the shared telecom values, for example
// "portion=4096,8192" for bytes 4096 up to but not including 8192.
constexpr const char* kPortionKey = "portion=";

const std::string& BackUpHint(const Comms& comms) {
  return comms.console.messages.set1[knowledge_base::kMsgBackUpHint];
}

// Where in the working file the lines held begin and end, carried with the shared state.
WorkingPortion Portion(const Comms& comms) {
  // With no readable entry the portion stays 0,0 under the working file's name. Both numbers must
  // parse before either is taken, so a damaged entry cannot set just one end.
  WorkingPortion portion{.pcName = comms.WorkingFileName};
  for (const std::string& value : comms.shared.telecom.Values) {
    if (value.starts_with(kPortionKey)) {
      long long start = 0, end = 0;
      if (std::sscanf(value.c_str() + std::char_traits<char>::length(kPortionKey), "%lld,%lld",
                      &start, &end) == 2) {
        portion.portionStart = start;
        portion.portionEnd = end;
      }
    }
  }
  return portion;
}

// Older entries are removed before the new one is added, so Values holds one portion at a time and
// Portion cannot pick up a stale one.
void SetPortion(Comms& comms, int64_t start, int64_t end) {
  std::vector<std::string>& values = comms.shared.telecom.Values;
  std::erase_if(values, [](const std::string& v) { return v.starts_with(kPortionKey); });
  values.push_back(kPortionKey + std::to_string(start) + "," + std::to_string(end));
}

// Holds references only. The text, the page position and the file names live in Comms, so an
// object can be made for a single call and the next one finds the same state.
class FileManager {
 public:
  explicit FileManager(Comms& comms)
      : comms_(comms), console_(comms.console), lines_(comms.DocumentLines) {}

  CommsScreen Enter();
  CommsScreen CommandScreen();
  CommsScreen BackFromEditor();

 private:
  int Count() const { return static_cast<int>(lines_.size()); }
  // The 1-based number of the line at the top of the page. Commands may push it out of range or
  // delete the line it names; ShowPage brings it back before anything is indexed with it.
  int& First() { return comms_.shared.document.FirstShownLine; }
  void DrawFrame();
  void ShowPage();
  void NextPage();
  // Y, N or Esc (27) to a question on the prompt row.
  int AskYesNo(const std::string& question, int helpRecord);
  void Prompt(const std::string& text, int column = 3);
  // A line number of the text; nothing after Esc.
  std::optional<int> AskLineNumber(const std::string& prompt, int fieldColumn, int helpRecord,
                                   const std::string& defaultText = "");
  std::optional<std::string> AskLineText(const std::string& prompt, int helpRecord);
  bool Retrieve();
  void RetrieveMore();
  bool RoomForALine();

  void Delete();
  void Append();
  void Insert();
  void Change();
  void Print();
  // The S command: false after Esc.
  bool Save(const std::vector<std::string>& lines);
  std::optional<CommsScreen> EditFullScreen();
  [[noreturn]] void ContinueInEditor();

  Comms& comms_;
  foundation::Console& console_;
  // Refers to comms.DocumentLines, so a change made here is at once a change of the text the rest
  // of the program sees.
  std::vector<std::string>& lines_;
};

void FileManager::DrawFrame() {
  console_.screen.TitlePrefix = console_.profile->titlePrefix;
  // Only an empty title is filled in, so a title set by the caller, such as the file name in
  // CommandScreen, survives the redraw.
  if (console_.screen.ScreenTitle.empty()) console_.screen.ScreenTitle = ": File Management";
  comms_.OpenLayout = true;
  DrawCommsFrame(comms_);
}

void FileManager::ShowPage() {
  // Commands move the first line without checking it, and this clamp makes that valid: with 40
  // lines, -4 becomes 1 and 55 becomes 40. An empty text gives 1, and the page is then drawn
  // blank.
  First() = std::clamp(First(), 1, std::max(1, Count()));
  for (int i = 0; i < kPageLines; ++i) {
    const int number = First() + i;
    std::string text(78, ' ');
    if (number <= Count()) {
      char head[8];
      std::snprintf(head, sizeof head, "%3d  ", number);
      text = std::string(head) + lines_[static_cast<size_t>(number - 1)];
      // Padding to 78 columns wipes what the row showed before. The number and its blanks take 5
      // columns for numbers up to 999, so 73 characters of a line are visible; the line itself is
      // not cut.
      text.resize(78, ' ');
    }
    foundation::WriteScreenText(console_, text, kFirstPageRow + i, 2);
  }
}

// Wraps to the top after the last page: with 40 lines the pages start at 1, 16 and 31, and the
// next step, 46, goes back to 1.
void FileManager::NextPage() {
  First() += kPageLines;
  if (First() > Count()) First() = 1;
  ShowPage();
}

void FileManager::Prompt(const std::string& text, int column) {
  foundation::ClearPromptLine(console_);
  foundation::DisplayPromptAtColumn(console_, text, column);
}

int FileManager::AskYesNo(const std::string& question, int helpRecord) {
  for (;;) {
    Prompt(question);
    console_.screen.HelpRecord = helpRecord;
    foundation::ReadKey(console_);
    // An extended key is turned into 0, so that a leftover or matching KeyCode cannot be taken for
    // an answer.
    const int code = console_.key.ExtendedKey ? 0 : console_.key.KeyCode;
    if (code == 'Y' || code == 'N' || code == foundation::kKeyEscape) return code;
    console_.machine.Beep();
  }
}

std::optional<int> FileManager::AskLineNumber(const std::string& prompt, int fieldColumn,
                                              int helpRecord, const std::string& defaultText) {
  for (;;) {
    // Places the prompt so that one blank column separates it from the field. The 29 characters of
    // the "Delete from" prompt with a field at 71 start at column 41 and end at 69.
    Prompt(prompt, std::max(2, fieldColumn - 1 - static_cast<int>(prompt.size())));
    console_.screen.HelpRecord = helpRecord;
    const foundation::FieldResult answer =
        foundation::InputField(console_, {.FieldRow = 23,
                                          .FieldColumn = fieldColumn,
                                          .FieldLength = 3,
                                          .FieldDefault = defaultText,
                                          .DirectoryKeyReturns = true});
    if (answer.FieldEscaped || answer.KeyCode == foundation::kKeyEscape) return std::nullopt;
    // A leading space scrolls the text instead of answering, so the user can look for the line
    // number while the question is open.
    if (answer.LeadingSpace()) {
      NextPage();
      continue;
    }
    const std::string text = answer.FieldEmpty ? defaultText : answer.FieldText;
    const double value = platform::NumericValue(text);
    // The range is tested first, so the conversion to int is reached only with a value that fits.
    // The last test refuses fractions such as 2.5. With no lines held no number passes, and Esc is
    // the way out.
    if (value >= 1 && value <= Count() && value == static_cast<int>(value)) {
      return static_cast<int>(value);
    }
    console_.machine.Beep();
  }
}

// Returns an empty string for an entry left empty, which the callers store as a blank line, and
// nothing after Esc, which leaves the text unchanged. Trailing blanks are dropped.
std::optional<std::string> FileManager::AskLineText(const std::string& prompt, int helpRecord) {
  Prompt(prompt);
  foundation::WriteScreenText(console_, foundation::Blanks(78), kLineTextRow, 2);
  console_.screen.HelpRecord = helpRecord;
  const foundation::FieldResult answer = foundation::InputField(
      console_,
      {.FieldRow = kLineTextRow, .FieldColumn = 2, .FieldLength = 77, .DirectoryKeyReturns = true});
  foundation::WriteScreenText(console_, foundation::Blanks(78), kLineTextRow, 2);
  if (answer.FieldEscaped || answer.KeyCode == foundation::kKeyEscape) return std::nullopt;
  std::string text = answer.FieldEmpty ? std::string() : answer.FieldText;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Append and Insert call this before asking anything, so the user does not type a line that would
// then be refused.
bool FileManager::RoomForALine() {
  if (Count() < kMaxCapturedLines) return true;
  console_.machine.Beep();
  foundation::ShowMessageBox(console_, "The text holds 990 lines, as many as it can;");
  return false;
}

bool FileManager::Retrieve() {
  foundation::DocumentState& document = comms_.shared.document;
  // Resets the whole document state, the first shown line included, so nothing of an earlier
  // document reaches the directory display.
  document = {};
  document.DocumentDriveNumber = console_.config.DataBaseDriveNumber;
  foundation::DocumentMode hooks(document);
  console_.document = &hooks;
  foundation::DiskDirectoryDisplay(console_);
  // The hooks are a local object, so the console must let go of them before this function returns,
  // also when no document was chosen.
  console_.document = nullptr;
  if (document.DocumentMode != foundation::kDocumentShown) return false;
  // The lines are this screen's own, not a panel's.
  document.DocumentMode = 0;
  lines_ = std::move(document.DocumentLines);
  // A moved-from vector has no guaranteed content; clearing it makes sure the shared state does
  // not hold a second copy of the text.
  document.DocumentLines.clear();
  document.FirstShownLine = 1;
  comms_.WorkingFileName = document.DocumentFileName;
  comms_.DocumentFileName = document.DocumentFileName;
  // The first portion starts at byte 0 and ends where reading stopped. RetrieveMore continues from
  // that same position.
  SetPortion(comms_, 0, document.ReadPosition);
  console_.screen.ScreenTitle = ": " + document.DocumentFileName;
  return true;
}

void FileManager::RetrieveMore() {
  foundation::DocumentState& document = comms_.shared.document;
  if (!document.MoreAvailable) {
    console_.machine.Beep();
    return;
  }
  // Taken before the read moves ReadPosition on. If reading goes from 20000 to 35000, the portion
  // noted is 20000,35000, the bytes the new lines came from.
  const int64_t start = document.ReadPosition;
  const bool read = CommsGuarded(comms_, {.StatementNumber = kRetrieveStatement}, [&] {
    foundation::RetrieveDocumentPortion(console_.machine.drives(), document);
  });
  // After a failed read the old lines and their noted portion both stay, so the two still match.
  // After a good one the new lines replace those held rather than being added to them.
  if (!read) return;
  lines_ = std::move(document.DocumentLines);
  document.DocumentLines.clear();
  SetPortion(comms_, start, document.ReadPosition);
  First() = 1;
}

void FileManager::Delete() {
  const std::optional<int> from = AskLineNumber("     Delete from line number:", 71, 115);
  if (!from) return;
  for (;;) {
    const std::optional<int> to = AskLineNumber("     Delete to line number: ", 70, 119);
    if (!to) return;
    if (*to < *from) {
      console_.machine.Beep();  // an end before its start
      continue;
    }
    // Both ends are included: deleting 3 to 5 erases indexes 2, 3 and 4. AskLineNumber has limited
    // both numbers to the text, and the check above keeps the range from running backwards.
    lines_.erase(lines_.begin() + (*from - 1), lines_.begin() + *to);
    return;
  }
}

void FileManager::Append() {
  if (!RoomForALine()) return;
  const std::optional<std::string> text = AskLineText("     Type the new line.", 122);
  if (text) lines_.push_back(*text);
}

void FileManager::Insert() {
  if (!RoomForALine()) return;
  const std::optional<int> before = AskLineNumber("Line number to insert before:", 70, 129);
  if (!before) return;
  const std::optional<std::string> text = AskLineText("     Type the line to insert.", 131);
  // The new line takes the number given and the later ones move down by one; 1 puts it at the top.
  // A line after the last one is added with Append.
  if (text) lines_.insert(lines_.begin() + (*before - 1), *text);
}

void FileManager::Change() {
  const std::optional<int> number = AskLineNumber("     Enter line number to change:", 72, 124);
  if (!number) return;
  const std::optional<std::string> text = AskLineText("     Type the new text of the line.", 126);
  if (text) lines_[static_cast<size_t>(*number - 1)] = *text;
}

void FileManager::Print() {
  const std::optional<int> from = AskLineNumber("=1     Print out from line:", 70, 133, "1");
  if (!from) return;
  std::optional<int> to;
  for (;;) {
    // The default is the last line, so Enter on both questions prints the whole text. An end
    // before the start is refused and only the end is asked again.
    to = AskLineNumber("     Print out to line:", 70, 135, std::to_string(Count()));
    if (!to) return;
    if (*to >= *from) break;
    console_.machine.Beep();
  }
  std::string printer = comms_.PrinterSettings.empty() ? "" : comms_.PrinterSettings[0];
  if (printer.empty()) printer = "PRN";
  // Opening, writing and closing all run inside the guard, so an error that shows only when the
  // device is closed is handled as a printing failure too.
  CommsGuarded(comms_, {.StatementNumber = kPrintStatement, .place = Place::kPrinting}, [&] {
    std::unique_ptr<platform::PrinterDevice> device =
        console_.machine.printer().Open(console_.machine.drives(), printer);
    for (int n = *from; n <= *to; ++n) device->Write(lines_[static_cast<size_t>(n - 1)] + "\r\n");
    device->Close();
  });
}

bool FileManager::Save(const std::vector<std::string>& lines) {
  const std::optional<SaveName> name = AskSaveName(comms_, SaveNameRequest::kText);
  if (!name) return false;
  // The portion goes along whatever name was chosen; WriteTextLines decides whether that name is
  // the working file and whether the portion matters.
  const WorkingPortion portion = Portion(comms_);
  CommsGuarded(comms_,
               {.StatementNumber = kSaveStatement,
                .place = Place::kTextWrite,
                .FileName = name->pcName,
                .UnwrittenLines = lines},
               [&] {
                 WriteTextLines(console_.machine.drives(), name->pcName, name->append, lines,
                                portion);
               });
  return true;
}

[[noreturn]] void FileManager::ContinueInEditor() {
  foundation::SharedState& shared = comms_.shared;
  // All of this must be set before ContinueIn, because a successful start does not come back here.
  // BackFromEditor reads the same fields when the editor returns. If the start raises SystemError,
  // the caller has to clear ReturnFromEditor again.
  shared.handover.ReturnFromEditor = true;
  shared.handover.EditorAborted = false;
  shared.telecom.XonChar = comms_.XonChar;
  shared.telecom.XoffChar = comms_.XoffChar;
  shared.telecom.WorkingFileName = comms_.WorkingFileName;
  foundation::ContinueIn(console_, shared, foundation::ProgramId::kEditr);
  // A started program replaces this one; a start that fails raises before this point.
  throw foundation::ReturnToMainMenu{};
}

// Returns only when the editor was not started, because the text is too long or its start failed.
// CommandScreen then carries on with the lines unchanged.
std::optional<CommsScreen> FileManager::EditFullScreen() {
  const std::optional<std::vector<std::string>> pieces = CutForEditor(lines_);
  if (!pieces) {
    console_.machine.Beep();
    foundation::ShowMessageBox(console_,
                               "The text is too long for the editor (499 lines of 36 characters);");
    return std::nullopt;
  }
  foundation::SharedState& shared = comms_.shared;
  foundation::EditingState& editing = shared.editing;
  // Clears what an earlier editing session left, so that BackFromEditor does not find an old open
  // line and add it to this text.
  editing = {};
  editing.CommentLines = *pieces;
  // What file management goes back to when the editing is given up.
  shared.telecom.CapturedLines = lines_;
  shared.telecom.CapturedLineCount = Count();

  console_.screen.ScreenTitle = ": Text Editing";
  DrawFrame();
  // Shows the first 17 pieces on rows 5 to 21 before the editor's program takes over.
  for (int row = 0; row < 17 && row < static_cast<int>(pieces->size()); ++row) {
    foundation::WriteScreenText(console_, (*pieces)[static_cast<size_t>(row)], 5 + row,
                                editing.WindowLeft);
  }
  foundation::DisplayPromptCentered(
      console_, "<Ctrl>-" + BackUpHint(comms_) + "       <Esc>=End         You may edit the text.");
  foundation::PlaceCursor(console_, 5, editing.WindowLeft);
  foundation::CheckFreeSpace(console_);
  try {
    ContinueInEditor();
  } catch (const platform::SystemError& failure) {
    // The editor's program file is missing or does not start: the text stays here.
    HandleCommsFailure(comms_, {.StatementNumber = kCommentStatement}, failure);
    shared.handover.ReturnFromEditor = false;
    return std::nullopt;
  }
}

CommsScreen FileManager::CommandScreen() {
  console_.screen.ScreenTitle =
      comms_.WorkingFileName.empty() ? ": File Management" : ": " + comms_.WorkingFileName;
  for (;;) {
    DrawFrame();
    ShowPage();
    foundation::WriteScreenText(
        console_, "\xb5 Use cursor movement keys to display desired sections of text. \xc6", 22, 8);
    Prompt("<Esc>=BU  <spacebar>=Scroll  D)el  A)pp  C)hng  I)ns  P)rnt  S)ave  T)edit ");
    console_.screen.HelpRecord = 93;
    foundation::ReadKey(console_);
    if (console_.key.ExtendedKey) {
      switch (console_.key.ScanCode) {
        case platform::scan::kHome:
          First() = 1;
          break;
        case platform::scan::kUp:
          First() -= 1;
          break;
        case platform::scan::kPgUp:
          First() -= kPageLines;
          break;
        case platform::scan::kEnd:
          // Puts the last line at the bottom of the page: with 40 lines the page starts at 26 and
          // ends at 40. A text shorter than a page starts at 1.
          First() = std::max(1, Count() - kPageLines + 1);
          break;
        case platform::scan::kDown:
          First() += 1;
          break;
        case platform::scan::kPgDn:
          First() += kPageLines;
          break;
        case platform::scan::kF9:
          RetrieveMore();
          break;
        default:
          console_.machine.Beep();
          break;
      }
      continue;
    }
    switch (console_.key.KeyCode) {
      case foundation::kKeySpace:
        NextPage();
        break;
      case foundation::kKeyEscape: {
        if (lines_.empty()) return CommsScreen::kCheckedMainMenu;
        // Esc here leaves with the lines still held, so Enter finds them next time. Y saves and
        // stays on this screen. N drops the lines, and Enter, finding none, goes on to choose
        // another document.
        const int answer =
            AskYesNo(BackUpHint(comms_) + "          SAVE current communication (y/n) ? ", 240);
        if (answer == foundation::kKeyEscape) return CommsScreen::kCheckedMainMenu;
        if (answer == 'Y') {
          Save(lines_);
          break;
        }
        lines_.clear();
        return Enter();
      }
      case 'D':
        Delete();
        break;
      case 'A':
        Append();
        break;
      case 'C':
        Change();
        break;
      case 'I':
        Insert();
        break;
      case 'P':
        Print();
        break;
      case 'S':
        Save(lines_);
        break;
      case 'T':
        if (std::optional<CommsScreen> next = EditFullScreen()) return *next;
        break;
      default:
        console_.machine.Beep();
        break;
    }
  }
}

// With no lines held, a document must be chosen and Esc there leaves. With lines held, the user
// edits them, saves them or gives them up; giving them up loops back to the first case. Esc at
// either question leaves with the lines kept.
CommsScreen FileManager::Enter() {
  for (;;) {
    First() = 1;
    comms_.TypedLine.clear();
    console_.screen.ScreenTitle = ": File Management";
    DrawFrame();
    if (lines_.empty()) {
      comms_.WorkingFileName.clear();
      if (!Retrieve()) return CommsScreen::kCheckedMainMenu;
      return CommandScreen();
    }
    ShowPage();
    const int edit = AskYesNo(BackUpHint(comms_) + "     Edit current communication (y/n) ? ", 233);
    if (edit == 'Y') return CommandScreen();
    if (edit == foundation::kKeyEscape) return CommsScreen::kCheckedMainMenu;
    const int save =
        AskYesNo(BackUpHint(comms_) + "          SAVE current communication (y/n) ? ", 240);
    if (save == foundation::kKeyEscape) return CommsScreen::kCheckedMainMenu;
    if (save == 'Y') {
      if (Save(lines_)) return CommandScreen();
      // The file name was given up, so the questions start again with the text still held.
      continue;
    }
    lines_.clear();  // N: the captured text goes; a document is chosen instead
  }
}

CommsScreen FileManager::BackFromEditor() {
  foundation::SharedState& shared = comms_.shared;
  // Cleared first, so that the return is handled once. The working file name and the flow control
  // characters are then taken back from where ContinueInEditor put them.
  shared.handover.ReturnFromEditor = false;
  comms_.XonChar = shared.telecom.XonChar;
  comms_.XoffChar = shared.telecom.XoffChar;
  comms_.WorkingFileName = shared.telecom.WorkingFileName;
  // These are the lines as they were before editing. They stand if the editing was aborted, and
  // otherwise until the edited text is stored or sent to a file.
  lines_ = shared.telecom.CapturedLines;
  comms_.CapturedLineCount = static_cast<int>(lines_.size());
  if (shared.handover.EditorAborted) {
    shared.handover.EditorAborted = false;
    return CommandScreen();
  }
  foundation::EditingState& editing = shared.editing;
  if (!editing.OpenLine.empty()) {
    // The line still open in the editor is not yet among the pieces; it must be added before
    // joining or storing, or the end of the text would be missing.
    editing.CommentLines.push_back(std::exchange(editing.OpenLine, std::string()));
  }
  for (;;) {
    const int answer =
        AskYesNo(BackUpHint(comms_) + "     Save file as Comments of a disease (y/n) ? ", 180);
    if (answer == foundation::kKeyEscape) {
      // Back into the editor with the last line open again.
      if (!editing.CommentLines.empty()) {
        editing.OpenLine = editing.CommentLines.back();
        editing.CommentLines.pop_back();
      }
      try {
        ContinueInEditor();
      } catch (const platform::SystemError& failure) {
        HandleCommsFailure(comms_, {.StatementNumber = kCommentStatement}, failure);
        shared.handover.ReturnFromEditor = false;
        if (!editing.OpenLine.empty()) {
          // The editor did not start, so the open line goes back to the end of CommentLines, which
          // the next answer joins or stores.
          editing.CommentLines.push_back(std::exchange(editing.OpenLine, std::string()));
        }
        continue;
      }
    }
    const std::vector<std::string> edited = JoinFromEditor(editing.CommentLines);
    if (answer == 'Y') {
      const std::optional<int> disease = ChooseCommentDisease(comms_);
      if (!disease) continue;
      // The comments are stored as the editor's pieces, not as the joined lines. The joined lines
      // become the held text only after the store succeeds; otherwise the question is asked again.
      const bool stored = CommsGuarded(
          comms_, {.StatementNumber = kCommentStatement, .place = Place::kCommentWrite},
          [&] { StoreDiseaseComments(comms_, *disease, editing.CommentLines); });
      if (!stored) continue;
      lines_ = edited;
      return CommsScreen::kCheckedMainMenu;
    }
    // N: the text goes to a file and no disease is touched.
    lines_ = edited;
    // Esc at the file name returns to the comments question, with the edited text already held.
    if (Save(edited)) return CommsScreen::kCheckedMainMenu;
  }
}

}  // namespace

CommsScreen FileManagement(Comms& comms) {
  FileManager manager(comms);
  return manager.Enter();
}

CommsScreen ReturnFromEditor(Comms& comms) {
  FileManager manager(comms);
  return manager.BackFromEditor();
}

}  // namespace zel::telecom
