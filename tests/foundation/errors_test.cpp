/*
 * Checks Guarded, which runs a body and answers a SystemError from it with a message and, by the
 * key pressed, another run, a false result or an exception that leaves for a menu. Which of these
 * comes depends on the error number, the kind of operation and the program whose profile the
 * console holds. Bodies that fail a set number of times drive the tests. To read a message, a test
 * queues no key for it, so that ScriptExhausted leaves the box on the screen. The last tests cover
 * the warning about free space, which uses the same message box.
 */
#include "foundation/errors.h"

#include "console_fixture.h"
#include "platform/files.h"

namespace zel::foundation::testing {
namespace {

using platform::SystemError;

// A body that fails with `number` on its first `failures` runs.
struct FailingBody {
  int number;
  int failures;
  int runs = 0;
  void operator()() {
    // With failures = 1 a second run succeeds; 1000 is more runs than a test makes, so the failure
    // is permanent. Successful runs are counted too.
    if (++runs <= failures) throw SystemError(number, "test failure");
  }
};

class ErrorsTest : public ConsoleTest {
 protected:
  // The message a failure shows, read while the message box waits.
  std::string MessageOf(const Operation& op, int number) {
    // One failure is enough, since no key is queued and the body does not get a second run.
    FailingBody body{number, 1};
    EXPECT_THROW(Guarded(console, op, std::ref(body)), platform::ScriptExhausted);
    std::string text = Trimmed(11);
    // The message is centred on its row, so the blanks before it go. On an empty row the search
    // gives npos and the erase leaves an empty text.
    return text.erase(0, text.find_first_not_of(' '));
  }
};

TEST_F(ErrorsTest, EnterRepeatsTheBodyFromItsStart) {
  std::vector<std::string> written;
  int runs = 0;
  headless.keyboard.Key("Enter");
  const bool done = Guarded(console, OrdinaryOperation(12), [&] {
    std::vector<std::string> lines;  // the body's own state begins afresh on each run
    lines.push_back("first");
    // The first run stops with just "first" in its list. Were the list kept outside the body, the
    // repeat would add to it and written would hold "first", "first", "second".
    if (++runs == 1) throw SystemError(platform::kDiskNotReady, "B:");
    lines.push_back("second");
    written = lines;
  });
  EXPECT_TRUE(done);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(written, (std::vector<std::string>{"first", "second"}));
  // The repeat succeeded, yet the failure record keeps the last error and its statement number.
  EXPECT_EQ(console.failure.ErrorNumber, platform::kDiskNotReady);
  EXPECT_EQ(console.failure.StatementNumber, 12);
  EXPECT_EQ(headless.sound.beeps, 1);
}

TEST_F(ErrorsTest, EscLeavesEvenAPermanentFailure) {
  for (int number : {platform::kDiskNotReady, platform::kWriteProtected, platform::kFileNotFound,
                     platform::kDeviceTimeout, platform::kDeviceFault}) {
    SCOPED_TRACE(number);
    // std::ref hands over this very object, so that runs can be read afterwards; a copy would
    // leave it at 0.
    FailingBody body{number, 1000};
    // Each Enter repeats the body and Esc gives up: the first run and two repeats make the 3 runs
    // expected.
    headless.keyboard.Keys({"Enter", "Enter", "Esc"});
    EXPECT_THROW(Guarded(console, OrdinaryOperation(3), std::ref(body)), ReturnToMainMenu);
    EXPECT_EQ(body.runs, 3);

    // Before the main menu has been reached the way out is the configuration menu.
    console.failure.MainMenuReached = false;
    FailingBody early{number, 1000};
    headless.keyboard.Key("Esc");
    EXPECT_THROW(Guarded(console, OrdinaryOperation(3), std::ref(early)),
                 ReturnToConfigurationMenu);
    // The fixture sets this flag once for the whole test, so it must be put back before the next
    // error number.
    console.failure.MainMenuReached = true;
  }
}

TEST_F(ErrorsTest, PermanentDiskNotReadyFromAMissingDriveDirectory) {
  // The first run fails, Enter repeats it and Esc leaves, which makes 2 runs. Here the error comes
  // from really opening a file, not from a body made to fail.
  headless.keyboard.Keys({"Enter", "Esc"});
  int runs = 0;
  EXPECT_THROW(Guarded(console, OrdinaryOperation(4),
                       [&] {
                         ++runs;
                         platform::TextInput file(console.machine.drives(), "A:spec");
                       }),
               ReturnToMainMenu);
  EXPECT_EQ(runs, 2);
}

TEST_F(ErrorsTest, MessagesByProgram) {
  // Messages for opening a document name this file, while those for a list file put DataBaseDrive
  // before the operation's own name: "B:" and "attriran.zel" give "B:attriran.zel".
  console.failure.DocumentFileName = "B:NOTES.TXT";
  console.config.DataBaseDrive = "B:";
  const Operation ordinary = OrdinaryOperation(17);
  const Operation listFile = ListFileOperation(18, "attriran.zel");
  const Operation document{.StatementNumber = 19, .kind = OperationKind::kDocumentOpen};
  struct Case {
    ProgramId program;
    Operation op;
    int number;
    std::string message;
  } cases[] = {
      {ProgramId::kInfer, ordinary, 71, "Disk not ready; please correct and"},
      {ProgramId::kInfer, ordinary, 53, "File not found; insert correct diskette and"},
      {ProgramId::kInfer, ordinary, 24,
       "Printer not ready (press select button?); please correct and"},
      {ProgramId::kInfer, ordinary, 57, "Error 57 in line 17, please"},
      {ProgramId::kInfer, ordinary, 61, "Error 61 in line 17, please"},
      {ProgramId::kInfer, listFile, 53, "B:attriran.zel not found; please correct and"},
      {ProgramId::kInfer, document, 53, "B:NOTES.TXT not found; please correct and"},
      {ProgramId::kKbmgr, ordinary, 70, "Disk write-protected; please correct and"},
      {ProgramId::kKbmgr, ordinary, 53, "File not found; insert correct diskette, and"},
      {ProgramId::kKbmgr, ordinary, 25, "Please turn on printer, and"},
      {ProgramId::kKbmgr, ordinary, 24, "Printer not ready; please correct and"},
      {ProgramId::kKbmgr, listFile, 53, "B:attriran.zel not found, please correct and"},
      {ProgramId::kKbmgr, document, 53, "B:NOTES.TXT not found, please correct and"},
      {ProgramId::kKbmgr, document, 64,
       "Too many files, Bad file mode/number, or B:NOTES.TXT is invalid"},
      {ProgramId::kKbmgr, ordinary, 64, "Error 64 in line 17, please"},
      {ProgramId::kKbaux, ordinary, 71, "Disk not ready; please correct, and"},
      {ProgramId::kKbaux, ordinary, 53, "File not found; insert correct diskette and"},
      {ProgramId::kComms, ordinary, 53, "File not found; insert correct diskette, and"},
      {ProgramId::kComms, document, 67,
       "Too many files, Bad file mode/number, or B:NOTES.TXT is invalid;"},
      {ProgramId::kComms, ordinary, 100, "Error 100 in line 17,"},
      {ProgramId::kEditr, ordinary, 71, "Error 71 in line 17, please"},
  };
  // The programs word the same error differently, down to a comma before "and", so the texts are
  // compared whole. One number can also fall into different classes: 71 is "Disk not ready" in
  // infer but gets the general message in editr.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    console.profile = &test_support::ProfileOf(c.program);
    EXPECT_EQ(MessageOf(c.op, c.number), c.message);
    EXPECT_EQ(Trimmed(13).substr(25), "press <Enter> to continue.");
  }
}

TEST_F(ErrorsTest, PrinterMessagesShowTheDevicesOwnReasonBelow) {
  const std::string refusal = "lp: The printer or class does not exist.";
  // Longer than the row allows: 76 of the 100 characters are shown.
  const std::string longReason(100, 'r');
  const struct {
    int number;
    std::string reason;
    std::string row15;
  } cases[] = {
      {platform::kDeviceTimeout, refusal, refusal},
      {platform::kDeviceFault, refusal, refusal},
      {platform::kDeviceTimeout, longReason, std::string(76, 'r')},
      {platform::kDeviceTimeout, "", ""},
      {platform::kDiskNotReady, "B:", ""},  // only the printer messages carry a reason
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_THROW(
        Guarded(console, PrintingOperation(5), [&] { throw SystemError(c.number, c.reason); }),
        platform::ScriptExhausted);
    std::string row = Trimmed(15);
    row.erase(0, row.find_first_not_of(' '));
    EXPECT_EQ(row, c.row15);
    // The message itself must appear in each case, also where the row for the reason stays empty.
    EXPECT_FALSE(Trimmed(11).empty());
  }
}

TEST_F(ErrorsTest, WhereEachFailureLeads) {
  console.failure.DocumentFileName = "C:X";
  const Operation document{.StatementNumber = 1, .kind = OperationKind::kDocumentOpen};
  // A document that cannot be opened goes back to the file-name prompt.
  for (int number : {53, 52, 64, 67}) {
    FailingBody body{number, 1};
    headless.keyboard.Key("Enter");
    // False tells the caller that the operation was not done; the single run shows that Enter does
    // not try the same name again.
    EXPECT_FALSE(Guarded(console, document, std::ref(body)));
    EXPECT_EQ(body.runs, 1);
  }
  // A missing drives file at start: no message, the drives are not configured.
  FailingBody drives{53, 1};
  // A drive is set first, so that the "$" below can come from nothing but the failure.
  console.config.ProgramDrive = "A:";
  // No key is queued, so a message here would end in ScriptExhausted instead of returning false.
  EXPECT_FALSE(Guarded(console, {.kind = OperationKind::kDrivesFileAtStart}, std::ref(drives)));
  EXPECT_EQ(console.config.ProgramDrive, "$");
  // The four document failures beeped once each; the missing drives file added nothing.
  EXPECT_EQ(headless.sound.beeps, 4);
  // The general message always leaves for the main menu.
  FailingBody general{57, 1};
  headless.keyboard.Key("Enter");
  EXPECT_THROW(Guarded(console, OrdinaryOperation(2), std::ref(general)), ReturnToMainMenu);
  // In editr nothing beeps.
  console.profile = &test_support::ProfileOf(ProgramId::kEditr);
  // In editr 71 gets the general message, so Enter leaves for the main menu, where in kbmgr it
  // would repeat the body.
  FailingBody quiet{71, 1};
  headless.keyboard.Key("Enter");
  EXPECT_THROW(Guarded(console, OrdinaryOperation(2), std::ref(quiet)), ReturnToMainMenu);
  // The fifth beep belongs to error 57 before the change to editr.
  EXPECT_EQ(headless.sound.beeps, 5);
}

TEST_F(ErrorsTest, MessageBoxIgnoresF1AndRestoresTheScreen) {
  // Help is available for record 1, so F1 has no effect because the box ignores it, not for want
  // of a text.
  Put("helpzelm", std::string(1, 'S') + std::string(77, 'h'));
  console.screen.HelpRecord = 1;
  WriteScreenText(console, "screen", 5, 5);
  headless.keyboard.Keys({"F1", "Enter"});  // help would wait for Space or Esc
  ShowMessageBox(console, "Message");
  EXPECT_EQ(console.key.KeyCode, 13);
  EXPECT_EQ(headless.Region(5, 5, 10), "screen");
  EXPECT_FALSE(console.screen.InPrompt);
  // Both keys are used up: F1 was read and dropped, and Enter closed the box.
  EXPECT_EQ(headless.keyboard.Remaining(), 0u);
}

TEST_F(ErrorsTest, DiskFullAbortStopsTheWholeOperation) {
  console.failure.DocumentFileName = "C:DOC";
  WriteScreenText(console, "work", 5, 5);
  int writes = 0;
  // Fails on each run, so a choice that repeated the write would show as a further count in
  // writes.
  auto write = [&] {
    ++writes;
    throw SystemError(platform::kDiskFull, "full");
  };
  // The two lines are the text being written; choice A sends them to the printer instead.
  const Operation op = DiskWriteOperation(30, "C:cmts.zel", {"line one", "line two"});

  // x is refused and the choice goes on waiting; B then gives up without printing, and the body is
  // not run again.
  headless.keyboard.Keys({"x", "B"});  // other keys beep
  EXPECT_FALSE(Guarded(console, op, write));
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(headless.Region(5, 5, 8), "work");
  EXPECT_TRUE(headless.printer.printed.empty());

  headless.keyboard.Key("A");
  // Printing saves the text, but the result is still false, so the caller does not go on as if the
  // file had been written.
  EXPECT_FALSE(Guarded(console, op, write));
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(headless.printer.printed, "line one\r\nline two\r\n");

  EXPECT_THROW(Guarded(console, op, write), platform::ScriptExhausted);  // the choice waits
  EXPECT_NE(Row(8).find("Disk Full error in line 30 writing file name C:cmts.zel or C:DOC."),
            std::string::npos);
  EXPECT_EQ(Trimmed(14).substr(26), "B)  Abort write operation.");
}

TEST_F(ErrorsTest, CommsDiskFullOffersAnotherDiskette) {
  console.profile = &test_support::ProfileOf(ProgramId::kComms);
  console.failure.DocumentFileName = "B:TEXT";
  FailingBody body{platform::kDiskFull, 1};
  // B asks for another diskette and Enter says that it is in; the body then runs again, this time
  // with success.
  headless.keyboard.Keys({"B", "Enter"});
  EXPECT_TRUE(Guarded(console, DiskWriteOperation(8, "A:CAPTURE"), std::ref(body)));
  EXPECT_EQ(body.runs, 2);

  // The messages name the file that did not fit and its drive.
  FailingBody again{platform::kDiskFull, 1};
  // Without the Enter the run stops at the request for the diskette. Its drive A comes from
  // A:CAPTURE, the file being written, and not from the document on B.
  headless.keyboard.Key("B");
  EXPECT_THROW(Guarded(console, DiskWriteOperation(8, "A:CAPTURE"), std::ref(again)),
               platform::ScriptExhausted);
  EXPECT_NE(Row(12).find("Insert formatted diskette in drive A, and"), std::string::npos)
      << Row(12);
  FailingBody choice{platform::kDiskFull, 1};
  EXPECT_THROW(Guarded(console, DiskWriteOperation(8, "A:CAPTURE"), std::ref(choice)),
               platform::ScriptExhausted);
  EXPECT_NE(Row(8).find("writing file name A:CAPTURE or B:TEXT."), std::string::npos) << Row(8);
  EXPECT_NE(Row(13).find("Insert another diskette in drive A and continue."), std::string::npos);

  FailingBody capture{platform::kDiskFull, 1};
  Operation captureWrite = DiskWriteOperation(9, "B:CAP", {"received"});
  // This flag alone sets the capture file apart: the same key A prints nothing and gives false
  // here, while for the ordinary write below it prints the text.
  captureWrite.CaptureWrite = true;
  headless.keyboard.Key("A");  // acts as C for the capture file
  EXPECT_FALSE(Guarded(console, captureWrite, std::ref(capture)));
  EXPECT_TRUE(headless.printer.printed.empty());

  FailingBody text{platform::kDiskFull, 1};
  headless.keyboard.Key("A");
  // In comms, printing counts as done: the result is true after a single run, where kbmgr gives
  // false for the same choice.
  EXPECT_TRUE(Guarded(console, DiskWriteOperation(10, "B:TEXT", {"edited"}), std::ref(text)));
  EXPECT_EQ(headless.printer.printed, "edited\r\n");
  EXPECT_EQ(text.runs, 1);
}

TEST_F(ErrorsTest, LauncherShowsTheErrorAtRow24AndEnds) {
  console.profile = &test_support::ProfileOf(ProgramId::kLauncher);
  FailingBody body{53, 1};
  // The launcher waits for no key; if it did, ScriptExhausted would come in place of ProgramEnded.
  EXPECT_THROW(Guarded(console, OrdinaryOperation(12), std::ref(body)), ProgramEnded);
  EXPECT_EQ(Trimmed(24), "Error 53  in line 12 .");
}

TEST_F(ErrorsTest, FreeSpaceWarningBelow15000Bytes) {
  // The warning names the disk by the label last read, hence "the Data Base disk" in its text.
  console.failure.LabelRead = "Data Base";
  // Exactly 15000 bytes still pass; 14999 is the first amount to bring the warning.
  EXPECT_TRUE(FreeSpaceWarning(console, 15000));  // no message: no key needed
  headless.keyboard.Key("Enter");
  EXPECT_FALSE(FreeSpaceWarning(console, 14999));
  EXPECT_DOUBLE_EQ(console.failure.FreeBytes, 14999);
  EXPECT_THROW(FreeSpaceWarning(console, 14999), platform::ScriptExhausted);
  EXPECT_NE(Row(11).find("There are only 14999 bytes of free space on the Data Base disk,"),
            std::string::npos);

  // The high and low bytes are joined as high * 256 + low: bh = 1 and bl = 2 give 258, and ch = 2
  // gives 512. The product 258 * 512 * 4 is 528384 bytes.
  platform::DosRegisters registers;
  registers.bh = 1;  // 258 clusters
  registers.bl = 2;
  registers.ch = 2;  // 512 bytes per sector
  registers.al = 4;  // 4 sectors per cluster
  EXPECT_DOUBLE_EQ(FreeBytesFromRegisters(registers), 258.0 * 512 * 4);
}

TEST_F(ErrorsTest, FreeSpaceOfTheHardDiskNeedsNoMessage) {
  // No key is queued, so a warning would end the test with ScriptExhausted. The disk that holds
  // the test directory must have at least 15000 bytes free.
  EXPECT_TRUE(CheckFreeSpace(console));  // a working directory has room
  EXPECT_GE(console.failure.FreeBytes, 15000);
}

}  // namespace
}  // namespace zel::foundation::testing
