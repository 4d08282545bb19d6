#pragma once
// What makes one program of the family differ inside the shared foundation: its name and
// title, its help file and help records, the texts of its failure messages and the choices
// its error handler offers, the keys it gives a meaning of its own. Each program defines its
// profile beside its own code and hands it in through its Console, so the foundation holds no
// table of programs and a new program adds its profile without touching a foundation file.
#include <string>

namespace zel::foundation {

// The programs of the family, as one program names another to start it.
enum class ProgramId { kLauncher, kInfer, kKbmgr, kKbaux, kComms, kEditr, kChart };

// The texts a program's error handler shows (exposed so screens can quote them).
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

// How the error handler speaks for the program.
enum class FailureStyle {
  kMessages,     // the message of each failure, then repeat or leave
  kGeneralOnly,  // the general message only, without a beep; a label that cannot be read
                 // leads to the incorrect-diskette prompt (the document editor)
  kFatalLine,    // the failure ends the program with its fatal line (the launcher)
};

struct ProgramProfile {
  ProgramId id;
  std::string name;         // "infer": the program file is the data-base name + this
  std::string titlePrefix;  // "ZEL/D", before ": " in every screen title
  char helpLetter = 'm';    // the help file: "help" + data-base name + this letter
  int driveMenuHelpRecord = 308;
  int colorMenuHelpRecord = 1;
  int directoryHelpRecord = 10;  // the file-name prompt of the disk directory display
  FailureStyle failureStyle = FailureStyle::kMessages;
  FailureTexts failureTexts;
  // "Too many files, Bad file mode/number, or" + the document's name, for a document that
  // cannot be opened (the programs whose users type document names).
  bool namesInvalidDocument = false;
  enum class DiskFull { kGeneralMessage, kPrintOrAbort, kPrintDisketteOrAbort };
  DiskFull diskFull = DiskFull::kGeneralMessage;
  bool ctrlDOpensDirectory = false;      // Ctrl-D anywhere but in a prompt: the disk directory
  bool ctrlDInertInColorMenu = false;    // the colour menu ignores Ctrl-D
  bool documentAcrossTheScreen = false;  // the document panel spans columns 1-79
  bool telecomDiskette = false;          // its diskette is the telecommunications one
  std::string enteredFrom;  // the callers named when it is started without the shared state
  // Starts the other programs by their file names in the working directory, not on the
  // program drive (the launcher, which runs before the drives are known).
  bool startsFromWorkingDirectory = false;
};

}  // namespace zel::foundation
