#pragma once
// The state every program carries: its configuration, the screen-writing state, the last key,
// the field-input request and results, and the failure state. One Console is passed to every
// routine of the shared foundation; a program's own state object holds it.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/program_profile.h"
#include "platform/dos_call.h"
#include "platform/machine.h"

namespace zel::foundation {

// Start-up configuration, held for the whole run.
struct Configuration {
  std::string DataBaseName;
  std::string ProgramDrive = "$";  // "$": drives not configured yet
  std::string DataBaseDrive = "$";
  int ProgramDriveNumber = 0;
  int DataBaseDriveNumber = 0;
  int ForegroundColor = 7;
  int BackgroundColor = 0;
  std::string OwnProgramName;
  std::string PromptContinue = "press <Enter> to continue.";
};

// The 30 message texts of "string1." and "string2." (index 0-14 = lines 1-15).
struct MessageTexts {
  std::array<std::string, 15> set1{};
  std::array<std::string, 15> set2{};
};

// Screen-writing state.
struct ScreenState {
  int TextAttribute = 7;
  std::string PromptText;
  int PromptColumn = 2;
  std::string TitlePrefix;
  std::string ScreenTitle;
  std::string ScreenSubtitle;
  bool NoSplit = false;
  bool InPrompt = false;
  std::array<uint8_t, platform::kVideoBytes> SavedScreen{};
  int SavedCursorRow = 1;
  int SavedCursorColumn = 1;
  int ListColumn = 1;
  int HelpRecord = 1;
};

// Result of the key-reading routine.
struct KeyResult {
  std::string KeyText;  // one character, or two for extended keys (0 + scan code)
  int KeyCode = 0;      // code of the first character; 0 for extended keys
  double KeyValue = 0;  // numeric value of the key text, 0 for non-digits
  bool ExtendedKey = false;
  int ScanCode = 0;
};

// The last field's request and answer, as the state handed to the next program carries them.
// Written by the field input and the hand-over only; callers use the answer InputField returns.
struct FieldInput {
  int FieldRow = 1;
  int FieldColumn = 1;
  int FieldLength = 1;
  double FieldUpperBound = 0;  // 0 = no numeric bound
  std::string FieldDefault{};
  bool DirectoryKeyReturns = false;
  std::string FieldText{};
  double FieldValue = 0;
  bool FieldEscaped = false;
  bool FieldEmpty = false;
};

// Failure state read by the central error handler.
struct FailureState {
  int ErrorNumber = 0;
  int StatementNumber = 0;
  std::string ExpectedLabel;
  int CheckDrive = 0;
  std::string LabelRead;
  double FreeBytes = 0;
  std::string DocumentFileName;
  std::string CurrentFileName;
  // Set once start-up has shown the main menu; before that an abandoned operation returns
  // to the System Configuration Menu.
  bool MainMenuReached = false;
};

class Console;

// Document mode belongs to its own module; the screen helpers reach it through this seam.
class DocumentHooks {
 public:
  virtual ~DocumentHooks() = default;
  virtual bool DocumentOpen() const = 0;
  // Draws the document panel in the right half of the frame.
  virtual void DrawPanel(Console& console) = 0;
  // Offers an extended key; true when it was a document key and has been carried out.
  virtual bool HandleKey(Console& console, int scanCode) = 0;
  // Opens the chosen file (a PC name with drive) and enters document mode.
  virtual void Open(Console& console, const std::string& pcName) = 0;
  // Leaves document mode (Ctrl-D while a document is open).
  virtual void Close(Console& console) = 0;
};

class Console {
 public:
  Console(platform::Machine& machine, const ProgramProfile& profile)
      : machine(machine), profile(&profile) {}

  platform::Machine& machine;
  const ProgramProfile* profile;  // never null
  Configuration config;
  MessageTexts messages;
  ScreenState screen;
  KeyResult key;
  FieldInput field;
  FailureState failure;
  DocumentHooks* document = nullptr;   // set by programs that offer document mode
  platform::DosSearchState dosSearch;  // the transfer area and open directory search
  bool DocumentMode() const { return document != nullptr && document->DocumentOpen(); }
};

}  // namespace zel::foundation
