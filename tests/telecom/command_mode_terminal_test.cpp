// Command mode of comms on a real terminal against the modem simulator: a log-on recorded
// while the call is captured to disk, the escape sequence and hang-up, and the recorded
// log-on replayed from the log-on directory against the same remote; a number dialled from
// the telephone directory and the still-online warning of the menus while the call is up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "tests/common/shell.h"
#include "tests/common/temp_dir.h"
#include "tests/common/tmux_session.h"
#include "tests/serial/sim_process.h"

namespace zel::telecom::testing {
namespace {

namespace fs = std::filesystem;
using test_support::Quote;
using test_support::TmuxSession;

// The remote asks for a name and a password after every call.
constexpr const char* kRemote =
    "number 5551234 connect 2400\n"
    "dial-delay 1\n"
    "send \"Welcome\\r\\nLogin: \"\n"
    "expect \"GUEST\\r\" 30\n"
    "wait 0.5\n"
    "send \"Password: \"\n"
    "expect \"SECRET\\r\" 30\n"
    "send \"Hello GUEST\\r\\n\"\n";

class CommandModeOnTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    const std::string build = Quote(std::string(ZEL_BINARY_DIR) + "/tools/zelkb/zelkb") +
                              " build " +
                              Quote(std::string(ZEL_SOURCE_DIR) + "/data/sample.kbsrc") + " " +
                              Quote(work_.string()) + " > /dev/null";
    ASSERT_EQ(std::system(build.c_str()), 0) << build;
    std::ofstream(work_ / "spec") << "zel\r\n";
    std::ofstream(work_ / "drives.zel") << "C:,C:\r\n";
    fs::create_symlink(fs::path(ZEL_BINARY_DIR) / "telecom/comms", work_ / "zelcomms");
    fs::create_symlink(fs::path(ZEL_BINARY_DIR) / "document_editor/editr", work_ / "zeleditr");
  }
  std::string Zelkb(const std::string& arguments) const {
    return test_support::Shell(Quote(std::string(ZEL_BINARY_DIR) + "/tools/zelkb/zelkb") + " " +
                               arguments + " 2>&1; echo status $?");
  }
  void StartComms(TmuxSession& tmux, const std::string& remote) {
    sim_.emplace(work_, remote);
    portSettings_ = Stty();
    ASSERT_TRUE(tmux.Start(work_, TmuxSession::ShowingExitStatus("./zelcomms"),
                           "-e TERM=xterm-256color -e LANG=C.UTF-8"));
    ASSERT_TRUE(tmux.WaitFor("ZEL/T: Main Menu"));
    tmux.Type("a");
    ASSERT_TRUE(tmux.WaitFor("Enter modem command:"));
  }
  // Alt-S and a name: received text goes to that file.
  static void CaptureTo(TmuxSession& tmux, const std::string& name) {
    tmux.Send("M-s");
    ASSERT_TRUE(tmux.WaitFor("Enter name to save file as:"));
    tmux.Type(name);
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("Saving:Yes"));
  }
  void TearDown() override {
    if (HasFailure()) root_.Keep();
  }

  // The port's terminal settings as stty reads them.
  std::string Stty() const {
    return test_support::Shell("stty -g -F " + Quote(sim_->tty()) + " 2>&1");
  }
  // The process id of the program the pane's shell runs (each program of the family replaces
  // the one before it in the same process).
  static std::string ProgramPid(TmuxSession& tmux) {
    const std::string shell = tmux.Tmux("display-message -p -t zel '#{pane_pid}'");
    std::string pid = test_support::Shell("pgrep -P " + shell);
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    return pid;
  }

  // What the simulator received, as its log quotes it.
  std::string Received() const {
    std::string text;
    std::istringstream log(sim_->Log());
    for (std::string line; std::getline(log, line);) {
      const size_t at = line.find(" rx \"");
      if (at != std::string::npos) text += line.substr(at + 5, line.size() - at - 6);
    }
    return text;
  }
  // The simulator's time of the last received piece holding `text`.
  double LastReceivedAt(const std::string& text) const {
    double at = -1;
    std::istringstream log(sim_->Log());
    for (std::string line; std::getline(log, line);) {
      if (line.find(" rx \"") != std::string::npos && line.find(text) != std::string::npos) {
        at = std::stod(line);
      }
    }
    return at;
  }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(work_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  zel::testing::TempDir root_{"zel-command-mode-terminal"};
  const fs::path work_ = [this] {
    fs::create_directories(root_ / "work");
    return root_ / "work";
  }();
  std::optional<zel::testing::SimulatorProcess> sim_;
  std::string portSettings_;  // before comms opened the port
};

TEST_F(CommandModeOnTerminal, RecordsALogOnWhileCapturingHangsUpAndReplaysIt) {
  TmuxSession tmux{"comms-command"};
  StartComms(tmux, kRemote);
  // Capture to disk, then record the log-on. Caps Lock is on: small letters come as capitals.
  CaptureTo(tmux, "call.txt");
  tmux.Send("M-l");
  ASSERT_TRUE(tmux.WaitFor("Enter name of log-on sequence:"));
  tmux.Type("service");
  tmux.Send("Enter");
  ASSERT_TRUE(tmux.WaitFor("Log-on:Yes"));
  tmux.Type("atdt5551234");
  tmux.Send("Enter");
  ASSERT_TRUE(tmux.WaitFor("Login:"));
  ASSERT_TRUE(tmux.WaitFor("Online "));
  tmux.Type("guest");
  tmux.Send("Enter");
  ASSERT_TRUE(tmux.WaitFor("Password:"));
  tmux.Type("secret");
  tmux.Send("Enter");
  ASSERT_TRUE(tmux.WaitFor("Hello GUEST"));
  tmux.Send("M-l");
  ASSERT_TRUE(tmux.WaitFor("Log-on:No "));

  // The escape sequence with its guard brings the modem's OK; ATH hangs up.
  const size_t oks = Count(sim_->Log(), "result \"OK\"");
  tmux.Type("+++");
  ASSERT_TRUE(
      tmux.WaitUntil([&] { return Count(sim_->Log(), "result \"OK\"") > oks; }, "the escape's OK"));
  tmux.Type("ath");
  tmux.Send("Enter");
  ASSERT_TRUE(tmux.WaitFor("Offline"));
  tmux.Send("M-s");
  ASSERT_TRUE(tmux.WaitFor("Saving:No "));

  const std::string captured = Read("CALL.TXT");
  EXPECT_NE(captured.find("Welcome\r\nLogin: "), std::string::npos) << captured;
  EXPECT_NE(captured.find("Hello GUEST\r\n"), std::string::npos) << captured;
  struct stat info {};
  ASSERT_EQ(::stat((work_ / "CALL.TXT").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The sample names one sequence; the recording is the second, its prompts with it.
  const std::string recorded = Read("logon2.zel");
  EXPECT_EQ(recorded, std::string("\xff"
                                  "ATDT5551234\r GUEST\r SECRET\r\x1a"));

  // Replayed from the log-on directory: each part goes when its prompt has come, and the
  // password is never shown.
  tmux.Send("M-m");
  ASSERT_TRUE(tmux.WaitFor("ZEL/T: Main Menu"));
  tmux.Type("c");
  ASSERT_TRUE(tmux.WaitFor("SERVICE"));
  tmux.Type("2");
  tmux.Send("Enter");
  ASSERT_TRUE(tmux.WaitFor("Log-on:Run"));
  ASSERT_TRUE(tmux.WaitFor("Hello GUEST"));
  ASSERT_TRUE(tmux.WaitFor("Log-on:No "));
  EXPECT_EQ(Count(Received(), "SECRET\\r"), 2u) << sim_->Log();
  EXPECT_EQ(tmux.Pane().find("SECRET"), std::string::npos) << tmux.Pane();
  // The remote waits half a second after the name before it asks for the password.
  EXPECT_GE(LastReceivedAt("SECRET") - LastReceivedAt("GUEST"), 0.5) << sim_->Log();

  tmux.Send("M-m");
  ASSERT_TRUE(tmux.WaitFor("ZEL/T: Main Menu"));
  tmux.Type("k");
  EXPECT_EQ(tmux.WaitForExitStatus(), "0");
}

TEST_F(CommandModeOnTerminal, DialsFromTheDirectoryWarnsInTheMenusWhileOnlineAndHangsUp) {
  TmuxSession tmux{"comms-directory"};
  StartComms(tmux, "number 5551234 connect 2400\ndial-delay 1\nsend \"Welcome\\r\\n\"\n");
  // The sample's directory holds one service; its number is dialled as stored.
  tmux.Send("M-t");
  ASSERT_TRUE(tmux.WaitFor("Sample service (edit me)"));
  tmux.Type("1");
  tmux.Send("Enter");
  ASSERT_TRUE(tmux.WaitFor("CONNECT 2400"));
  ASSERT_TRUE(tmux.WaitFor("Welcome"));
  ASSERT_TRUE(tmux.WaitUntil([&] { return tmux.Row(25).find("Online ") != std::string::npos; },
                             "\"Online \" in the status line"));
  EXPECT_NE(Received().find("ATDT 5551234\\r"), std::string::npos) << sim_->Log();

  // The menus remind the user of the call, Alt-M's and the one Esc backs up to alike.
  constexpr const char* kStillOnline =
      "You are still online.  Press A for Command mode; then press the <Enter> key.";
  tmux.Send("M-m");
  ASSERT_TRUE(tmux.WaitFor("ZEL/T: Main Menu"));
  ASSERT_TRUE(tmux.WaitFor(kStillOnline));
  EXPECT_EQ(tmux.Row(25).find(kStillOnline), 2u) << tmux.Pane();
  tmux.Type("b");
  ASSERT_TRUE(tmux.WaitFor("Enter service to dial:"));
  EXPECT_NE(tmux.Pane().find(kStillOnline), std::string::npos) << tmux.Pane();
  tmux.SendEsc();
  ASSERT_TRUE(tmux.WaitFor("ZEL/T: Main Menu"));
  ASSERT_TRUE(tmux.WaitFor(kStillOnline));

  // Back in command mode the call is still up; the escape brings the modem's OK, ATH ends it.
  tmux.Type("a");
  ASSERT_TRUE(tmux.WaitFor("Enter modem command:"));
  ASSERT_TRUE(tmux.WaitUntil([&] { return tmux.Row(25).find("Online ") != std::string::npos; },
                             "\"Online \" again"));
  const size_t oks = Count(sim_->Log(), "result \"OK\"");
  tmux.Type("+++");
  ASSERT_TRUE(
      tmux.WaitUntil([&] { return Count(sim_->Log(), "result \"OK\"") > oks; }, "the escape's OK"));
  tmux.Type("ath");
  tmux.Send("Enter");
  ASSERT_TRUE(tmux.WaitUntil([&] { return tmux.Row(25).find("Offline") != std::string::npos; },
                             "\"Offline\" in the status line"));
  const std::string received = Received();
  EXPECT_NE(received.find(" +++"), std::string::npos) << sim_->Log();
  EXPECT_NE(received.find("ATH\\r"), std::string::npos) << sim_->Log();
  tmux.Send("M-m");
  ASSERT_TRUE(tmux.WaitFor("ZEL/T: Main Menu"));
  EXPECT_EQ(tmux.Pane().find("You are still online."), std::string::npos) << tmux.Pane();
  tmux.Type("k");
  EXPECT_EQ(tmux.WaitForExitStatus(), "0");
}

TEST_F(CommandModeOnTerminal, RandomBytesAndEscapeSequencesFromTheLineNeverReachTheTerminal) {
  std::mt19937 random(5);
  std::string noise(64 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random() & 0xFF);
  const std::string attacks[] = {"\x1b]2;HACKED\x07",
                                 "\x1b]0;HACKED\x1b\\",
                                 "\x1b[2J\x1b[H",
                                 "\x1b[25;1HHACKED",
                                 "\x1b[?1049l",
                                 "\x9b"
                                 "2J"};
  size_t at = 100;
  for (const std::string& attack : attacks) {
    noise.replace(at, attack.size(), attack);
    at += 9000;
  }
  std::ofstream(work_ / "noise.bin", std::ios::binary) << noise;
  TmuxSession tmux{"comms-noise"};
  StartComms(tmux, "default connect 9600\ndial-delay 0\nstream file " +
                       (work_ / "noise.bin").string() + " 0\n");
  const std::string title =
      tmux.Tmux("display-message -p -t " + tmux.Session() + " '#{pane_title}'");
  CaptureTo(tmux, "noise.cap");
  tmux.Type("atdt1");
  tmux.Send("Enter");
  ASSERT_TRUE(tmux.WaitUntil(
      [&] {
        const std::string captured = Read("NOISE.CAP");
        return captured.size() >= noise.size() &&
               captured.compare(captured.size() - noise.size(), noise.size(), noise) == 0;
      },
      "every byte in the capture file"));
  tmux.Send("M-s");
  ASSERT_TRUE(tmux.WaitFor("Saving:No "));
  EXPECT_EQ(tmux.Tmux("display-message -p -t " + tmux.Session() + " '#{pane_title}'"), title);
  EXPECT_EQ(tmux.Row(25).substr(0, 14), "<Alt> Printer:") << tmux.Pane();
  EXPECT_EQ(tmux.Pane().find("HACKED"), std::string::npos) << tmux.Pane();
  tmux.Send("M-m");
  ASSERT_TRUE(tmux.WaitFor("ZEL/T: Main Menu"));
  tmux.Type("k");
  EXPECT_EQ(tmux.WaitForExitStatus(), "0");
}

TEST_F(CommandModeOnTerminal, ACapturedTextBecomesTheCommentsOfADiseaseThroughTheEditor) {
  TmuxSession tmux{"comms-comments"};
  StartComms(tmux,
             "default connect 2400\ndial-delay 0\n"
             "send \"Advice of the service: rest, fluids and a review in two weeks.\\r\\n\"\n");
  tmux.Type("atdt1");
  tmux.Send("Enter");
  ASSERT_TRUE(tmux.WaitFor("review in two weeks."));
  tmux.Send("M-f");
  ASSERT_TRUE(tmux.WaitFor("Edit current communication (y/n) ?"));
  tmux.Type("y");
  ASSERT_TRUE(tmux.WaitFor("T)edit"));
  tmux.Type("t");
  ASSERT_TRUE(tmux.WaitFor("Total lines:"));  // the editor's status line
  tmux.SendEsc();
  ASSERT_TRUE(tmux.WaitFor("Save file as Comments of a disease (y/n) ?"));
  tmux.Type("y");
  ASSERT_TRUE(tmux.WaitFor("NUMBER or up to 3 LETTERS of the disease:"));
  tmux.Type("1");
  tmux.Send("Enter");
  ASSERT_TRUE(tmux.WaitFor("ZEL/T: Main Menu"));
  tmux.Type("k");
  EXPECT_EQ(tmux.WaitForExitStatus(), "0");

  EXPECT_NE(Zelkb("check " + Quote(work_.string())).find("status 0"), std::string::npos)
      << Zelkb("check " + Quote(work_.string()));
  const std::string source = Zelkb("dump " + Quote(work_.string()));
  // The line in the editor's pieces, cut at a blank, its paragraph mark on the last.
  EXPECT_NE(source.find("comment Advice of the service: rest,\\x20\ncomment fluids and a review "
                        "in two weeks.\xc2\xb6"),
            std::string::npos)
      << source;
}

// The port travels with the call into the document editor, which holds it in comms' stead:
// ended there by a signal, it leaves the port with the settings it had before comms.
TEST_F(CommandModeOnTerminal, TheEditorEndedByASignalRestoresThePortItWasHanded) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TmuxSession tmux{"comms-editor-signal-" + std::to_string(signal)};
    StartComms(tmux, "default connect 2400\ndial-delay 0\nsend \"Rest and fluids.\\r\\n\"\n");
    tmux.Type("atdt1");
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("Rest and fluids."));
    tmux.Send("M-f");
    ASSERT_TRUE(tmux.WaitFor("Edit current communication (y/n) ?"));
    tmux.Type("y");
    ASSERT_TRUE(tmux.WaitFor("T)edit"));
    tmux.Type("t");
    ASSERT_TRUE(tmux.WaitFor("Total lines:"));
    EXPECT_NE(Stty(), portSettings_) << "the port is in raw mode while the editor holds it";
    const std::string pid = ProgramPid(tmux);
    ASSERT_FALSE(pid.empty());
    test_support::Shell("kill -" + std::to_string(signal) + " " + pid);
    EXPECT_FALSE(tmux.WaitForExitStatus().empty());
    EXPECT_EQ(Stty(), portSettings_);
  }
}

}  // namespace
}  // namespace zel::telecom::testing
