// The modem simulator's engine on virtual time: AT dialogues under V1 and V0, the escape
// with and without its guard times, a scripted remote, flow control and the byte log.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/modemsim/modem.h"

namespace zel::modemsim {
namespace {

// Two seconds of dialling explain the waits in the tests: after 1.0 s a call is still being
// dialled, after 2.5 s it has its result.
constexpr const char* kScript =
    "# numbers\n"
    "number 5551234 connect 2400\n"
    "number 5550000 busy\n"
    "number 5559999 no-answer\n"
    "number 5558888 no-dialtone\n"
    "default connect 1200\n"
    "dial-delay 2\n"
    "echo on\n";

// A modem on virtual time: each call lets `after` seconds pass and returns the output.
class Line {
 public:
  explicit Line(const std::string& script) : modem(ParseScript(script)) {}
  std::string Type(const std::string& bytes, double after = 0.01) {
    modem.FromProgram(bytes, now);
    return Wait(after);
  }
  std::string Wait(double seconds) {
    std::string out;
    // Jumps from one modem event to the next instead of ticking, collecting output at each, and
    // ends exactly at `end` even when no event falls there.
    const double end = now + seconds;
    for (;;) {
      out += modem.TakeOutput(now, 1 << 20);
      const std::optional<double> next = modem.NextEvent();
      if (!next || *next > end) break;
      // The small step guarantees progress: an event due at or before `now` would otherwise leave
      // the clock standing and the loop would not end.
      now = std::max(now + 1e-7, *next);
    }
    now = end;
    return out + modem.TakeOutput(now, 1 << 20);
  }
  Modem modem;
  // The clock starts at 100, which the times in the log test count from.
  double now = 100;
};

TEST(ModemSimulator, AtDialoguesUnderV1AndV0) {
  struct Case {
    const char* typed;
    double wait;
    const char* verbose;
    const char* numeric;
  };
  // ATZ, like &F, brings V1 back, so its reply is in words in both columns. Under V0 a register
  // value loses its leading line break too: 50 and CR, then 0 and CR. A number the script does not
  // list, as 5551111, gets the default answer.
  const Case cases[] = {
      {"AT\r", 0.1, "\r\nOK\r\n", "0\r"},
      {"at\r", 0.1, "\r\nOK\r\n", "0\r"},
      {"ATX9\r", 0.1, "\r\nERROR\r\n", "4\r"},
      {"ATQ1\r", 0.1, "", ""},
      {"AT&F&C1&D2S12=50S2=43\r", 0.1, "\r\nOK\r\n", "\r\nOK\r\n"},  // &F: V1 again
      {"AT&C0&D0S12=40\r", 0.1, "\r\nOK\r\n", "0\r"},
      {"ATZ\r", 0.1, "\r\nOK\r\n", "\r\nOK\r\n"},
      {"ATS12?\r", 0.1, "\r\n50\r\n\r\nOK\r\n", "50\r0\r"},
      {"ATO\r", 0.1, "\r\nERROR\r\n", "4\r"},
      {"ATDT5551234\r", 1.0, "", ""},  // still dialling
      {"ATDT5551234\r", 2.5, "\r\nCONNECT 2400\r\n", "10\r"},
      {"ATDP 555-1234\r", 2.5, "\r\nCONNECT 2400\r\n", "10\r"},
      {"ATDT5551234,\r", 2.5, "", ""},  // a comma waits two seconds more
      {"ATDT5551234,\r", 4.5, "\r\nCONNECT 2400\r\n", "10\r"},
      {"ATDT5550000\r", 2.5, "\r\nBUSY\r\n", "7\r"},
      {"ATDT5559999\r", 2.5, "\r\nNO ANSWER\r\n", "8\r"},
      {"ATDT5558888\r", 2.5, "\r\nNO DIALTONE\r\n", "6\r"},
      {"ATDTW5551111\r", 2.5, "\r\nCONNECT 1200\r\n", "5\r"},
      {"ATDT5551234;\r", 2.5, "\r\nOK\r\n", "0\r"},
      {"ATDT55X\r", 0.1, "\r\nERROR\r\n", "4\r"},
  };
  for (const Case& c : cases) {
    for (const bool verbose : {true, false}) {
      SCOPED_TRACE(std::string(c.typed) + (verbose ? " V1" : " V0"));
      // A fresh modem for each run, so that registers and modes set by one case cannot reach the
      // next.
      Line line(kScript);
      // Sets the reply form and turns echo off; the reply to this command itself is dropped.
      line.Type(verbose ? "ATE0V1\r" : "ATE0V0\r");
      EXPECT_EQ(line.Type(c.typed, c.wait), verbose ? c.verbose : c.numeric);
    }
  }
}

TEST(ModemSimulator, EchoDialAbortAndHangUp) {
  Line line(kScript);
  EXPECT_EQ(line.Type("AT\r"), "AT\r\r\nOK\r\n") << "E1 echoes the command";
  line.Type("ATE0\r");
  line.Type("ATDT5551234\r", 0.5);
  // The byte comes half a second into the two-second dial, before any connection.
  EXPECT_EQ(line.Type("x", 3), "\r\nNO CARRIER\r\n") << "a byte aborts the dial";
  EXPECT_FALSE(line.modem.Carrier());
  EXPECT_EQ(line.Type("ATDT5551234\r", 2.5), "\r\nCONNECT 2400\r\n");
  EXPECT_TRUE(line.modem.Carrier());
  EXPECT_TRUE(line.modem.Dcd());
  // Command echo is off since ATE0, so these bytes come from the scripted remote.
  EXPECT_EQ(line.Type("hello"), "hello") << "the remote echoes";
  line.Type("ATF\r");  // online: data, not a command
  EXPECT_TRUE(line.modem.Online());
}

TEST(ModemSimulator, TheEscapeNeedsItsGuardTimes) {
  Line line(kScript);
  // The guard time is one second (S12 is 50, counted in fiftieths). That is why 1.5 and 1.2 s
  // count as silence and 0.2 s does not.
  line.Type("ATE0\r");
  line.Type("ATDT5551234\r", 2.5);
  // Silence, "+++" within the guard time, silence again: command mode, still connected.
  EXPECT_EQ(line.Wait(1.5), "");
  // The three characters still reach the remote, which echoes them, before the modem answers OK.
  EXPECT_EQ(line.Type("+++", 1.2), "+++\r\nOK\r\n");
  EXPECT_FALSE(line.modem.Online());
  EXPECT_TRUE(line.modem.Carrier());
  // Goes back online in the same call and repeats its connect result.
  EXPECT_EQ(line.Type("ATO\r", 0.1), "\r\nCONNECT 2400\r\n");
  EXPECT_TRUE(line.modem.Online());

  // No silence before: data.
  EXPECT_EQ(line.Type("x+++", 2.0), "x+++");
  EXPECT_TRUE(line.modem.Online());
  // No silence after: data.
  line.Wait(1.5);
  line.Type("+++", 0.2);
  // This byte comes 0.2 s after the last plus, inside the guard time, so the escape is given up.
  EXPECT_EQ(line.Type("y", 2.0), "y");
  EXPECT_TRUE(line.modem.Online());
  // Too slow between the escape characters: data.
  line.Wait(1.5);
  // Each pause of 1.1 s is longer than the guard time, so the three characters do not form one
  // escape.
  line.Type("+", 1.1);
  line.Type("+", 1.1);
  EXPECT_EQ(line.Type("+", 2.0), "+");
  EXPECT_TRUE(line.modem.Online());

  // Then ATH hangs up.
  line.Wait(1.5);
  EXPECT_EQ(line.Type("+++", 1.2), "+++\r\nOK\r\n");
  EXPECT_EQ(line.Type("ATH\r", 0.1), "\r\nOK\r\n");
  EXPECT_FALSE(line.modem.Carrier());
  EXPECT_FALSE(line.modem.Dcd()) << "&C1: carrier detect follows the carrier";
  // With &C0 carrier detect stays on even though the call has ended.
  line.Type("AT&C0\r");
  EXPECT_TRUE(line.modem.Dcd());
}

TEST(ModemSimulator, AScriptedRemoteSendsExpectsStreamsPacedAndDrops) {
  Line line(
      "number 1 connect 9600\n"
      "send \"Welcome\\r\\nLogin: \"\n"
      "expect \"guest\\r\" 30\n"
      "send \"Password: \"\n"
      "wait 1\n"
      "stream random 960 9600 seed 3\n"
      "send \"\\r\\nBye\\r\\n\"\n"
      "drop\n");
  line.Type("ATE0\r");
  EXPECT_EQ(line.Type("ATDT1\r", 2.5), "\r\nCONNECT 9600\r\nWelcome\r\nLogin: ");
  EXPECT_EQ(line.Wait(5), "") << "waits for the log-on";
  // Half of the expected text is not enough; the match is carried over to the next bytes.
  EXPECT_EQ(line.Type("gue"), "");
  // This half second is already part of the script's `wait 1`. The next second therefore holds the
  // other half of the wait and half a second of stream, hence 480 bytes.
  EXPECT_EQ(line.Type("st\r", 0.5), "Password: ");
  // 960 bytes at 9600 baud take a second; half of them after half a second.
  const std::string first = line.Wait(1.0);
  EXPECT_NEAR(static_cast<double>(first.size()), 480.0, 5.0);
  // XOFF holds the stream, XON lets it go on.
  EXPECT_LE(line.Type("\x13", 2.0).size(), 2u);
  const std::string rest = line.Type("\x11", 1.0);
  // The pause may neither lose nor repeat a byte. About 480 bytes are left, which need half a
  // second, so one second also covers the goodbye and the hang-up.
  EXPECT_EQ(first.size() + rest.size(), 960u + std::string("\r\nBye\r\n\r\nNO CARRIER\r\n").size());
  // Seven characters of goodbye and fourteen of NO CARRIER, line breaks included, make 21.
  EXPECT_EQ(rest.substr(rest.size() - 21), "\r\nBye\r\n\r\nNO CARRIER\r\n");
  EXPECT_FALSE(line.modem.Carrier());

  // The same stream with the seed is the same bytes.
  Line again("number 1 connect 9600\nstream random 960 0 seed 3\n");
  again.Type("ATE0\r");
  const std::string unpaced = again.Type("ATDT1\r", 2.5);
  // Takes the last 960 bytes, past the connect line, and compares them with both parts of the
  // paced stream, cut before the goodbye.
  EXPECT_EQ(unpaced.substr(unpaced.size() - 960), first + rest.substr(0, 960 - first.size()));
}

TEST(ModemSimulator, AnExpectThatNeverComesHangsUpAndDtrDropHangsUp) {
  Line line("default connect 1200\nexpect \"never\" 3\n");
  line.Type("ATE0\r");
  line.Type("ATDT1\r", 2.5);
  // The expect gives up after three seconds and the modem hangs up by itself.
  EXPECT_EQ(line.Wait(3.5), "\r\nNO CARRIER\r\n");

  Line dtr("default connect 1200\n");
  dtr.Type("ATE0\r");
  dtr.Type("ATDT1\r", 2.5);
  // The first value is DTR and the second RTS; no value is passed for RTS.
  dtr.modem.SetProgramLines(false, std::nullopt, dtr.now);
  EXPECT_EQ(dtr.Wait(0.1), "\r\nNO CARRIER\r\n") << "&D2";
  // DTR is raised again before the second call, so that lowering it is once more a change.
  dtr.modem.SetProgramLines(true, std::nullopt, dtr.now);
  dtr.Type("AT&D0\r");
  dtr.Type("ATDT1\r", 2.5);
  dtr.modem.SetProgramLines(false, std::nullopt, dtr.now);
  EXPECT_TRUE(dtr.modem.Carrier()) << "&D0 ignores DTR";
}

TEST(ModemSimulator, TheLogHoldsEveryByteBreakAndLineWithItsTime) {
  Line line(kScript);
  // Leaves the clock at 100.5, the base for the times that follow.
  line.Type("AT\r", 0.5);
  line.modem.Break(true, line.now);
  line.modem.Break(false, line.now + 0.2);
  line.modem.SetProgramLines(true, false, line.now + 0.3);
  line.Type("ATDT5551234\r", 2.5);
  const std::vector<LogEntry> log = line.modem.TakeLog();
  std::vector<std::string> texts;
  for (const LogEntry& entry : log) texts.push_back(entry.text);
  // The entries stand in the order of the calls. The dial is typed at 100.5, yet it follows the
  // line change stamped 100.8.
  const std::vector<std::string> expected = {
      "rx \"AT\\r\"",     "result \"OK\"", "break 1",
      "break 0",          "DTR=1 RTS=0",   "rx \"ATDT5551234\\r\"",
      "dial \"5551234\"", "carrier 1",     "result \"CONNECT 2400\""};
  EXPECT_EQ(texts, expected);
  EXPECT_DOUBLE_EQ(log[0].at, 100);
  // The break began at 100.5 and ended 0.2 s later.
  EXPECT_DOUBLE_EQ(log[3].at, 100.7);
  // Dialled at 100.5 with two seconds of delay.
  EXPECT_DOUBLE_EQ(log[7].at, 102.5) << "the carrier when the dial ends";
}

TEST(ModemSimulator, BadScriptsNameTheirLine) {
  const std::pair<const char*, const char*> bad[] = {
      {"number\n", "line 1"},
      {"# fine\nnumber 1 connect\n", "line 2"},
      {"number 1 ringing\n", "unknown answer"},
      {"send hello\n", "quoted"},
      {"wait soon\n", "wait"},
      {"stream file\n", "stream file"},
      {"stream random 10 9600 salt 3\n", "seed"},
      {"flow maybe\n", "flow"},
      {"dance\n", "unknown directive dance"},
  };
  for (const auto& [text, named] : bad) {
    try {
      ParseScript(text);
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << text << e.what();
    }
  }
  EXPECT_EQ(Unescape("a\\r\\n\\x1b\\\"\\\\"), "a\r\n\x1b\"\\");
  // Escape adds the surrounding quotes, while Unescape takes the text without them, so the two are
  // not exact inverses.
  EXPECT_EQ(Escape("a\r\n\x1b\"\\"), "\"a\\r\\n\\x1b\\\"\\\\\"");
}

}  // namespace
}  // namespace zel::modemsim
