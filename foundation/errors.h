#pragma once
// Central failure handling. Every file, disk or printer operation runs inside Guarded(): a
// SystemError raised by its body is shown with the program's message and then, by the rules
// of the error number and the kind of operation, the body is run again from its start, the
// operation is given up, or control returns to the program's main menu by the exceptions
// below, which each program's main loop catches.
#include <string>
#include <utility>
#include <vector>

#include "foundation/console.h"
#include "platform/system_error.h"

namespace zel::foundation {

// Leaves the failed operation for the program's main menu.
struct ReturnToMainMenu {};
// The same while start-up has not reached the main menu (failure.MainMenuReached false):
// the program's System Configuration Menu is where the user can correct the cause.
struct ReturnToConfigurationMenu {};
// The launcher's general failure: the message is shown at row 24 and the launcher ends.
struct ProgramEnded {};

enum class OperationKind {
  kOrdinary,
  kLabelRead,          // reading a diskette label file (CheckDiskette)
  kDocumentOpen,       // opening the file chosen in the directory display
  kDrivesFileAtStart,  // reading "drives." at start: missing means not configured
  kListFile,           // opening a knowledge-base list file (CurrentFileName)
  kPrinting,           // sending a print or control string
  kDiskWrite,          // writing a file; UnwrittenLines are offered on disk full
};

struct Operation {
  int StatementNumber = 0;
  OperationKind kind = OperationKind::kOrdinary;
  std::string CurrentFileName;              // kListFile: the base name with its extension
  std::string WrittenFileName;              // kDiskWrite: name of the file being written
  std::vector<std::string> UnwrittenLines;  // kDiskWrite: printed on choice A of disk full
  std::string PrinterName = "PRN";          // where choice A prints
};

// What happens to the failed operation after its message.
enum class Resolution {
  kRepeat,   // run the body again from its start
  kGiveUp,   // Guarded returns false: the caller goes back to where the operation began
};

// Shows the failure `errorNumber` of `op` and decides. Records ErrorNumber and
// StatementNumber in console.failure. Throws ReturnToMainMenu / ReturnToConfigurationMenu
// where the operation is abandoned for the menu, ProgramEnded in the launcher.
// console.key.KeyCode holds the key that answered the message (13 or 27; 0 when none).
Resolution HandleFailure(Console& console, const Operation& op, int errorNumber);

// Runs `body` under the central handler. Returns true when the body ran to its end, false
// when the operation was given up (a missing drives file at start, a document that cannot be
// opened, Esc on a label read, disk-full abort). A repeated body must begin from the state it
// began with: keep its working state inside it.
template <class Body>
bool Guarded(Console& console, const Operation& op, Body&& body) {
  for (;;) {
    try {
      body();
      return true;
    } catch (const platform::SystemError& failure) {
      if (HandleFailure(console, op, failure.number()) == Resolution::kGiveUp) return false;
    }
  }
}

// The message box: saves the screen, shows `message` on row 11 and PromptContinue on row 13,
// waits for Enter or Esc (F1 ignored) and restores the screen. KeyCode tells which key.
void ShowMessageBox(Console& console, const std::string& message);

// The texts a program's handler shows (exposed so screens can quote them).
struct FailureTexts {
  std::string diskNotReady;
  std::string writeProtected;
  std::string fileNotFound;
  std::string notZelDiskette;
  std::string printerOff;
  std::string printerNotReady;
  std::string documentNotFound;  // DocumentFileName + this
  std::string listFileNotFound;  // DataBaseDrive + CurrentFileName + this
  std::string invalidFile;       // "Too many files, ..." + DocumentFileName + this
  std::string generalTail;       // after "Error n in line m"
};
FailureTexts TextsFor(ProgramId program);
std::string GeneralErrorMessage(ProgramId program, int errorNumber, int statementNumber);

// Diskette checks by the label file "dsknam." + DataBaseName on the drive.
void CheckDiskette(Console& console, const std::string& expectedLabel, int driveNumber);
void CheckDataBaseDiskette(Console& console);  // "Data Base", when the drive is a diskette
void CheckTelecomDiskette(Console& console);   // "Telecommunications", likewise
std::string LabelFileName(const Console& console, int driveNumber);

// Free space of the data base drive into failure.FreeBytes; below 15000 bytes the warning
// is shown. Returns true when there is enough room (or the drive could not say).
bool CheckFreeSpace(Console& console);
constexpr double kFreeSpaceWarning = 15000;

// The disk-full choice: A prints the unwritten lines, B (C in comms) abandons the write,
// comms' B (another diskette) writes again. Returns kRepeat or kGiveUp.
Resolution DiskFullChoice(Console& console, const Operation& op);

}  // namespace zel::foundation
