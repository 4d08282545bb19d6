// Command mode on an in-memory line with the virtual clock: what is sent, captured, shown,
// saved and printed, and how it ends when the line or the disk fails.
#include "telecom/command_mode/command_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "foundation/errors.h"
#include "knowledge_base/telecom_files.h"
#include "platform/fault_injection.h"
#include "telecom/command_mode/status_line.h"
#include "tests/telecom/command_mode_fixture.h"

namespace zel::telecom::testing {

// An empty result means the script ran out while command mode was still waiting for input, so
// tests that write EXPECT_FALSE(Run()) go on to read a live screen. A value is the screen it left
// for.
std::optional<CommsScreen> CommandModeTest::Run() {
  try {
    return CommandMode(*comms);
  } catch (const platform::ScriptExhausted&) {
    return std::nullopt;
  } catch (const foundation::ReturnToMainMenu&) {
    // The exception unwinds past the normal return, so it is turned into the same value as Alt-M
    // gives, and tests can compare both ways out alike.
    return CommsScreen::kCheckedMainMenu;
  }
}

namespace {

using namespace std::string_literals;
// The ASCII flow-control characters DC3 and DC1: the first asks the remote to pause, the second to
// go on. As strings they can be added up to the exact bytes a test expects.
const std::string kXoff = "\x13", kXon = "\x11";

// A carriage return turns the received text before it into a captured line. "C" has none yet, so
// it is on the screen but not in DocumentLines or the count.
TEST_F(CommandModeTest, ReceivedTextIsCapturedAsLinesAndTheLineFeedNeverShows) {
  Open();
  line->Arrive(1, "AB\r\nC");
  EXPECT_FALSE(Run());
  EXPECT_EQ(comms->DocumentLines, std::vector<std::string>{"AB"});
  EXPECT_EQ(comms->CapturedLineCount, 1);
  // The prompt row scrolled up by the CR: "AB" after the prompt, "C" on the row below.
  EXPECT_NE(Row(23).find("Enter modem command: AB"), std::string::npos) << Row(23);
  EXPECT_EQ(Row(24).substr(0, 2), "C ");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row).find('\n'), std::string::npos);
  // Memory: 10 bytes of 29000 rounds to 0%.
  EXPECT_EQ(Row(25).substr(status::kMemory - 1, 3), " 0%");
  EXPECT_TRUE(keyboard.CapsLock());
}

// Text that waits at time 0 is dropped on entry, while "new" comes at 0.5 and is kept.
TEST_F(CommandModeTest, EntryDropsOnlyWhatWaitsAndTypedLinesGoWithEnter) {
  Open();
  line->Arrive(0, "old text");
  line->Arrive(0.5, "new\r");
  keyboard.TextAt(0.1, "at\r");
  keyboard.At(0.2, "Backspace");  // nothing typed: nothing happens
  keyboard.TextAt(0.3, "ATX");
  // Backspace takes the X out of the typed line before Enter sends it, so the remote gets ATZ with
  // no trace of the correction.
  keyboard.At(0.3, "Backspace");
  keyboard.TextAt(0.3, "Z\r");
  EXPECT_FALSE(Run());
  EXPECT_EQ(line->sent, "AT\rATZ\r");  // Caps Lock on: small letters arrive as capitals
  EXPECT_EQ(comms->DocumentLines, std::vector<std::string>{"new"});
}

TEST_F(CommandModeTest, ANumberChosenInTheDirectoryIsDialledAsALineAtEntry) {
  Open();
  // The pending number goes out as if typed, with a carriage return added. The flag is cleared
  // with it, so coming back to command mode does not dial again.
  comms->DialPending = true;
  comms->DialCommand = "ATDT 555-1234";
  EXPECT_FALSE(Run());
  EXPECT_EQ(line->sent, "ATDT 555-1234\r");
  EXPECT_FALSE(comms->DialPending);
  EXPECT_NE(Row(23).find("Enter modem command: ATDT 555-1234"), std::string::npos) << Row(23);
}

// Completing the run of codes sends it at once without Enter, and the "AT" typed before it is
// dropped rather than sent. Another character within the run breaks it: "+a++" stays an ordinary
// line that waits for Enter.
TEST_F(CommandModeTest, TheEscapeSequenceSendsABlankTheGuardAndTheCodesOnly) {
  struct Case {
    std::string escape;
    std::string typed;
    std::string sent;
    // Seconds the virtual clock moves during the whole run; 0 where no escape sequence is
    // recognised.
    double guard;
  };
  const Case cases[] = {
      {"+", "AT+++", " +++", 2},      {"+", "+a++", "", 0}, {"+", "+a++\r", "+A++\r", 0},
      {" ", "AT   \r", "AT   \r", 0},  // a blank code makes no escape sequence
      {"", "+++\r", "+++\r", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Open();
    comms->CommSettings.escapeCode = c.escape;
    keyboard.TextAt(0, c.typed);
    const double start = Now();
    EXPECT_FALSE(Run());
    EXPECT_EQ(line->sent, c.sent);
    // All keys are scripted at 0 and nothing arrives on the line, so the time that passes is the
    // guard alone.
    EXPECT_NEAR(Now() - start, c.guard, 0.01);
    if (c.sent == " +++") {
      EXPECT_TRUE(comms->TypedLine.empty());
    }
  }
}

// Each dialogue must send its XOFF before it waits for keys and its XON when it ends, or the
// remote would go on sending or stay held. Alt-P twice gives two pairs, one for switching on and
// one for switching off.
TEST_F(CommandModeTest, XoffWhenTheBufferFillsAndAroundEveryDialogue) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::string sent;
  };
  const Case cases[] = {
      {"Alt-C", {"Alt-C"}, kXoff + kXon},
      {"F1", {"F1", "Esc"}, kXoff + kXon},
      {"Alt-S, Esc", {"Alt-S", "Esc"}, kXoff + kXon},
      {"Alt-P twice", {"Alt-P", "Alt-P"}, kXoff + kXon + kXoff + kXon},
      {"Alt-L, Esc", {"Alt-L", "Esc"}, kXoff + kXon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    for (const std::string& key : c.keys) keyboard.At(0, key);
    EXPECT_FALSE(Run());
    EXPECT_EQ(line->sent, c.sent);
  }
  // A receive ring with less than 128 bytes free holds the remote until it is read empty.
  Open("CS0,DS0,RB256");
  // Of 256 bytes, 140 leave 116 free, which is under 128, so XOFF goes out, and XON follows once
  // the ring is empty. The 120 bytes of the next run leave 136 free and send nothing.
  line->Arrive(1, std::string(140, 'x'));
  EXPECT_FALSE(Run());
  EXPECT_EQ(line->sent, kXoff + kXon);
  Open("CS0,DS0,RB256");
  line->Arrive(1, std::string(120, 'x'));
  EXPECT_FALSE(Run());
  EXPECT_EQ(line->sent, "");
}

// Three stretches of text are told apart by time: one captured to a new file, one received between
// captures that must reach neither file, and one added to a file that already exists.
TEST_F(CommandModeTest, AltSCapturesToAnOwnerOnlyFileAndAltSAgainEndsIt) {
  Open();
  dir.Put("OLD.TXT", "kept\r\n");
  keyboard.At(0, "Alt-S");
  keyboard.TextAt(0, "new.txt\r");
  line->Arrive(1, "one\r\n");
  keyboard.At(2, "Alt-S");
  line->Arrive(3, "not saved\r\n");
  keyboard.At(4, "Alt-S");
  keyboard.TextAt(4, "old.txt\r");
  // OLD.TXT exists, so a question follows the name; A appends and the old text stays in front.
  keyboard.TextAt(4, "A");
  line->Arrive(5, "two\r\n");
  keyboard.At(6, "Alt-M");
  EXPECT_EQ(Run(), CommsScreen::kCheckedMainMenu);
  EXPECT_EQ(dir.Get("NEW.TXT"), "one\r\n");
  EXPECT_EQ(dir.Get("OLD.TXT"), "kept\r\ntwo\r\n");
  struct stat info {};
  ASSERT_EQ(::stat((dir.path() / "NEW.TXT").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(comms->SavingToDisk);
}

TEST_F(CommandModeTest, TheMemoryLimitAsksOnceAfterXoffAndYStartsTheFileAtTheFirstLostLine) {
  Open();
  std::string text;
  for (int i = 1; i <= 990; ++i) text += "line " + std::to_string(i) + "\r\n";
  line->Arrive(1, text);
  line->Arrive(2, "line 991\r\nline 992\r\n");
  keyboard.TextAt(3, "Y");
  keyboard.TextAt(3, "full.txt\r");
  line->Arrive(4, "line 993\r\n");
  keyboard.At(5, "Alt-M");
  EXPECT_EQ(Run(), CommsScreen::kCheckedMainMenu);
  EXPECT_EQ(comms->DocumentLines.size(), 990u);
  EXPECT_EQ(dir.Get("FULL.TXT"), "line 991\r\nline 992\r\nline 993\r\n");
  EXPECT_EQ(line->sent.substr(0, 1), kXoff);
  // XON as the second byte shows that nothing else was sent while the question was open.
  EXPECT_EQ(line->sent.find(kXon), 1u);
}

// The 1000 lines overrun the limit by 10. No key is scripted for a second question, and LimitAsked
// keeps the lines at 3 from raising one.
TEST_F(CommandModeTest, NAtTheMemoryLimitLeavesTheMemoryFullAndIsNotAskedAgain) {
  Open();
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "x\r";
  line->Arrive(1, text);
  keyboard.TextAt(2, "N");
  line->Arrive(3, "more\rand more\r");
  keyboard.At(4, "Alt-M");
  EXPECT_EQ(Run(), CommsScreen::kCheckedMainMenu);
  EXPECT_EQ(comms->DocumentLines.size(), 990u);
  EXPECT_TRUE(comms->LimitAsked);
}

TEST_F(CommandModeTest, AltPPrintsReceivedTextPageByPageAndOnTheWayOut) {
  Open();
  comms->PrinterSettings[2] = "1";  // one line an inch, two inches: two lines a page
  comms->PrinterSettings[4] = "2";
  keyboard.At(0, "Alt-P");
  line->Arrive(1, "a\r\nb\r\nc\r\n");
  line->Arrive(2, "d");
  line->Vanish(3);
  keyboard.At(4, "Enter");  // the message's key
  EXPECT_EQ(Run(), CommsScreen::kCheckedMainMenu);
  // Two full lines make the first job. The remainder is shorter than a page and goes out when the
  // call ends, with "d" printed although no carriage return ended it.
  EXPECT_EQ(printer.jobs, (std::vector<std::string>{"a\r\nb\r\n", "c\r\nd"}));
}

// The first XOFF and XON pair belongs to Alt-P, the second to the failure message. Giving up
// printing does not stop the capture in memory, so "b" is still kept.
TEST_F(CommandModeTest, APrinterFailureWhilePrintingHoldsTheRemoteAroundItsMessage) {
  Open();
  printer.failWith = platform::kDeviceTimeout;
  keyboard.At(0, "Alt-P");
  line->Arrive(1, "a\r\n");
  keyboard.At(2, "Esc");  // the message's key: printing is given up
  line->Arrive(3, "b\r\n");
  EXPECT_FALSE(Run());
  EXPECT_EQ(line->sent, kXoff + kXon + kXoff + kXon);
  EXPECT_EQ(Row(25).substr(status::kPrinter - 1, 3), "No ");
  EXPECT_EQ(comms->DocumentLines, (std::vector<std::string>{"a", "b"}));
}

// The last piece has no line end when the port goes, so the capture must write bytes as they come
// and not wait for whole lines.
TEST_F(CommandModeTest, APortThatVanishesEndsTheCallWithEveryByteInTheCaptureFile) {
  Open();
  keyboard.At(0, "Alt-S");
  keyboard.TextAt(0, "call.txt\r");
  line->Arrive(1, "first\r\n");
  line->Arrive(2, "second part");
  line->Vanish(3);
  keyboard.At(4, "Enter");
  EXPECT_EQ(Run(), CommsScreen::kCheckedMainMenu);
  EXPECT_EQ(dir.Get("CALL.TXT"), "first\r\nsecond part");
  EXPECT_FALSE(comms->SavingToDisk);
}

TEST_F(CommandModeTest, WithoutAPortCommandModeGoesBackToTheMenu) {
  // This comms replaces the fixture's without Open(), so it has no port to work on.
  comms = std::make_unique<Comms>(machine);
  EXPECT_FALSE(Run());  // the message waits for its key
  EXPECT_TRUE(Shows("Device unavailable error, please"));
  keyboard.At(0, "Enter");
  EXPECT_EQ(Run(), CommsScreen::kCheckedMainMenu);
}

// Random bytes may hold controls that would move the cursor or change the screen. They must appear
// as plain characters, while the file gets them unchanged. The fixed seed makes a failure
// repeatable.
TEST_F(CommandModeTest, RandomLineBytesOnlyBecomeCellsAndReachTheCaptureFileWhole) {
  Open("CS0,DS0,RB65535");
  std::mt19937 random(7);
  std::string noise(64 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random() & 0xFF);
  // Escape sequences the user's terminal would act on.
  noise.replace(100, 9, "\x1b]2;evil\x07");
  noise.replace(5000, 6, "\x1b[2J\x1b[H");
  keyboard.At(0, "Alt-S");
  keyboard.TextAt(0, "noise.bin\r");
  // One piece of 4000 bytes a second makes 17 pieces, the last at second 17, well before Alt-M at
  // 100.
  for (size_t i = 0; i < noise.size(); i += 4000)
    line->Arrive(1 + i / 4000.0, noise.substr(i, 4000));
  // The memory fills with lines of 255 characters; saving to disk already, nothing is asked.
  keyboard.At(100, "Alt-M");
  EXPECT_EQ(Run(), CommsScreen::kCheckedMainMenu);
  // Comparing inside EXPECT_TRUE keeps a failure from printing 64 KiB of noise.
  EXPECT_TRUE(dir.Get("NOISE.BIN") == noise);
  const std::string status = Row(25);
  EXPECT_EQ(status.substr(0, 14), "<Alt> Printer:");
  // The six letters of the label end just before the value's one-based column, hence 7 less for
  // the zero-based position.
  EXPECT_EQ(status.substr(status::kPhone - 7, 6), "Phone:");
}

// B repeats the failed write, so "two" is not lost, and capturing goes on. C and A end the capture
// with what was written before the failure.
TEST_F(CommandModeTest, AFullDiskWhileCapturingResumesOnBOrEndsCleanlyOnC) {
  struct Case {
    const char* choice;
    std::string file;
    bool saving;
  };
  const Case cases[] = {
      {"B", "one\r\ntwo\r\nthree\r\n", true},
      {"C", "one\r\n", false},
      {"A", "one\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    Open();
    platform::FaultInjector faults;
    machine.drives().InjectFaults(&faults);
    keyboard.At(0, "Alt-S");
    keyboard.TextAt(0, "cap.txt\r");
    line->Arrive(1, "one\r\n");
    line->Arrive(2, "two\r\n");
    keyboard.TextAt(3, c.choice);
    // B asks for another diskette and waits for Enter.
    if (c.choice == "B"s) keyboard.At(3, "Enter");
    line->Arrive(4, "three\r\n");
    // The second write of the capture fails.
    faults.FailAt(2, platform::Fault::kNoSpace);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Row(25).substr(status::kSaving - 1, 3), c.saving ? "Yes" : "No ");
    comms.reset();  // leaving command mode closes the file
    // The injector is local to this round, so the drives must let go of it before it is destroyed.
    machine.drives().InjectFaults(nullptr);
    EXPECT_EQ(dir.Get("CAP.TXT"), c.file);
    if (!c.saving) {
      // Giving up the capture must still release the remote, or it would stay held by the XOFF.
      EXPECT_EQ(line->sent.substr(line->sent.size() - 1), kXon);
    }
    // A file left over would bring up the question about existing files in the next round and use
    // up its keys.
    std::filesystem::remove(dir.path() / "CAP.TXT");
  }
}

// The carrier is seen at 1 and the last text comes at 3726: 3725 seconds are 1 hour, 2 minutes and
// 5 seconds. Hours may take two digits, as 36059 seconds show.
TEST_F(CommandModeTest, PhoneAndTimeFollowTheCarrierOnTheMonotonicClock) {
  Open();
  line->ChangeLines(0, {.dsr = true, .cts = true});
  line->ChangeLines(1, {.dcd = true, .dsr = true, .cts = true});
  line->Arrive(1, "CONNECT\r");  // the first read that sees the carrier starts the clock
  line->Arrive(3726, "hello\r");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Row(25).substr(status::kPhone - 1, 7), "Online ");
  EXPECT_EQ(Row(25).substr(status::kTime - 1, 7), "1:02:05");
  EXPECT_EQ(OnlineTimeText(0), "0:00:00");
  EXPECT_EQ(OnlineTimeText(36000 + 59), "10:00:59");
}

TEST_F(CommandModeTest, AltKeysLeaveForTheirScreensAndAltBSendsABreak) {
  const std::pair<const char*, CommsScreen> cases[] = {
      {"Alt-T", CommsScreen::kTelephoneDirectory},
      {"Alt-G", CommsScreen::kLogonDirectory},
      {"Alt-F", CommsScreen::kFileManagement},
      {"Alt-M", CommsScreen::kCheckedMainMenu},
  };
  for (const auto& [key, screen] : cases) {
    Open();
    // The break does not leave command mode, so the second key is still read and decides the
    // screen.
    keyboard.At(0, "Alt-B");
    keyboard.At(0, key);
    EXPECT_EQ(Run(), screen) << key;
    ASSERT_FALSE(line->events.empty());
    // The line records other events as well, so the break is searched for rather than expected at
    // a fixed place.
    bool broke = false;
    for (const auto& event : line->events) broke |= event.what == "break on";
    EXPECT_TRUE(broke) << key;
  }
}

}  // namespace
}  // namespace zel::telecom::testing

namespace zel::telecom::testing {
namespace {

// A remote that asks for the name after 3 seconds and for the password after 10.
TEST_F(CommandModeTest, AReplayWaitsForEachPromptOfASlowRemoteAndHidesWhatItTypes) {
  struct Case {
    double leaveAt;
    std::string sent;
  };
  // The leaving times lie on both sides of the prompts at 3 and 10. At 9.9 the password must still
  // be held back; at 11 it has gone.
  const Case cases[] = {
      {2, "ATDT1\r"},
      {5, "ATDT1\rguest\r"},
      {9.9, "ATDT1\rguest\r"},
      {11, "ATDT1\rguest\rsecret\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leaveAt);
    Open();
    comms->DocumentLines = {"captured before"};
    // Each part begins with the character to wait for, here the colon that ends a prompt; 0xff
    // lets the first part go at once, and 0x1a ends the text. The literal is split because the A
    // of ATDT would otherwise be read as another hex digit of \xff.
    comms->logon = {.kind = LogonRequest::Kind::kReplay,
                    .sequence = 1,
                    .name = "",
                    .text =
                        "\xff"
                        "ATDT1\r:guest\r:secret\r\x1a"};
    line->Arrive(0.5, "ATDT1\r\nCONNECT\r\n");
    line->Arrive(3, "Login:");
    line->Arrive(3.5, "guest\r\n");
    line->Arrive(10, "Password:");
    keyboard.At(c.leaveAt, "Alt-M");
    EXPECT_EQ(Run(), CommsScreen::kCheckedMainMenu);
    EXPECT_EQ(line->sent, c.sent);
    EXPECT_FALSE(Shows("secret"));
    if (c.leaveAt < 11) {
      EXPECT_EQ(Row(25).substr(status::kLogon - 1, 3), "Run");
    } else {
      // With its last part sent the replay is over by itself, and the status line no longer shows
      // Run.
      EXPECT_EQ(Row(25).substr(status::kLogon - 1, 3), "No ");
    }
    // Replaying clears what was captured before.
    EXPECT_EQ(comms->DocumentLines.front(), "ATDT1");
  }
}

TEST_F(CommandModeTest, AReplayedAltSAsksBeforeItWritesOntoAnExistingFile) {
  struct Case {
    const char* answer;
    std::string file;
  };
  const Case cases[] = {
      {"A", "kept\r\nnew\r\n"},
      {"O", "new\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Open();
    dir.Put("LOG.TXT", "kept\r\n");
    // The pair 0 and 0x1f is the PC keyboard's extended code for Alt-S, followed by the file name.
    // The s suffix is needed because a plain literal would end at the zero byte.
    comms->logon = {.kind = LogonRequest::Kind::kReplay,
                    .sequence = 1,
                    .name = "",
                    .text = "\xff\0\x1f\rC:LOG.TXT\r\x1a"s};
    // The answer comes from the keyboard, not from the recorded text: A appends to the file, O
    // replaces it.
    keyboard.TextAt(1, c.answer);
    line->Arrive(2, "new\r\n");
    keyboard.At(3, "Alt-M");
    EXPECT_EQ(Run(), CommsScreen::kCheckedMainMenu);
    EXPECT_EQ(dir.Get("LOG.TXT"), c.file);
  }
  // A new file is made without a question; Esc at the question asks for another name.
  Open();
  // No answer is scripted here, so a question about the new file would take Alt-M as its key and
  // the test would fail.
  comms->logon = {.kind = LogonRequest::Kind::kReplay,
                  .sequence = 1,
                  .name = "",
                  .text = "\xff\0\x1f\rC:FRESH.TXT\r\x1a"s};
  line->Arrive(1, "fresh\r\n");
  keyboard.At(2, "Alt-M");
  EXPECT_EQ(Run(), CommsScreen::kCheckedMainMenu);
  EXPECT_EQ(dir.Get("FRESH.TXT"), "fresh\r\n");
  Open();
  dir.Put("LOG.TXT", "kept\r\n");
  comms->logon = {.kind = LogonRequest::Kind::kReplay,
                  .sequence = 1,
                  .name = "",
                  .text = "\xff\0\x1f\rC:LOG.TXT\r\x1a"s};
  keyboard.At(1, "Esc");
  keyboard.TextAt(1, "other.txt\r");
  line->Arrive(2, "new\r\n");
  keyboard.At(3, "Alt-M");
  EXPECT_EQ(Run(), CommsScreen::kCheckedMainMenu);
  EXPECT_EQ(dir.Get("LOG.TXT"), "kept\r\n");
  EXPECT_EQ(dir.Get("OTHER.TXT"), "new\r\n");
}

// With 15 names stored, the first Alt-L still works because it stops the running replay. The
// second would start a recording, so it is refused with the one beep.
TEST_F(CommandModeTest, AltLStopsAReplayAndIsRefusedOnlyForANewRecordingAt15) {
  Open();
  comms->LogonNames.assign(15, "service");
  comms->logon = {.kind = LogonRequest::Kind::kReplay,
                  .sequence = 1,
                  .name = "",
                  .text =
                      "\xff"
                      "A\r:B\r\x1a"};
  keyboard.At(1, "Alt-L");
  keyboard.At(2, "Alt-L");
  EXPECT_FALSE(Run());
  // No colon arrives, so B is still waiting for its prompt when the replay is stopped.
  EXPECT_EQ(line->sent, "A\r");
  EXPECT_EQ(Row(25).substr(status::kLogon - 1, 3), "No ");
  EXPECT_EQ(sound.beeps, 1);
}

}  // namespace
}  // namespace zel::telecom::testing

namespace zel::telecom::testing {
namespace {

// Each part is stored behind the last character received before it. "Pass" and "word:" come
// separately, yet the password's part begins with the colon.
TEST_F(CommandModeTest, ARecordingKeepsEachPartWithItsPromptAndIsStoredOwnerOnly) {
  Open();
  comms->DocumentLines = {"captured before"};
  keyboard.At(0, "Alt-L");
  keyboard.TextAt(0, "-bad\r");  // refused: a name beginning with "-" ends the list
  keyboard.At(0, "Esc");
  keyboard.At(0, "Alt-L");
  keyboard.TextAt(0, "service\r");
  line->Arrive(1, "Login:");
  keyboard.TextAt(2, "GUEST\r");
  line->Arrive(3, "Pass");
  line->Arrive(3.5, "word:");
  keyboard.TextAt(4, "SECRET\r");
  keyboard.At(5, "Alt-S");
  keyboard.TextAt(5, "LOG.TXT\r");
  keyboard.TextAt(6, "+++");
  keyboard.At(10, "Alt-L");
  EXPECT_FALSE(Run());
  EXPECT_EQ(sound.beeps, 1);
  // Nothing arrives after "word:", so the Alt-S and +++ parts repeat its colon. A zero byte marks
  // both as special keys or codes, and the file name is stored with its drive added. The Alt-L
  // that ends the recording is left out.
  EXPECT_EQ(knowledge_base::ReadLogonSequence(comms->Kb(), 1),
            ":GUEST\r:SECRET\r:\0\x1f\rC:LOG.TXT\r:\0+++\r\x1a"s);
  EXPECT_EQ(comms->LogonNames, std::vector<std::string>{"SERVICE"});
  struct stat info {};
  const std::string names = comms->Kb().FileName(knowledge_base::files::kLogonNames);
  // The file name is a PC name, so the drives must turn it into a host path before stat can find
  // it.
  ASSERT_EQ(::stat(machine.drives().Resolve(names).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Recording cleared what was captured before.
  EXPECT_EQ(comms->DocumentLines, std::vector<std::string>{});
}

}  // namespace
}  // namespace zel::telecom::testing

namespace zel::telecom::testing {
namespace {

TEST_F(CommandModeTest, LeavingCommandModeWhileRecordingStoresTheLogOnWithoutTheLeavingKey) {
  for (const char* key : {"Alt-T", "Alt-G", "Alt-F", "Alt-M"}) {
    SCOPED_TRACE(key);
    // Each round must store its log-on as number 1, so the names and the sequence of the round
    // before are cleared first. Removing a file that does not exist is no error.
    dir.Put("logonnam.zel", "");
    std::filesystem::remove(dir.path() / "logon1.zel");
    Open();
    keyboard.At(0, "Alt-L");
    keyboard.TextAt(0, "service\r");
    line->Arrive(1, "Login:");
    keyboard.TextAt(2, "GUEST\r");
    keyboard.At(3, key);
    EXPECT_TRUE(Run());
    // Just the name and the end mark are stored. A replay that held the leaving key would throw
    // the user out of command mode.
    EXPECT_EQ(knowledge_base::ReadLogonSequence(comms->Kb(), 1), ":GUEST\r\x1a"s);
    EXPECT_EQ(comms->LogonNames, std::vector<std::string>{"SERVICE"});
    EXPECT_EQ(Row(25).substr(status::kLogon - 1, 3), "No ");
  }
}

}  // namespace
}  // namespace zel::telecom::testing
