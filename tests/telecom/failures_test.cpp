// What the failure handler of comms shows for each failure and where it goes on.
#include "telecom/failures.h"

#include "comms_fixture.h"
#include "foundation/errors.h"

namespace zel::telecom::testing {
namespace {

using FailuresTest = CommsTest;

// Hands numbered device and disk failures to HandleCommsFailure and checks the message, the key
// that answers it, the XOFF and XON sent on the line, and where comms goes on. The handler answers
// either with a Resolution or by throwing one of three exceptions; Outcome turns both into a word
// that a table can hold. Where a message is expected to be read, the handler runs twice: first
// without a key, so that the script runs out with the message still on the screen, then with the
// key, for the outcome.
std::string Outcome(const std::function<foundation::Resolution()>& handle) {
  try {
    switch (handle()) {
      case foundation::Resolution::kRepeat:
        return "repeat";
      case foundation::Resolution::kGiveUp:
        return "give up";
      case foundation::Resolution::kCompleted:
        return "completed";
    }
  } catch (const BackToCommandLoop&) {
    return "command loop";
  } catch (const ReenterParameters&) {
    return "parameters";
  } catch (const foundation::ReturnToMainMenu&) {
    return "main menu";
  }
  return "";
}

TEST_F(FailuresTest, EachFailureHasItsMessageAndItsWayOn) {
  struct Case {
    Place place;
    int number;
    const char* key;  // answers the message
    const char* message;
    const char* outcome;
    bool xoffFirst;
  };
  // The way on depends on the place as much as on the number. A device timeout answered with Enter
  // repeats while printing, goes to the command loop from there, and to the main menu from
  // outside. Esc gives up a plain printout, but while received text is being printed it leads to
  // the command loop.
  const Case cases[] = {
      {Place::kPortOpen, platform::kDeviceUnavailable, "Enter", kInvalidParameters, "parameters",
       false},
      {Place::kPrinting, platform::kDeviceTimeout, "Enter",
       "Printer not ready; please correct, and", "repeat", false},
      {Place::kPrinting, platform::kDeviceFault, "Esc", "Please turn on printer, and", "give up",
       false},
      {Place::kPrintingReceived, 27, "Enter", "Please check printer, and", "repeat", true},
      {Place::kPrintingReceived, platform::kDeviceTimeout, "Esc",
       "Printer not ready; please correct, and", "command loop", true},
      {Place::kCommandLoop, platform::kDeviceTimeout, "Enter",
       "Device timeout error.  Check modem, and", "command loop", false},
      {Place::kOutside, platform::kDeviceTimeout, "Enter",
       "Device timeout error.  Check modem, and", "main menu", false},
      {Place::kReceiving, platform::kDeviceFault, "Enter", "Device Fault error.  Check modem, and",
       "command loop", true},
      {Place::kReceiving, platform::kDeviceIoError, "Enter", "Device I/O error,", "repeat", true},
      {Place::kCommandLoop, platform::kCommBufferOverflow, "Enter",
       "Communications buffer overflow,", "command loop", true},
      {Place::kNamedFileOpen, platform::kBadFileName, "Enter",
       "Too many files, Bad file mode/number, or B:NEW.TXT is invalid;", "give up", false},
      {Place::kOutside, platform::kInputPastEnd, "Enter", "Error 62 in line 7,", "main menu",
       false},
  };
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Failing failing{.StatementNumber = 7, .place = c.place, .FileName = "B:NEW.TXT"};
    const platform::SystemError failure(c.number, "the device's reason");
    // Emptied so that the check for a leading XOFF sees this case's bytes and not those of the one
    // before.
    Line().sent.clear();
    // The message, read while it waits for its key.
    EXPECT_THROW(HandleCommsFailure(*comms, failing, failure), platform::ScriptExhausted);
    EXPECT_TRUE(Shows(c.message)) << Screen();
    // 13 hex is XOFF, which asks the remote to pause while the message waits for its key.
    EXPECT_EQ(Line().sent.starts_with("\x13"), c.xoffFirst) << Line().sent;
    pc().keyboard.Key(c.key);
    // The failure is handled from the start again, now with the key waiting.
    EXPECT_EQ(Outcome([&] { return HandleCommsFailure(*comms, failing, failure); }), c.outcome);
    // XON is checked for these cases alone; the other rows say nothing about it.
    if (c.number == platform::kCommBufferOverflow || c.place == Place::kPrintingReceived) {
      EXPECT_TRUE(Line().sent.ends_with("\x11")) << "XON once the message is answered";
    }
  }
}

TEST_F(FailuresTest, ADiskFullWhileCapturingNamesTheFileAndEndsTheCaptureOnA) {
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  comms->DocumentFileName = "B:DOC.TXT";
  const Failing capture{.StatementNumber = 9, .place = Place::kReceiving, .FileName = "A:CAP.TXT"};
  const platform::SystemError full(platform::kDiskFull, "full");
  EXPECT_THROW(HandleCommsFailure(*comms, capture, full), platform::ScriptExhausted);
  // Both names must appear, the file being captured and the open document.
  EXPECT_TRUE(Shows("Disk Full error in line 9 writing file name A:CAP.TXT or B:DOC.TXT."))
      << Screen();
  EXPECT_TRUE(Shows("B)  Insert another diskette in drive A and continue."));
  // Drops the XOFF of the first call, so that the exact comparison below covers one complete
  // handling.
  Line().sent.clear();
  pc().keyboard.Key("A");
  EXPECT_EQ(Outcome([&] { return HandleCommsFailure(*comms, capture, full); }), "give up");
  EXPECT_EQ(Line().sent, "\x13\x11") << "XOFF before the choice, XON after it";
  EXPECT_TRUE(pc().printer.printed.empty()) << "A prints nothing of a capture";
}

TEST_F(FailuresTest, AVanishedDeviceIsReportedAndThePortLetGo) {
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  // The port has to be open here, or finding it null at the end would not show that the handler
  // let it go.
  ASSERT_NE(pc().machine().port(), nullptr);
  pc().keyboard.Key("Enter");
  EXPECT_EQ(Outcome([&] {
              return HandleCommsFailure(
                  *comms, {.place = Place::kReceiving},
                  platform::SystemError(platform::kDeviceUnavailable, "gone"));
            }),
            "main menu");
  EXPECT_EQ(pc().machine().port(), nullptr);
  // A flush that meets a device I/O error or an overflow only discards again, silently.
  for (int number : {platform::kDeviceIoError, platform::kCommBufferOverflow}) {
    // No key is scripted. A message would wait for one and end in ScriptExhausted, which Outcome
    // does not catch, so getting "repeat" also shows that nothing was asked.
    EXPECT_EQ(Outcome([&] {
                return HandleCommsFailure(*comms, {.place = Place::kFlush},
                                          platform::SystemError(number, ""));
              }),
              "repeat");
  }
}

}  // namespace
}  // namespace zel::telecom::testing
