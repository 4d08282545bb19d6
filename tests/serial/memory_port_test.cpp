// The serial port on the in-memory line: settings applied and read back, the line-signal
// options, the receive ring filled by the machine's waits, and the failures as the
// system's error numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/headless.h"
#include "platform/serial/line_port.h"
#include "platform/serial/termios_settings.h"
#include "tests/common/temp_dir.h"

namespace zel::platform::serial {
namespace {

namespace fs = std::filesystem;

// Compares raw bytes, so a changed control character or speed field counts as much as a changed
// flag, and so would any padding. Both sides should be whole copies of a line's settings.
bool SameSettings(const termios& a, const termios& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class MemoryPortTest : public ::testing::Test {
 protected:
  Machine& m() { return pc_.machine(); }

  // Members are built in this order and each needs the one before it: the path comes from the
  // temporary directory, the machine is given the path, and the line is attached to the machine.
  // Reordering them would use a member before it exists.
  zel::testing::TempDir temp_{"zel-memport"};
  const fs::path dir_ = temp_.path();
  HeadlessMachine pc_{dir_};
  // A reference to the machine's own line, so a test sees there what an opened port did to it and
  // plays the far end through it. Just COM1: is attached, which is why COM2: counts as missing
  // further down.
  MemoryLine& line_ = pc_.serial.Attach("COM1:");
};

TEST_F(MemoryPortTest, EverySettingIsAppliedReadBackAndUndoneOnClose) {
  const termios before = line_.settings;
  // Ten speeds, five parities, four sizes and two stop counts make 400 openings. Each is closed
  // before the next, so a setting left behind shows up in the very round that left it.
  for (int baud : {75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600}) {
    for (char parity : {'N', 'E', 'O', 'M', 'S'}) {
      for (int bits = 5; bits <= 8; ++bits) {
        for (int stop = 1; stop <= 2; ++stop) {
          // The parity is a char and is appended as a letter, while the numbers need to_string:
          // the first round gives COM1:75,N,5,1.
          const std::string text = "COM1:" + std::to_string(baud) + "," + parity + "," +
                                   std::to_string(bits) + "," + std::to_string(stop);
          SCOPED_TRACE(text);
          SerialPort& port = m().OpenPort(text);
          const termios& now = line_.settings;
          EXPECT_EQ(BaudOf(now), baud);
          EXPECT_EQ(ParityOf(now), parity);
          EXPECT_EQ(DataBitsOf(now), bits);
          EXPECT_EQ(StopBitsOf(now), stop);
          EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u) << "raw";
          EXPECT_EQ(now.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF), 0u) << "no translation";
          EXPECT_EQ(now.c_oflag & OPOST, 0u);
          // The receiver is on, the modem lines drop at the last close, and missing carrier does
          // not block the line. All three flags must be set, so the masked value is compared with
          // the full mask; a test for non-zero would pass with one of them.
          EXPECT_EQ(now.c_cflag & (CREAD | HUPCL | CLOCAL), tcflag_t(CREAD | HUPCL | CLOCAL));
          EXPECT_EQ(port.Parameters().baud, baud);
          m().ClosePort();
          EXPECT_TRUE(SameSettings(line_.settings, before)) << "the line's own settings back";
          EXPECT_FALSE(line_.open);
        }
      }
    }
  }
}

TEST_F(MemoryPortTest, SettingsTheDeviceCannotTakeAreRefusedAndLeaveItAsItWas) {
  const termios before = line_.settings;
  // Tries an opening and returns the cause and message of its refusal, checking on the way that
  // the line is closed and unchanged. If the opening succeeds it returns kFailed with "opened",
  // which matches none of the causes expected below, so a wrong success still fails the test.
  auto cause = [&](const std::string& text) {
    try {
      m().OpenPort(text);
    } catch (const SerialOpenError& e) {
      EXPECT_FALSE(line_.open) << text;
      EXPECT_TRUE(SameSettings(line_.settings, before)) << text;
      return std::make_pair(e.cause(), std::string(e.what()));
    }
    return std::make_pair(SerialOpenError::Cause::kFailed, std::string("opened"));
  };
  // The termios sizes run from CS5 to CS8, so four data bits cannot be expressed at all.
  auto [four, fourText] = cause("COM1:1200,N,4,1");
  EXPECT_EQ(four, SerialOpenError::Cause::kBadSettings);
  EXPECT_NE(fourText.find("4 data bits"), std::string::npos) << fourText;

  // A device that keeps 8 data bits without parity (as a pseudo-terminal does).
  line_.adjust = [](termios& t) { t.c_cflag = (t.c_cflag & ~(CSIZE | PARENB)) | CS8; };
  // The hook turns the requested E,7 into 8 bits without parity. The refusal therefore depends on
  // comparing what the device kept with what was asked for.
  auto [seven, sevenText] = cause("COM1:1200,E,7,1");
  EXPECT_EQ(seven, SerialOpenError::Cause::kBadSettings);
  EXPECT_NE(sevenText.find("does not take 7 data bits"), std::string::npos) << sevenText;
  // These settings pass through the hook unchanged, so the same device takes them.
  EXPECT_NO_THROW(m().OpenPort("COM1:1200,N,8,1"));

  // COM1: was opened just above. The checks inside `cause` hold here only if that port has been
  // closed and its settings restored by the time COM2: is refused.
  auto [missing, missingText] = cause("COM2:1200,N,8,1");
  EXPECT_EQ(missing, SerialOpenError::Cause::kMissing);
  EXPECT_NE(missingText.find("COM2:"), std::string::npos);
}

TEST(LineParameterText, FieldsDefaultsAndOptions) {
  const LineParameters sample = ParseLineParameters("COM1:1200,N,8,1,RS,CS0,DS0,CD0");
  EXPECT_EQ(sample.port, "COM1:");
  EXPECT_EQ(sample.baud, 1200);
  EXPECT_TRUE(sample.options.suppressRts);
  EXPECT_EQ(sample.options.ctsMs, 0);
  EXPECT_EQ(sample.options.dsrMs, 0);
  EXPECT_EQ(sample.options.cdMs, 0);

  // A lower-case port name comes back in capitals, and everything after the colon may be left out.
  const LineParameters defaults = ParseLineParameters("com2:");
  EXPECT_EQ(defaults.port, "COM2:");
  EXPECT_EQ(defaults, (LineParameters{"COM2:", 1200, 'N', 8, 1, LineOptions{}}));
  // An empty field keeps its place: speed and parity are skipped and take their defaults, so the 7
  // lands on the data bits.
  EXPECT_EQ(ParseLineParameters("COM3:,,7").dataBits, 7);

  struct Case {
    const char* text;
    LineOptions options;
  };
  // Starts from the default options and changes one of them. As the whole structure is compared,
  // each case also shows that its option moved no other.
  auto with = [](auto change) {
    LineOptions o;
    change(o);
    return o;
  };
  // CS without a number means 0 ms, 65535 is still accepted as a time, option names may be in
  // lower case, and empty fields between or after options are skipped.
  const Case cases[] = {
      {"COM1:300,E,7,1,RS", with([](LineOptions& o) { o.suppressRts = true; })},
      {"COM1:300,E,7,1,CS250", with([](LineOptions& o) { o.ctsMs = 250; })},
      {"COM1:300,E,7,1,CS", with([](LineOptions& o) { o.ctsMs = 0; })},
      {"COM1:300,E,7,1,DS65535", with([](LineOptions& o) { o.dsrMs = 65535; })},
      {"COM1:300,E,7,1,CD1500", with([](LineOptions& o) { o.cdMs = 1500; })},
      {"COM1:300,E,7,1,LF", with([](LineOptions& o) { o.lfAfterCr = true; })},
      {"COM1:300,E,7,1,PE", with([](LineOptions& o) { o.parityCheck = true; })},
      {"COM1:300,E,7,1,rb512", with([](LineOptions& o) { o.receiveBuffer = 512; })},
      {"COM1:300,E,7,1,,CS0,", with([](LineOptions& o) { o.ctsMs = 0; })},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseLineParameters(c.text).options, c.options) << c.text;
    // The text a port hands over reads back the same.
    const LineParameters params = ParseLineParameters(c.text);
    // The comparison is between parsed values, not texts, so the formatter is free to spell an
    // option its own way, such as rb512 in capitals.
    EXPECT_EQ(ParseLineParameters(FormatLineParameters(params)), params) << c.text;
  }

  // Each text is paired with a fragment its message must contain, so that a user learns which
  // field was wrong. A bad port name is answered with the accepted range instead.
  const std::pair<const char*, const char*> refused[] = {
      {"COM5:1200", "COM1: to COM4:"},
      {"LPT1:1200", "COM1: to COM4:"},
      {"COM1:9601", "9601"},
      {"COM1:19200", "19200"},
      {"COM1:1200,X", "parity X"},
      {"COM1:1200,N,9", "data bits 9"},
      {"COM1:1200,N,3", "data bits 3"},
      {"COM1:1200,N,8,3", "stop bits 3"},
      {"COM1:1200,N,8,1,XY", "XY"},
      {"COM1:1200,N,8,1,ASC", "ASC"},
      {"COM1:1200,N,8,1,RS1", "RS1"},
      {"COM1:1200,N,8,1,CS70000", "CS70000"},
      {"COM1:1200,N,8,1,RB64", "RB64"},
      {"COM1:1200,N,8,1,CSX", "CSX"},
  };
  for (const auto& [text, named] : refused) {
    try {
      ParseLineParameters(text);
      // Reached only when parsing did not throw; without it an accepted bad text would pass
      // unnoticed.
      ADD_FAILURE() << text << " was taken";
    } catch (const SerialOpenError& e) {
      EXPECT_EQ(e.cause(), SerialOpenError::Cause::kBadSettings) << text;
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << text << ": " << e.what();
    }
  }
}

// Each wait option: a send waits for its line up to the time given, and fails with 24 past it.
TEST_F(MemoryPortTest, SendWaitsForTheLinesTheOptionsName) {
  struct Case {
    const char* option;
    ModemLines up;
  };
  // Each case gives one line a limit of 1000 ms and sets the other two to 0, then raises just that
  // line. Read across the rows, the first three fields are carrier detect, DSR and CTS.
  const Case cases[] = {{"CS1000,DS0,CD0", {false, false, true, false}},
                        {"CS0,DS1000,CD0", {false, true, false, false}},
                        {"CS0,DS0,CD1000", {true, false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    SerialPort& port = m().OpenPort(std::string("COM1:1200,N,8,1,") + c.option);
    // With every line low the awaited one cannot come, so the first send has to run into its
    // limit.
    line_.ChangeLines(0, ModemLines{});
    const double start = pc_.clock.Monotonic();
    try {
      port.Send("ATZ\r");
      ADD_FAILURE() << "sent without the line";
    } catch (const SystemError& e) {
      EXPECT_EQ(e.number(), kDeviceTimeout);
    }
    // The limit of 1000 ms must have passed on the machine's clock, give or take 20 ms.
    EXPECT_NEAR(pc_.clock.Monotonic() - start, 1.0, 0.02);
    // The wait comes before the first byte: a send that times out has put nothing on the line.
    EXPECT_EQ(line_.sent, "");

    // The line rises 0.4 s from now, inside the limit of one second, so the second send must end
    // then and not at the limit.
    line_.ChangeLines(0.4, c.up);
    const double later = pc_.clock.Monotonic();
    port.Send("ATZ\r");
    EXPECT_NEAR(pc_.clock.Monotonic() - later, 0.4, 0.02);
    EXPECT_EQ(line_.sent, "ATZ\r");
    // The next round expects an empty record after its failed send, so this round's bytes must go.
    line_.sent.clear();
    m().ClosePort();
  }
  // Without waits a send goes out at once even with every line low.
  SerialPort& port = m().OpenPort("COM1:1200,N,8,1,CS0,DS0,CD0");
  line_.ChangeLines(0, ModemLines{});
  const double start = pc_.clock.Monotonic();
  port.Send("AT\r");
  // Exact equality is meant: with all limits at 0 the send may not let the clock move at all.
  EXPECT_EQ(pc_.clock.Monotonic(), start);
  EXPECT_EQ(line_.sent, "AT\r");
}

TEST_F(MemoryPortTest, RtsLineFeedParityAndBufferOptions) {
  SerialPort& plain = m().OpenPort("COM1:1200,N,8,1,CS0,DS0");
  EXPECT_TRUE(line_.dtr);
  EXPECT_TRUE(line_.rts);
  EXPECT_EQ(line_.settings.c_iflag & INPCK, 0u);
  // Without an RB option the ring holds 4096 bytes.
  EXPECT_EQ(plain.ReceiveBufferSize(), 4096u);
  m().ClosePort();

  SerialPort& port = m().OpenPort("COM1:1200,E,7,1,RS,CS0,DS0,LF,PE,RB256");
  EXPECT_TRUE(line_.dtr);
  EXPECT_FALSE(line_.rts) << "RS keeps RTS low";
  EXPECT_EQ(port.ReceiveBufferSize(), 256u);
  // INPCK turns the parity check on and PARMRK makes the driver mark bad bytes in the stream. Both
  // are needed, since the port learns of an error from the marks.
  EXPECT_EQ(line_.settings.c_iflag & (INPCK | PARMRK), tcflag_t(INPCK | PARMRK));
  port.Send("AT\rATH\r");
  // The line feed follows each CR, also one in the middle of a send: seven bytes given, nine sent.
  EXPECT_EQ(line_.sent, "AT\r\nATH\r\n");
  // The driver marks a byte with bad parity as FF 00 byte and a real FF as FF FF.
  line_.Arrive(0, std::string("ab\xff\x00z", 5) + "c\xff\xff");
  // Eight bytes have arrived: a, b, the three-byte mark for z, then c and a doubled FF. The error
  // is reported first, before any data is handed out.
  try {
    port.Receive(100);
    ADD_FAILURE() << "parity error not reported";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.number(), kDeviceIoError);
  }
  // The error is reported once and costs no good data. The marked z is gone and the doubled FF has
  // become a single byte, leaving four.
  EXPECT_EQ(port.Receive(100), "abc\xff");
}

TEST_F(MemoryPortTest, EveryWaitFillsTheRingAndAFullRingOverflowsAs69) {
  SerialPort& port = m().OpenPort("COM1:1200,N,8,1,CS0,DS0,RB256");
  line_.Arrive(0.5, std::string(200, 'a'));
  m().PauseTicks(kTicksPerSecond);  // a second, as a guard time
  // The ring holds 256 bytes and 200 came during the pause, which leaves 56.
  EXPECT_EQ(port.ReceiveBufferSpace(), 56u) << "filled during the pause";

  line_.Arrive(0.1, std::string(100, 'b'));
  m().Tone(200, 9);  // the still-online tone
  // Of the 100 new bytes only 56 fit; the other 44 stay in the device.
  EXPECT_EQ(port.ReceiveBufferSpace(), 0u);
  try {
    port.Receive(1000);
    ADD_FAILURE() << "overflow not reported";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.number(), kCommBufferOverflow);
  }
  // Nothing was dropped: the ring, then what the device still held.
  EXPECT_EQ(port.Receive(1000), std::string(200, 'a') + std::string(100, 'b'));
  // A program that reads as bytes come never overflows, however many there are.
  line_.Arrive(0.1, std::string(1000, 'c'));
  EXPECT_EQ(m().WaitEvent(m().Monotonic() + 1), WakeReason::kPort);
  // One read returns nearly four times what the ring holds (1000 against 256), so Receive must go
  // on taking bytes from the device as the ring empties.
  EXPECT_EQ(port.Receive(2000), std::string(1000, 'c'));

  // A key wait fills it too; an overrun the driver counted is 69 as well.
  line_.Arrive(0, "OK\r\n");
  // The key is queued first so that the wait below has something to end it.
  pc_.keyboard.Text("x");
  m().WaitKey();
  // The four bytes of the reply are in the ring although nobody asked the port for them: 256 - 4 =
  // 252.
  EXPECT_EQ(port.ReceiveBufferSpace(), 252u);
  line_.AddOverrun();
  // As with a full ring, the error comes once and ahead of the data, which the next call still
  // returns.
  EXPECT_THROW(port.Receive(10), SystemError);
  EXPECT_EQ(port.Receive(10), "OK\r\n");
}

TEST_F(MemoryPortTest, TheEventWaitEndsOnKeyPortOrDeadline) {
  m().OpenPort("COM1:1200,N,8,1,CS0,DS0");
  const double start = m().Monotonic();
  // The argument is a point on the machine's clock, not a duration, hence `start + 3`.
  EXPECT_EQ(m().WaitEvent(start + 3), WakeReason::kDeadline);
  EXPECT_DOUBLE_EQ(m().Monotonic(), start + 3);

  line_.Arrive(1.5, "RING\r");
  EXPECT_EQ(m().WaitEvent(start + 10), WakeReason::kPort);
  // The clock stood at start + 3 and the bytes came 1.5 s later, so the wait ends at start + 4.5,
  // well before its deadline.
  EXPECT_NEAR(m().Monotonic(), start + 4.5, 1e-6);
  EXPECT_EQ(m().port()->BytesWaiting(), 5u) << "the wait consumes nothing";

  pc_.keyboard.Text("a");
  // The five bytes are still unread, yet the wait reports the key.
  EXPECT_EQ(m().WaitEvent(std::nullopt), WakeReason::kKey);
  // The event wait left the key in place; this call takes it.
  EXPECT_EQ(m().WaitKey().code, 'a');
  // Empties the port, so that neither bytes nor a key are left for the next wait.
  m().port()->Receive(10);
  // Nothing can come: the script's end decides, as for a key wait.
  EXPECT_EQ(m().WaitEvent(std::nullopt), WakeReason::kKey);
  // The wait named a key although none is there, so it is the key wait that throws and ends the
  // script.
  EXPECT_THROW(m().WaitKey(), ScriptExhausted);
}

TEST_F(MemoryPortTest, AVanishedDeviceIs68AndAStalledSendIs24) {
  SerialPort& port = m().OpenPort("COM1:1200,N,8,1,CS0,DS0");
  line_.StallOutput(true);
  const double start = m().Monotonic();
  try {
    port.Send("ATDT5551234\r");
    ADD_FAILURE() << "a stalled send returned";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.number(), kDeviceTimeout);
  }
  // The options ask for no line wait here, so the five seconds are the limit for the output
  // itself.
  EXPECT_NEAR(m().Monotonic() - start, 5.0, 0.01);
  line_.StallOutput(false);

  line_.Arrive(0.1, "NO CARRIER\r\n");
  line_.Vanish(0.2);
  EXPECT_EQ(m().WaitEvent(m().Monotonic() + 1), WakeReason::kPort);
  // Moves the clock past the moment of vanishing, so the read below meets a device that is already
  // gone but whose last bytes were kept.
  m().PauseTicks(kTicksPerSecond);
  EXPECT_EQ(port.Receive(100), "NO CARRIER\r\n") << "what came before is still read";
  // Unlike an overflow, which is reported once, a gone device fails again on each read.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      port.Receive(100);
      ADD_FAILURE() << "read from a vanished device";
    } catch (const SystemError& e) {
      EXPECT_EQ(e.number(), kDeviceUnavailable);
    }
  }
  // There is no deadline, so a wait that ignored the lost device would have nothing to end it.
  EXPECT_EQ(m().WaitEvent(std::nullopt), WakeReason::kPort) << "no retry loop: the wait ends";
  try {
    port.Send("ATH\r");
    ADD_FAILURE() << "sent to a vanished device";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.number(), kDeviceUnavailable);
  }
  EXPECT_EQ(port.Lines(), ModemLines{});
}

TEST_F(MemoryPortTest, BreakLinesAndDiscard) {
  SerialPort& port = m().OpenPort("COM1:1200,N,8,1,CS0,DS0");
  line_.ChangeLines(0, ModemLines{true, true, true, false});
  EXPECT_TRUE(port.CarrierDetect());
  const double start = m().Monotonic();
  port.SendBreak();
  // The indexing below needs two events; with fewer, the subtraction would wrap round.
  ASSERT_GE(line_.events.size(), 2u);
  const auto& on = line_.events[line_.events.size() - 2];
  const auto& off = line_.events.back();
  EXPECT_EQ(on.what, "break on");
  EXPECT_EQ(off.what, "break off");
  // The break lasts a sixth of a second, about 0.167 s.
  EXPECT_NEAR(off.at - on.at, 1.0 / 6.0, 0.01);
  EXPECT_NEAR(on.at, start, 1e-9);
  port.SetDtr(false);
  EXPECT_FALSE(line_.dtr);
  // Lowering DTR leaves RTS as it was.
  EXPECT_EQ(line_.events.back().what, "DTR=0 RTS=1");
  line_.Arrive(0, "junk");
  // Moves the bytes into the ring first, so that the discard has buffered input to throw away.
  port.Pump();
  port.DiscardInput();
  EXPECT_EQ(port.BytesWaiting(), 0u);
}

TEST_F(MemoryPortTest, ThePortTravelsOnlyToAProgramContinuedIn) {
  // Both program files must exist in the directory behind drive C: for the starts below to find
  // them.
  std::ofstream(dir_ / "zeleditr") << "x";
  std::ofstream(dir_ / "zelinfer") << "x";
  m().OpenPort("COM1:1200,N,8,1,CS0,DS0");
  // Passing a state marks a program continued in, and the port goes with it. The second start
  // passes none, so the port is closed first. Both throw ProgramStarted, as a start does not
  // return to its caller.
  EXPECT_THROW(m().StartProgram("C:zeleditr", std::string("state")), ProgramStarted);
  ASSERT_EQ(pc_.starter.started.size(), 1u);
  EXPECT_TRUE(pc_.starter.started[0].portKept);
  EXPECT_TRUE(line_.open) << "port, lock and call stay up";
  EXPECT_NE(m().port(), nullptr);

  EXPECT_THROW(m().StartProgram("C:zelinfer", std::nullopt), ProgramStarted);
  EXPECT_FALSE(pc_.starter.started[1].portKept);
  EXPECT_FALSE(line_.open) << "closed before a program started anew";
  EXPECT_EQ(m().port(), nullptr);
  EXPECT_EQ(line_.events.back().what, "restore");
}

}  // namespace
}  // namespace zel::platform::serial
