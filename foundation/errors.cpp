/*
 * Turns a failed file, disk or printer operation into a message and a decision: repeat, give up,
 * count as done, or leave for a menu by exception. Guarded calls HandleFailure, which picks the
 * text by the program's failure style, the error number and the kind of operation, and then reads
 * the user's answer from console.key.KeyCode. DiskFullChoice adds printing or another diskette.
 * The diskette checks and the free space test are built on the same parts, and they pass results
 * on through console.failure, where LabelRead and ErrorNumber are read again after the call that
 * set them.
 */
#include "foundation/errors.h"

#include <optional>

#include "foundation/keyboard_input.h"
#include "foundation/prompt_guard.h"
#include "foundation/screen.h"
#include "platform/files.h"
#include "platform/numeric_text.h"

namespace zel::foundation {

namespace {

constexpr size_t kReasonWidth = 76;  // centred from column 1 at the longest

int HalfRounded(int length) {
  return (length + 1) / 2;
}

// " 12": the number with its leading blank (a minus sign takes the blank's place).
std::string Signed(double value) {
  const std::string text = platform::NumberText(value);
  return text.starts_with('-') ? text : " " + text;
}

// Guarded catches only SystemError, so these exceptions pass through it, and through nested
// Guarded calls, up to the program's main loop.
[[noreturn]] void Abandon(const Console& console) {
  if (console.failure.MainMenuReached) throw ReturnToMainMenu{};
  throw ReturnToConfigurationMenu{};
}

// Message, then Enter repeats; Esc gives up or abandons by the kind of operation.
Resolution RepeatOrLeave(Console& console, const Operation& op, const std::string& message,
                         const std::string& reason = {}) {
  ShowMessageBox(console, message, reason);
  // KeyCode still holds the key that closed the message box. Any key but Enter is treated as Esc.
  if (console.key.KeyCode == kKeyEnter) return Resolution::kRepeat;
  switch (op.kind) {
    case OperationKind::kLabelRead:     // the check is bypassed
    case OperationKind::kDocumentOpen:  // back to the file-name prompt
    case OperationKind::kHelpRead:      // back to the field that asked for help
      return Resolution::kGiveUp;
    default:
      Abandon(console);
  }
}

[[noreturn]] void LauncherFailure(Console& console, int errorNumber, int statementNumber) {
  console.machine.Beep();
  ClearScreen(console);
  WriteScreenText(console,
                  "Error" + platform::NumericPrintForm(errorNumber) + " in line" +
                      platform::NumericPrintForm(statementNumber) + ".",
                  24, 1);
  console.machine.Present();
  throw ProgramEnded{};
}

// Printing has its own Guarded call, so a printer failure here gets its own message. A repeat
// opens the printer again and starts from the first line. The lines must come without line ends,
// as CR and LF are added here.
void PrintUnwrittenLines(Console& console, const Operation& op) {
  const Operation printing{.StatementNumber = statement::kDiskFullPrint,
                           .kind = OperationKind::kPrinting};
  Guarded(console, printing, [&] {
    auto printer = console.machine.printer().Open(console.machine.drives(), op.PrinterName);
    for (const std::string& line : op.UnwrittenLines) printer->Write(line + "\r\n");
    printer->Close();
  });
}

// Reads keys (help disabled) until one of `choices`; others beep.
int ReadChoice(Console& console, const std::string& choices) {
  for (;;) {
    ReadKey(console);
    const int code = console.key.KeyCode;
    if (code > 0 && choices.find(static_cast<char>(code)) != std::string::npos) return code;
    console.machine.Beep();
  }
}

void WriteBright(Console& console, const std::string& text, int row, int column) {
  const int normal = console.screen.TextAttribute;
  SetBrightColors(console);
  WriteScreenText(console, text, row, column);
  console.screen.TextAttribute = normal;
}

// Starts half the length, rounded up, to the left of column 39: 20 characters start at column 29,
// 21 at column 28. Text of more than 76 characters would start before column 1, so callers must
// keep within that.
void WriteCentred(Console& console, const std::string& text, int row) {
  WriteScreenText(console, text, row, 39 - HalfRounded(static_cast<int>(text.size())));
}

}  // namespace

std::string GeneralErrorMessage(const ProgramProfile& program, int errorNumber,
                                int statementNumber) {
  return "Error" + Signed(errorNumber) + " in line" + Signed(statementNumber) +
         program.failureTexts.generalTail;
}

bool IsPrinterFailure(int errorNumber) {
  return errorNumber == platform::kDeviceTimeout || errorNumber == platform::kDeviceFault;
}

void ShowMessageBox(Console& console, const std::string& message, const std::string& reason) {
  const PromptGuard prompt(console);
  const ScreenCopy before = CopyScreen(console);
  ClearScreen(console);
  WriteCentred(console, message, 11);
  if (!reason.empty()) WriteCentred(console, reason.substr(0, kReasonWidth), 15);
  WriteScreenText(console, console.config.PromptContinue, 13, 26);
  PlaceCursor(console, 13, 26 + static_cast<int>(console.config.PromptContinue.size()));
  WaitEnterOrEsc(console);
  PutScreen(console, before);
}

Resolution HandleFailure(Console& console, const Operation& op, int errorNumber,
                         const std::string& reason) {
  FailureState& failure = console.failure;
  failure.ErrorNumber = errorNumber;
  failure.StatementNumber = op.StatementNumber;
  console.key.KeyCode = 0;

  // Tested before the failure style, so that a missing drives file does not end the launcher: the
  // "$" marks the drive as not configured and the caller goes on without a message. KeyCode stays
  // 0 here, as no key was asked for.
  if (op.kind == OperationKind::kDrivesFileAtStart && errorNumber == platform::kFileNotFound) {
    console.config.ProgramDrive = "$";  // not configured yet
    return Resolution::kGiveUp;
  }
  const ProgramProfile& program = *console.profile;
  if (program.failureStyle == FailureStyle::kFatalLine) {
    LauncherFailure(console, errorNumber, op.StatementNumber);
  }
  const bool generalOnly = program.failureStyle == FailureStyle::kGeneralOnly;
  if (!generalOnly) console.machine.Beep();
  const FailureTexts& texts = program.failureTexts;

  if (!generalOnly) {
    switch (errorNumber) {
      case platform::kFileNotFound:
        switch (op.kind) {
          case OperationKind::kLabelRead:
            // Esc leads to the incorrect-diskette prompt of the check.
            return RepeatOrLeave(console, op, texts.notZelDiskette);
          // Either key leads back with kGiveUp, since repeating would only look for the same name
          // again.
          case OperationKind::kDocumentOpen:
            ShowMessageBox(console, failure.DocumentFileName + texts.documentNotFound);
            return Resolution::kGiveUp;
          case OperationKind::kListFile:
            failure.CurrentFileName = op.CurrentFileName;
            return RepeatOrLeave(
                console, op,
                console.config.DataBaseDrive + op.CurrentFileName + texts.listFileNotFound);
          default:
            return RepeatOrLeave(console, op, texts.fileNotFound);
        }
      case platform::kWriteProtected:
        return RepeatOrLeave(console, op, texts.writeProtected);
      case platform::kDiskNotReady:
        return RepeatOrLeave(console, op, texts.diskNotReady);
      case platform::kDeviceFault:
        return RepeatOrLeave(console, op, texts.printerOff, reason);
      case platform::kDeviceTimeout:
        return RepeatOrLeave(console, op, texts.printerNotReady, reason);
      case platform::kBadFileNumber:
      case platform::kBadFileName:
      case platform::kTooManyFiles:
        // Only a program that names invalid documents gets this text, and only while opening one;
        // otherwise these three errors fall to the general message below.
        if (op.kind == OperationKind::kDocumentOpen && program.namesInvalidDocument) {
          ShowMessageBox(console, "Too many files, Bad file mode/number, or " +
                                      failure.DocumentFileName + texts.invalidFile);
          return Resolution::kGiveUp;
        }
        break;
      case platform::kDiskFull:
        if (program.diskFull != ProgramProfile::DiskFull::kGeneralMessage) {
          return DiskFullChoice(console, op);
        }
        break;
      default:
        break;
    }
  }

  // After the general message neither key repeats the operation: Enter and Esc have the same
  // effect, and the kind alone decides between giving up and leaving for a menu.
  ShowMessageBox(console, GeneralErrorMessage(program, errorNumber, op.StatementNumber));
  switch (op.kind) {
    case OperationKind::kLabelRead:
      // Only editr goes on with the check's incorrect-diskette prompt; the others leave
      // for the main menu as after any general message.
      if (generalOnly) return Resolution::kGiveUp;
      Abandon(console);
    case OperationKind::kHelpRead:
      return Resolution::kGiveUp;
    default:
      Abandon(console);
  }
}

Resolution DiskFullChoice(Console& console, const Operation& op) {
  const bool anotherDiskette =
      console.profile->diskFull == ProgramProfile::DiskFull::kPrintDisketteOrAbort;
  std::optional<PromptGuard> prompt(std::in_place, console);
  const ScreenCopy before = CopyScreen(console);
  ClearScreen(console);
  const std::string& document = console.failure.DocumentFileName;
  const std::string& written = op.WrittenFileName;
  WriteCentred(console,
               "Disk Full error in line" + Signed(op.StatementNumber) + " writing file name " +
                   written + " or " + document + ".",
               8);
  // The drive of the file that did not fit (the document's when the write names no drive).
  const std::string& named = written.size() >= 2 && written[1] == ':' ? written : document;
  const std::string drive = named.empty() ? std::string() : named.substr(0, 1);
  int choice;
  if (anotherDiskette) {
    WriteScreenText(console, "A)  Print out file that was not written to disk.", 11, 15);
    WriteScreenText(console, "B)  Insert another diskette in drive " + drive + " and continue.", 13,
                    15);
    WriteScreenText(console, "C)  Abort write operation.", 15, 15);
    WriteBright(console, console.messages.set1[0], 18, 20);
    choice = ReadChoice(console, "ABC");
  } else {
    WriteScreenText(console, "A)  Print out file that", 11, 27);
    WriteScreenText(console, "was not written to disk.", 12, 31);
    WriteScreenText(console, "B)  Abort write operation.", 14, 27);
    WriteBright(console, console.messages.set1[0], 17, 20);
    choice = ReadChoice(console, "AB");
  }
  // The guard is released before the choice is carried out, because the insert prompt and a
  // message box shown while printing each set up their own.
  prompt.reset();

  Resolution resolution = Resolution::kGiveUp;
  if (anotherDiskette) {
    // A with nothing to print acts as B: another diskette, and the write again.
    if (choice == 'B' || (choice == 'A' && !op.CaptureWrite && op.UnwrittenLines.empty())) {
      const PromptGuard insertPrompt(console);
      ClearScreen(console);
      WriteScreenText(console, "Insert formatted diskette in drive " + drive + ", and", 12, 20);
      WriteScreenText(console, console.config.PromptContinue, 13, 27);
      // Both keys lead on to the repeat; if the new diskette is full too, the failure comes back
      // here with the full choice.
      WaitEnterOrEsc(console);
      resolution = Resolution::kRepeat;
    } else if (choice == 'A' && !op.CaptureWrite) {
      PrintUnwrittenLines(console, op);
      resolution = Resolution::kCompleted;
    }
  } else if (choice == 'A') {
    // Printing does not count as completed here: the result stays kGiveUp, so Guarded returns
    // false to the caller after A as well as after B.
    PrintUnwrittenLines(console, op);
  }
  PutScreen(console, before);
  return resolution;
}

std::string LabelFileName(const Console& console, int driveNumber) {
  const char letter = static_cast<char>('A' + driveNumber - 1);
  return std::string(1, letter) + ":dsknam." + console.config.DataBaseName;
}

// Returns nothing about the outcome: a correct label and a check bypassed with Esc both come back
// normally. The caller's screen is put back if prompts were shown.
void CheckDiskette(Console& console, const std::string& expectedLabel, int driveNumber) {
  FailureState& failure = console.failure;
  failure.ExpectedLabel = expectedLabel;
  failure.CheckDrive = driveNumber;
  const Operation labelRead{.StatementNumber = statement::kLabelRead,
                            .kind = OperationKind::kLabelRead};
  enum class Read { kLabel, kEscaped, kNotZel };
  auto readLabel = [&] {
    console.key.KeyCode = 0;
    if (Guarded(console, labelRead, [&] {
          platform::TextInput file(console.machine.drives(), LabelFileName(console, driveNumber));
          // An empty label file reads as an empty label, which then fails the comparison like a
          // wrong one.
          failure.LabelRead = file.AtEnd() ? std::string() : file.ReadValue();
        })) {
      return Read::kLabel;
    }
    // A missing label file (in editr any failure) leads to the incorrect-diskette prompt.
    const bool notZel = failure.ErrorNumber == platform::kFileNotFound ||
                        console.profile->failureStyle == FailureStyle::kGeneralOnly;
    // Guarded returns false only after HandleFailure has set ErrorNumber, so the number tested
    // above belongs to this read. Other failures given up with Esc end the check.
    return notZel ? Read::kNotZel : Read::kEscaped;
  };

  Read read = readLabel();
  if (read == Read::kEscaped) return;
  // The label "B:" is accepted on this first read only; once the prompts have started, the label
  // must match exactly.
  if (read == Read::kLabel && (failure.LabelRead == expectedLabel || failure.LabelRead == "B:")) {
    return;
  }

  const ScreenCopy before = CopyScreen(console);
  const PromptGuard prompt(console);
  const std::string letter(1, static_cast<char>('A' + driveNumber - 1));
  auto waitWithBypass = [&] {
    WriteScreenText(console, console.config.PromptContinue, 12, 27);
    WriteScreenText(console, "Or, press <Esc> to bypass diskette check.", 14, 20);
    WaitEnterOrEsc(console);
    return console.key.KeyCode == kKeyEnter;
  };
  // A readable but wrong label goes straight to the insert prompt with one beep. A diskette
  // without a label file is first reported as incorrect, and so is each wrong one inserted later.
  bool incorrect = read == Read::kNotZel;
  if (!incorrect) console.machine.Beep();
  for (;;) {
    if (incorrect) {
      console.machine.Beep();
      ClearScreen(console);
      WriteScreenText(console, "Incorrect diskette inserted,", 10, 27);
      if (!waitWithBypass()) break;
    }
    ClearScreen(console);
    WriteScreenText(console, "Insert " + expectedLabel + " diskette in drive " + letter + ", and",
                    10, 24 - HalfRounded(static_cast<int>(expectedLabel.size())));
    if (!waitWithBypass()) break;
    read = readLabel();
    if (read == Read::kEscaped) break;
    if (read == Read::kLabel && failure.LabelRead == expectedLabel) break;
    incorrect = true;
  }
  PutScreen(console, before);
}

void CheckDataBaseDiskette(Console& console) {
  // Drives 1 and 2 are the diskette drives, so a data base on a higher drive is not checked. A
  // number below 1 is passed over, as it has no drive letter.
  if (console.config.DataBaseDriveNumber >= 1 && console.config.DataBaseDriveNumber < 3) {
    CheckDiskette(console, "Data Base", console.config.DataBaseDriveNumber);
  }
}

void CheckTelecomDiskette(Console& console) {
  // The telecommunications diskette is looked for in the data base drive, under the same limits as
  // the data base check.
  if (console.config.DataBaseDriveNumber >= 1 && console.config.DataBaseDriveNumber < 3) {
    CheckDiskette(console, "Telecommunications", console.config.DataBaseDriveNumber);
  }
}

// Each high and low byte pair makes one 16-bit value: 500 clusters of 2 sectors with 512 bytes
// give 512000. The product is formed in double because large disks would overflow a 32-bit
// integer.
double FreeBytesFromRegisters(const platform::DosRegisters& registers) {
  const double clusters = registers.bh * 256.0 + registers.bl;
  const double bytesPerSector = registers.ch * 256.0 + registers.cl;
  const double sectorsPerCluster = registers.ah * 256.0 + registers.al;
  return clusters * bytesPerSector * sectorsPerCluster;
}

// The amount is recorded before the test, so it is there for the caller either way, and exactly
// 15000 is enough. The message names the disk by LabelRead, so a label check should come first.
bool FreeSpaceWarning(Console& console, double freeBytes) {
  console.failure.FreeBytes = freeBytes;
  if (freeBytes >= kFreeSpaceWarning) return true;
  ShowMessageBox(console, "There are only" + Signed(freeBytes) + " bytes of free space on the " +
                              console.failure.LabelRead + " disk,");
  return false;
}

bool CheckFreeSpace(Console& console) {
  platform::DosRegisters registers;
  registers.ah = 0x36;
  registers.dl = static_cast<uint16_t>(console.config.DataBaseDriveNumber);
  // A value other than 255 after the call is taken as a failed call. The answer is then true
  // without a warning, and FreeBytes keeps its earlier value.
  int result = 255;
  platform::CallDosInterrupt(console.machine.drives(), console.dosSearch, result, 0x21, registers);
  // A critical error or an unknown drive (AX = 0xFFFF) leaves the space unknown.
  if (result != 255 || (registers.ah == 0xFF && registers.al == 0xFF)) return true;
  return FreeSpaceWarning(console, FreeBytesFromRegisters(registers));
}

}  // namespace zel::foundation
