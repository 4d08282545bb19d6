// The probe program on a real terminal: a private tmux server with an 80 x 25 pane gets
// real key sequences; the pane's contents are polled until they match.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/shell.h"
#include "tests/common/temp_dir.h"
#include "tests/common/tmux_session.h"

namespace {

namespace fs = std::filesystem;

using zel::test_support::Quote;
using zel::test_support::ReadFile;

class TerminalProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!zel::test_support::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    fs::create_symlink(TERMINAL_PROBE, dir_ / "probe");
    std::ofstream(dir_ / "run.sh") << "cd " << Quote(dir_.string()) << "\n"
                                   << "stty -g > before.txt\n"
                                   << "printf 'BEFORE-SHELL\\n'\n"
                                   << "[ -f term.txt ] && export TERM=\"$(cat term.txt)\"\n"
                                   << Runner() << "\n"
                                   << "echo \"EXIT=$?\"\n"
                                   << "stty -g > after.txt\n"
                                   << "echo AFTER-DONE\n"
                                   << "exec sleep 100000\n";
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // The options are set before the probe starts, so it finds them in force.
    ASSERT_TRUE(tmux_.Start(dir_, "sleep 100000", "", "set -g extended-keys on"));
    Tmux("respawn-pane -k -t probe " + Quote("sh " + Quote((dir_ / "run.sh").string())));
    started_ = true;
  }

  // The command line that starts the probe.
  virtual std::string Runner() const { return "./probe"; }

  void TearDown() override {
    if (!started_) return;
    if (HasFailure()) std::printf("--- pane ---\n%s\n------------\n", Capture(false).c_str());
  }

  std::string Tmux(const std::string& arguments) { return tmux_.Tmux(arguments); }
  void Send(const std::vector<std::string>& keys) {
    std::string arguments = "send-keys -t probe";
    for (const std::string& key : keys) arguments += " " + Quote(key);
    Tmux(arguments);
  }
  std::string Capture(bool withEscapes) { return tmux_.Pane(withEscapes); }

  // Polls the pane until `check` holds; false after the deadline.
  bool WaitUntil(const std::function<bool(const std::string&)>& check, bool withEscapes = false) {
    return tmux_.WaitUntil([&] { return check(Capture(withEscapes)); }, "the pane to match");
  }
  bool WaitFor(const std::string& text, bool withEscapes = false) {
    return WaitUntil([&](const std::string& pane) { return pane.find(text) != std::string::npos; },
                     withEscapes);
  }
  void ExpectRestored(const std::string& exitLine) {
    ASSERT_TRUE(WaitFor(exitLine)) << exitLine;
    ASSERT_TRUE(WaitFor("AFTER-DONE"));
    EXPECT_EQ(Tmux("display -p -t probe '#{alternate_on}'"), "0\n");
    EXPECT_EQ(Tmux("display -p -t probe '#{cursor_flag}'"), "1\n");
    EXPECT_TRUE(WaitFor("BEFORE-SHELL")) << "the shell's screen is back";
    EXPECT_EQ(ReadFile(dir_ / "after.txt"), ReadFile(dir_ / "before.txt")) << "stty settings";
    EXPECT_FALSE(ReadFile(dir_ / "before.txt").empty());
  }

  // Runs the probe again from the start under another terminal type.
  void RestartWithTerm(const std::string& term) {
    std::ofstream(dir_ / "term.txt") << term;
    fs::remove(dir_ / "before.txt");
    fs::remove(dir_ / "after.txt");
    fs::remove(dir_ / "probe.pid");
    Tmux("respawn-pane -k -t probe " + Quote("sh " + Quote((dir_ / "run.sh").string())));
  }
  // The pane's first line.
  std::string FirstLine() {
    const std::string pane = Capture(false);
    return pane.substr(0, pane.find('\n'));
  }

  zel::testing::TempDir temp_{"zel-e2e"};
  const fs::path dir_ = temp_.path();
  zel::test_support::TmuxSession tmux_{
      "e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()),
      "probe"};
  bool started_ = false;
};

TEST_F(TerminalProbe, DrawsBoxGlyphsAndColours) {
  ASSERT_TRUE(WaitFor("\xe2\x95\x94\xe2\x95\x90\xe2\x95\x90"));  // ╔══
  const std::string pane = Capture(false);
  EXPECT_NE(pane.find("\xe2\x95\x91 PROBE \xe2\x95\x91"), std::string::npos);  // ║ PROBE ║
  EXPECT_NE(pane.find("\xe2\x98\xba\xe2\x80\xa2\xe2\x86\x90\xe2\x8c\x82"), std::string::npos)
      << "control bytes as glyphs";  // ☺•←⌂
  const std::string coloured = Capture(true);
  // Bright yellow (PC 6 + intensity, ANSI 3) on blue (PC 1, ANSI 4), bright white on red
  // (PC 4, ANSI 1), blinking bright green; bright as 9x or as bold, as the terminal allows.
  const size_t blue = coloured.find("44mBLUE");
  ASSERT_NE(blue, std::string::npos) << coloured;
  const std::string beforeBlue = coloured.substr(blue > 20 ? blue - 20 : 0, 20);
  EXPECT_TRUE(
      beforeBlue.find("93m") != std::string::npos || beforeBlue.find("1;33") != std::string::npos ||
      (beforeBlue.find("[1m") != std::string::npos && beforeBlue.find("33m") != std::string::npos))
      << coloured;
  EXPECT_NE(coloured.find("41mRED"), std::string::npos) << coloured;
  const size_t blink = coloured.find("BLINK");
  ASSERT_NE(blink, std::string::npos);
  EXPECT_NE(coloured.substr(blink - 12, 12).find("5m"), std::string::npos) << coloured;
}

TEST_F(TerminalProbe, RealKeySequencesBecomePcKeys) {
  ASSERT_TRUE(WaitFor("PROBE"));
  struct KeyCase {
    std::vector<std::vector<std::string>> sends;  // each is one send-keys call
    std::string expected;
  };
  const std::vector<KeyCase> cases = {
      {{{"C-Left"}}, "code=0 scan=115 flags=04"},
      {{{"C-Right"}}, "code=0 scan=116 flags=04"},
      {{{"M-s"}}, "code=0 scan=31 flags=08"},
      {{{"M-m"}}, "code=0 scan=50 flags=08"},
      {{{"F1"}}, "code=0 scan=59 flags=00"},
      {{{"F9"}}, "code=0 scan=67 flags=00"},
      {{{"Escape"}}, "code=27 scan=0 flags=00"},
      {{{"C-]"}, {"Escape"}}, "code=27 scan=0 flags=04"},
      {{{"C-Escape"}}, "code=27 scan=0 flags=04"},  // through extended keys
      {{{"C-]"}, {"F1"}}, "code=0 scan=104 flags=08"},
      {{{"C-s"}}, "code=19 scan=0 flags=04"},
      {{{"C-c"}}, "code=3 scan=0 flags=04"},
      {{{"-l", "\xc3\xa9"}}, "code=130 scan=0 flags=00"},
      {{{"Home"}}, "code=0 scan=71"},
      {{{"PPage"}}, "code=0 scan=73"},
      {{{"BSpace"}}, "code=8 scan=0"},
  };
  int count = 0;
  for (const KeyCase& c : cases) {
    for (const auto& send : c.sends) Send(send);
    ++count;
    EXPECT_TRUE(WaitFor("KEY#" + std::to_string(count) + " " + c.expected)) << c.expected;
    if (c.expected.find("code=130") == 0) {
      EXPECT_NE(Capture(false).find("\xc3\xa9"), std::string::npos) << "é shown as typed";
    }
  }
}

// Keys typed while the note shows are not acted on: "q" would quit, "x" start a program.
TEST_F(TerminalProbe, SmallTerminalGetsANoteUntilResized) {
  ASSERT_TRUE(WaitFor("PROBE"));
  Tmux("resize-window -t probe -x 60 -y 20");
  EXPECT_TRUE(WaitFor("Terminal too small."));
  EXPECT_TRUE(WaitFor("has 60 x 20."));
  Send({"x"});
  Send({"q"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_NE(Capture(false).find("Terminal too small."), std::string::npos) << "still running";
  Tmux("resize-window -t probe -x 80 -y 25");
  EXPECT_TRUE(WaitUntil([](const std::string& pane) {
    return pane.find("PROBE") != std::string::npos && pane.find("too small") == std::string::npos;
  }));
  EXPECT_EQ(Capture(false).find("KEY#"), std::string::npos) << "no key was taken";
  Send({"F1"});
  EXPECT_TRUE(WaitFor("KEY#1 code=0 scan=59"));
}

// A terminal that cannot show the programs is refused before anything is drawn.
TEST_F(TerminalProbe, TerminalsThatCannotPlaceTheCursorAreRefused) {
  ASSERT_TRUE(WaitFor("PROBE"));
  Send({"q"});
  ASSERT_TRUE(WaitFor("AFTER-DONE"));
  for (const auto& refused : {std::pair<std::string, std::string>{"dumb", "cannot place"},
                              {"no-such-terminal", "is unknown here"}}) {
    const std::string& term = refused.first;
    const std::string& reason = refused.second;
    SCOPED_TRACE(term);
    RestartWithTerm(term);
    // The pane may still show the previous run until this one prints.
    ASSERT_TRUE(WaitUntil([&](const std::string& pane) {
      return pane.find("TERM=" + term) != std::string::npos &&
             pane.find("AFTER-DONE") != std::string::npos && fs::exists(dir_ / "after.txt");
    }));
    EXPECT_NE(Capture(false).find("EXIT=1"), std::string::npos);
    const std::string pane = Capture(false);
    EXPECT_NE(pane.find("TERM=" + term), std::string::npos) << pane;
    EXPECT_NE(pane.find(reason), std::string::npos) << pane;
    EXPECT_EQ(pane.find("PROBE"), std::string::npos) << "nothing was drawn";
    EXPECT_EQ(ReadFile(dir_ / "after.txt"), ReadFile(dir_ / "before.txt")) << "stty settings";
  }
}

// Without an alternate screen the program draws over the shell's; every way out clears it
// and leaves the cursor at the top, where the next line of the shell appears.
TEST_F(TerminalProbe, WithoutAnAlternateScreenTheEndClearsTheScreen) {
  for (const std::string term : {"vt220", "linux"}) {
    for (const std::string way : {"quit", "failure", "signal"}) {
      SCOPED_TRACE(term + " " + way);
      RestartWithTerm(term);
      // This run's probe, not what the pane kept of the last one.
      ASSERT_TRUE(WaitUntil([&](const std::string& pane) {
        return fs::exists(dir_ / "probe.pid") && pane.find("PROBE") != std::string::npos;
      }));
      EXPECT_EQ(Tmux("display -p -t probe '#{alternate_on}'"), "0\n") << "none was asked for";
      if (way == "quit") Send({"q"});
      if (way == "failure") Send({"e"});
      if (way == "signal") ::kill(std::atoi(ReadFile(dir_ / "probe.pid").c_str()), SIGTERM);
      ASSERT_TRUE(WaitFor("AFTER-DONE"));
      const std::string pane = Capture(false);
      EXPECT_EQ(pane.find("PROBE"), std::string::npos) << pane;
      EXPECT_EQ(pane.find("BEFORE-SHELL"), std::string::npos) << pane;
      const std::string first = FirstLine();
      if (way == "failure") {
        EXPECT_EQ(first, "probe failure") << pane;
      } else {
        // The shell may first say that its child was terminated.
        EXPECT_TRUE(first.starts_with("EXIT=") || first == "Terminated") << pane;
      }
      EXPECT_EQ(ReadFile(dir_ / "after.txt"), ReadFile(dir_ / "before.txt")) << "stty settings";
    }
  }
}

TEST_F(TerminalProbe, QuitRestoresTheTerminal) {
  ASSERT_TRUE(WaitFor("PROBE"));
  Send({"q"});
  ExpectRestored("EXIT=0");
}

TEST_F(TerminalProbe, FailureRestoresTheTerminal) {
  ASSERT_TRUE(WaitFor("PROBE"));
  Send({"e"});
  ExpectRestored("EXIT=70");
  EXPECT_NE(Capture(false).find("probe failure"), std::string::npos);
}

TEST_F(TerminalProbe, TerminationSignalRestoresTheTerminal) {
  ASSERT_TRUE(WaitFor("PROBE"));
  const int pid = std::atoi(ReadFile(dir_ / "probe.pid").c_str());
  ASSERT_GT(pid, 0);
  ::kill(pid, SIGTERM);
  ExpectRestored("EXIT=143");
}

TEST_F(TerminalProbe, StartedProgramKeepsTheScreenAndRestoresAtTheEnd) {
  ASSERT_TRUE(WaitFor("PROBE"));
  Send({"F9"});
  ASSERT_TRUE(WaitFor("KEY#1 code=0 scan=67"));
  Send({"x"});
  ASSERT_TRUE(WaitFor("HANDOVER shared=hello"));
  const std::string pane = Capture(false);
  EXPECT_NE(pane.find("PROBE"), std::string::npos) << "the screen travelled";
  EXPECT_NE(pane.find("KEY#2 code=120"), std::string::npos);
  EXPECT_EQ(Tmux("display -p -t probe '#{alternate_on}'"), "1\n");
  Send({"M-s"});
  ASSERT_TRUE(WaitFor("KEY#1 code=0 scan=31 flags=08")) << "keys work in the started program";
  Send({"q"});
  ExpectRestored("EXIT=0");
}

// The probe under strace: the system calls between a key's arrival and the screen's answer,
// and those of a program waiting for a key.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

class TracedProbe : public TerminalProbe {
 protected:
  void SetUp() override {
    // The leak checker cannot work under a tracer, and its runtime's calls are not the
    // program's: the count is the plain build's.
    if (kSanitized) GTEST_SKIP() << "a sanitized build is not traced";
    if (zel::test_support::Shell("command -v strace").empty()) {
      GTEST_SKIP() << "strace is not installed";
    }
    TerminalProbe::SetUp();
  }
  std::string Runner() const override { return "strace -o trace.txt ./probe"; }
};

struct TracedCall {
  std::string name;
  std::string arguments;
  long result = 0;
};

std::vector<TracedCall> ReadTrace(const fs::path& file) {
  static const std::regex call(R"(^(\w+)\((.*)\)\s+= (-?\d+))");
  std::vector<TracedCall> calls;
  std::istringstream lines(ReadFile(file));
  std::string line;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_search(line, m, call)) calls.push_back({m[1], m[2], std::stol(m[3])});
  }
  return calls;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(TracedProbe, AKeyCostsPollReadAndWriteAndAnIdleWaitNothing) {
  ASSERT_TRUE(WaitFor("PROBE"));
  std::this_thread::sleep_for(std::chrono::seconds(1));  // a program that woke idle would here
  const std::string keys = "abcdfgjk";                   // not e, q or x, which the probe acts on
  for (size_t i = 0; i < keys.size(); ++i) {
    Send({"-l", std::string(1, keys[i])});
    ASSERT_TRUE(WaitFor("KEY#" + std::to_string(i + 1) + " code=" + std::to_string(keys[i])));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  Send({"q"});
  ASSERT_TRUE(WaitFor("EXIT=0"));

  const std::vector<TracedCall> calls = ReadTrace(dir_ / "trace.txt");
  std::string tty;
  std::vector<size_t> keyReads;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].name == "openat" && calls[i].arguments.find("\"/dev/tty\"") != std::string::npos) {
      tty = std::to_string(calls[i].result);
    }
    if (!tty.empty() && calls[i].name == "read" && calls[i].result == 1 &&
        calls[i].arguments.rfind(tty + ", \"", 0) == 0) {
      keyReads.push_back(i);
    }
  }
  ASSERT_EQ(keyReads.size(), keys.size() + 1) << "one read per key";
  // Waiting a second for the first key: the page's output, then one wait without a time-out.
  ASSERT_GE(keyReads[0], 2u);
  EXPECT_EQ(calls[keyReads[0] - 2].name, "write");
  EXPECT_EQ(calls[keyReads[0] - 1].name, "poll");
  EXPECT_TRUE(EndsWith(calls[keyReads[0] - 1].arguments, ", -1"))
      << calls[keyReads[0] - 1].arguments;
  for (size_t k = 0; k + 1 < keyReads.size(); ++k) {
    std::vector<std::string> names;
    for (size_t i = keyReads[k]; i < keyReads[k + 1]; ++i) names.push_back(calls[i].name);
    ASSERT_EQ(names, (std::vector<std::string>{"read", "write", "poll"})) << "key " << keys[k];
    EXPECT_LE(calls[keyReads[k] + 1].result, 64) << "bytes sent for key " << keys[k];
    EXPECT_TRUE(EndsWith(calls[keyReads[k] + 2].arguments, ", -1"))
        << calls[keyReads[k] + 2].arguments;
  }
}

}  // namespace
