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
#include "platform/dos_call.h"
#include "platform/system_error.h"

namespace zel::foundation {

// Leaves the failed operation for the program's main menu.
struct ReturnToMainMenu {};
// The same while start-up has not reached the main menu (failure.MainMenuReached false):
// the program's System Configuration Menu is where the user can correct the cause. Programs
// entered from another one (kbaux, editr) set MainMenuReached when they enter.
struct ReturnToConfigurationMenu {};
// The launcher's failures: "Error n in line m." is shown at row 24 and the launcher ends
// (the launcher handles its configuration and patient-filer failures itself).
struct ProgramEnded {};

enum class OperationKind {
  kOrdinary,
  kLabelRead,          // reading a diskette label file (CheckDiskette)
  kDocumentOpen,       // opening the file chosen in the directory display
  kDrivesFileAtStart,  // reading "drives." at start: missing means not configured
  kListFile,           // opening a knowledge-base list file (CurrentFileName)
  kPrinting,           // sending a print or control string
  kDiskWrite,          // writing a file; UnwrittenLines are offered on disk full
  kHelpRead,           // reading the help file: Esc or a failure without remedy ends help
};

// Statement numbers of the foundation's own operations; programs number theirs below 9000.
namespace statement {
constexpr int kLabelRead = 9001, kHelpFile = 9002, kDocumentOpen = 9003, kDiskFullPrint = 9004;
}

struct Operation {
  int StatementNumber = 0;
  OperationKind kind = OperationKind::kOrdinary;
  std::string CurrentFileName{};              // kListFile: the base name with its extension
  std::string WrittenFileName{};              // kDiskWrite: name of the file being written
  std::vector<std::string> UnwrittenLines{};  // kDiskWrite: printed on choice A of disk full
  std::string PrinterName = "PRN";            // where choice A prints
  bool CaptureWrite = false;                  // comms: the capture file, whose choice A aborts
};

inline Operation OrdinaryOperation(int statementNumber) {
  return {.StatementNumber = statementNumber};
}
inline Operation ListFileOperation(int statementNumber, std::string fileName) {
  return {.StatementNumber = statementNumber,
          .kind = OperationKind::kListFile,
          .CurrentFileName = std::move(fileName)};
}
inline Operation DiskWriteOperation(int statementNumber, std::string fileName,
                                    std::vector<std::string> unwrittenLines = {}) {
  return {.StatementNumber = statementNumber,
          .kind = OperationKind::kDiskWrite,
          .WrittenFileName = std::move(fileName),
          .UnwrittenLines = std::move(unwrittenLines)};
}
inline Operation PrintingOperation(int statementNumber) {
  return {.StatementNumber = statementNumber, .kind = OperationKind::kPrinting};
}

// What happens to the failed operation after its message.
enum class Resolution {
  kRepeat,     // run the body again from its start
  kGiveUp,     // Guarded returns false: the caller goes back to where the operation began
  kCompleted,  // the unwritten lines went to the printer instead: Guarded returns true
};

// Shows the failure `errorNumber` of `op` and decides. Records ErrorNumber and
// StatementNumber in console.failure. Throws ReturnToMainMenu / ReturnToConfigurationMenu
// where the operation is abandoned for the menu, ProgramEnded in the launcher.
// console.key.KeyCode holds the key that answered the message (13 or 27; 0 when none).
// `reason` (the failure's own text) is shown under a printer message: what the spooler said.
Resolution HandleFailure(Console& console, const Operation& op, int errorNumber,
                         const std::string& reason = {});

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
      switch (HandleFailure(console, op, failure.number(), failure.what())) {
        case Resolution::kRepeat:
          break;
        case Resolution::kGiveUp:
          return false;
        case Resolution::kCompleted:
          return true;
      }
    }
  }
}

// The message box: saves the screen, shows `message` on row 11 and PromptContinue on row 13,
// waits for Enter or Esc (F1 ignored) and restores the screen. KeyCode tells which key.
// A `reason` (a device's own explanation) is shown centred on row 15, cut to 76 columns.
void ShowMessageBox(Console& console, const std::string& message, const std::string& reason = {});

// True for the failures that show the printer messages (24 not ready, 25 off).
bool IsPrinterFailure(int errorNumber);

// "Error n in line m" and the program's tail.
std::string GeneralErrorMessage(const ProgramProfile& program, int errorNumber,
                                int statementNumber);

// Diskette checks by the label file "dsknam." + DataBaseName on the drive.
void CheckDiskette(Console& console, const std::string& expectedLabel, int driveNumber);
void CheckDataBaseDiskette(Console& console);  // "Data Base", when the drive is a diskette
void CheckTelecomDiskette(Console& console);   // "Telecommunications", likewise
std::string LabelFileName(const Console& console, int driveNumber);

// Free space of the data base drive into failure.FreeBytes; below 15000 bytes the warning
// is shown. Returns true when there is enough room (or the drive could not say).
bool CheckFreeSpace(Console& console);
constexpr double kFreeSpaceWarning = 15000;
// Available clusters x bytes per sector x sectors per cluster from the 0x36 registers.
double FreeBytesFromRegisters(const platform::DosRegisters& registers);
// Records `freeBytes` and shows the warning when it is below 15000; true when enough.
bool FreeSpaceWarning(Console& console, double freeBytes);

// The disk-full choice: A prints the unwritten lines, B (C in comms) abandons the write,
// comms' B (another diskette) writes again. Returns kRepeat or kGiveUp.
Resolution DiskFullChoice(Console& console, const Operation& op);

}  // namespace zel::foundation
