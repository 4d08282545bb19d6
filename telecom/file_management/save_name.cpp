/*
 * Asks for a file name and checks it before any text is written. AskSaveName runs a loop: it reads
 * a name, adds a drive, tests whether the file exists, warns if it is the working file and asks
 * whether to append or overwrite. A refusal or failure at any of these steps leads back to the
 * name, and only Esc at the name itself gives up. The request decides the row used, 24 for capture
 * and 23 for file management, and the screen found on entry is put back at the end.
 */
#include "telecom/file_management/save_name.h"

#include <cctype>

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "platform/files.h"

namespace zel::telecom {

namespace {

constexpr int kNameStatement = 410;
constexpr int kNameLength = 30;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // For a text of blanks alone the first loop has already emptied it, so start is 0 and the result
  // is an empty string.
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return text.substr(start);
}

// Compares names without regard to case, so "C:notes.txt" matches "C:NOTES.TXT". The cast matters
// because toupper is undefined for negative values, which characters above 127 can have as plain
// char.
bool SameFile(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A prompt line of its own: row 24 in command mode, the prompt row 23 in file management.
void ShowPrompt(foundation::Console& console, int row, const std::string& text) {
  if (row == 23) {
    foundation::ClearPromptLine(console);
    foundation::DisplayPromptAtColumn(console, text, 3);
    return;
  }
  // The whole row is blanked first, so a shorter prompt leaves no remains of a longer one. Normal
  // colors are restored for whatever is written next.
  foundation::WriteScreenText(console, foundation::Blanks(80), row, 1);
  foundation::SetBrightColors(console);
  foundation::WriteScreenText(console, text, row, 1);
  foundation::SetNormalColors(console);
}

// A or O for an existing file; nothing after Esc.
std::optional<bool> AskAppend(foundation::Console& console, int row) {
  ShowPrompt(console, row, "   A)ppend onto, or O)verwrite     Press A or O.");
  for (;;) {
    console.screen.HelpRecord = 252;
    foundation::ReadKey(console);
    // Esc is tested before the letters and gives nothing, which callers must keep apart from
    // false, the answer for overwriting.
    if (console.key.KeyCode == foundation::kKeyEscape) return std::nullopt;
    if (!console.key.ExtendedKey && console.key.KeyCode == 'A') return true;
    if (!console.key.ExtendedKey && console.key.KeyCode == 'O') return false;
    console.machine.Beep();
  }
}

// The warning before the working file is written over; false after Esc.
bool ConfirmWorkingFile(foundation::Console& console) {
  const foundation::ScreenCopy before = foundation::CopyScreen(console);
  foundation::ClearScreen(console);
  foundation::WriteScreenText(
      console, "You have entered the same file name as the working file's name.", 9, 8);
  foundation::WriteScreenText(console, "The current contents of the file will be written over.", 11,
                              8);
  foundation::WriteScreenText(
      console, "Press the <Esc> key now to back up and reenter a different file name, or", 13, 4);
  foundation::WriteScreenText(console, console.config.PromptContinue, 15, 27);
  foundation::WaitEnterOrEsc(console);
  foundation::PutScreen(console, before);
  // The answer is the key WaitEnterOrEsc left in the console; putting the screen back comes first
  // so that both outcomes return to the same picture.
  return console.key.KeyCode != foundation::kKeyEscape;
}

}  // namespace

std::optional<bool> AskAppendOrOverwrite(Comms& comms, SaveNameRequest request) {
  const foundation::ScreenCopy before = foundation::CopyScreen(comms.console);
  const std::optional<bool> append =
      AskAppend(comms.console, request == SaveNameRequest::kCapture ? 24 : 23);
  foundation::PutScreen(comms.console, before);
  return append;
}

// A name with a colon in second place is left alone: "A:X.TXT" stays, while "X.TXT" becomes
// "D:X.TXT" when the data base drive is "D:". A setting that is not a character and a colon is
// replaced by "C:".
std::string WithDrive(const Comms& comms, const std::string& name) {
  if (name.size() >= 2 && name[1] == ':') return name;
  std::string drive = comms.console.config.DataBaseDrive;
  if (drive.size() != 2 || drive[1] != ':') drive = "C:";
  return drive + name;
}

void ShowFileNameFailure(Comms& comms, const platform::SystemError& failure) {
  foundation::Console& console = comms.console;
  const int number = failure.number();
  // The failure is recorded in the console state before a message is shown. The five errors tested
  // next share one message naming comms.DocumentFileName, so that must already hold the name
  // tried.
  console.failure.ErrorNumber = number;
  console.failure.StatementNumber = kNameStatement;
  if (number == platform::kBadFileNumber || number == platform::kBadFileName ||
      number == platform::kTooManyFiles || number == platform::kFileNotFound ||
      number == platform::kPathAccessError) {
    foundation::ShowMessageBox(console, "Too many files, Bad file mode/number, or " +
                                            comms.DocumentFileName + " is invalid;");
    return;
  }
  foundation::ShowMessageBox(
      console, foundation::GeneralErrorMessage(*console.profile, number, kNameStatement),
      failure.what());
}

std::optional<SaveName> AskSaveName(Comms& comms, SaveNameRequest request) {
  foundation::Console& console = comms.console;
  const int row = request == SaveNameRequest::kCapture ? 24 : 23;
  const std::string prompt = "Enter name to save file as:";
  const foundation::ScreenCopy before = foundation::CopyScreen(console);
  for (;;) {
    // Each round starts from the original screen, which removes the prompts and messages of the
    // round before.
    foundation::PutScreen(console, before);
    ShowPrompt(console, row, prompt);
    console.screen.HelpRecord = request == SaveNameRequest::kCapture ? 246 : 149;
    // The field starts one blank after the 27-character prompt: column 31 on row 23, where prompts
    // begin at column 3, and column 29 on row 24.
    const foundation::FieldResult answer = foundation::InputField(
        console, {.FieldRow = row,
                  .FieldColumn = (row == 23 ? 3 : 1) + static_cast<int>(prompt.size()) + 1,
                  .FieldLength = kNameLength,
                  .DirectoryKeyReturns = true});
    if (answer.FieldEscaped || answer.KeyCode == foundation::kKeyEscape) {
      foundation::PutScreen(console, before);
      return std::nullopt;
    }
    const std::string typed = Trimmed(answer.FieldText);
    if (typed.empty() || answer.LeadingSpace()) {
      console.machine.Beep();
      continue;
    }
    SaveName name{WithDrive(comms, typed), false};
    // Both copies are set before the file is looked up, because a failure there is reported with
    // this name.
    comms.DocumentFileName = name.pcName;
    console.failure.DocumentFileName = name.pcName;
    bool exists = false;
    try {
      exists = platform::FileExists(console.machine.drives(), name.pcName);
    } catch (const platform::SystemError& failure) {
      ShowFileNameFailure(comms, failure);
      continue;
    }
    // Both names get a drive before they are compared, so a working file held without one still
    // matches. This warning comes before the append question, and Esc at it returns to the name.
    if (request == SaveNameRequest::kText && !comms.WorkingFileName.empty() &&
        SameFile(WithDrive(comms, comms.WorkingFileName), name.pcName)) {
      if (!ConfirmWorkingFile(console)) continue;
    }
    if (exists) {
      // Asked only for an existing file; for a new one append stays false.
      const std::optional<bool> append = AskAppend(console, row);
      if (!append) continue;
      name.append = *append;
    }
    foundation::PutScreen(console, before);
    return name;
  }
}

}  // namespace zel::telecom
