// comms on a real terminal against the modem simulator: the modem initialized at start, a
// second comms refused the port, and the port's terminal settings as they were however the
// program ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/shell.h"
#include "tests/common/temp_dir.h"
#include "tests/common/tmux_session.h"
#include "tests/serial/sim_process.h"

namespace zel::telecom::testing {
namespace {

namespace fs = std::filesystem;
using test_support::Quote;
using test_support::Shell;
using test_support::TmuxSession;

// Runs the comms executable in tmux panes while a simulator process plays the modem on a tty, and
// judges it by the pane's text, the simulator's log and what stty reports for the port. SetUp
// builds a knowledge base in a temporary work directory, starts the simulator and records the
// port's settings before comms runs. The tests then type in the pane or signal the process, wait
// for its exit status, and compare the settings last, once the program has ended.
class CommsOnTerminal : public ::testing::Test {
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
    // The link gives the program the name StartComms runs, ./zelcomms, inside the work directory.
    fs::create_symlink(fs::path(ZEL_BINARY_DIR) / "telecom/comms", work_ / "zelcomms");
    sim_.emplace(work_, "");
    // Taken before any comms has opened the port. Read later, it would hold the settings comms
    // itself made, and the comparisons at the end would prove nothing.
    settings_ = Stty();
  }
  void TearDown() override {
    if (HasFailure()) root_.Keep();
  }

  // The port's terminal settings as stty reads them.
  std::string Stty() const { return Shell("stty -g -F " + Quote(sim_->tty()) + " 2>&1"); }

  void StartComms(TmuxSession& tmux) {
    // A fatal failure here returns only from this helper; the caller's own ASSERT on WaitFor stops
    // the test.
    ASSERT_TRUE(tmux.Start(work_, TmuxSession::ShowingExitStatus("./zelcomms"),
                           "-e TERM=xterm-256color -e LANG=C.UTF-8"));
  }
  // The process id of the program the pane's shell runs.
  static std::string ProgramPid(TmuxSession& tmux) {
    const std::string shell = tmux.Tmux("display-message -p -t zel '#{pane_pid}'");
    // The pane's own process is the shell, so comms is looked up as its child.
    std::string pid = Shell("pgrep -P " + shell);
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    return pid;
  }

  // The times (seconds on the simulator's clock) of its results, in order.
  std::vector<double> ResultTimes() const {
    std::vector<double> times;
    std::istringstream log(sim_->Log());
    for (std::string line; std::getline(log, line);) {
      // stod reads the number at the head of the line and ignores the rest, so a result line has
      // to begin with its time.
      if (line.find(" result ") != std::string::npos) times.push_back(std::stod(line));
    }
    return times;
  }
  std::string Received() const {
    std::string text;
    std::istringstream log(sim_->Log());
    for (std::string line; std::getline(log, line);) {
      const size_t at = line.find(" rx \"");
      // Skips the five characters of the marker and drops the closing quote. In 1.25 rx "ATF1\r"
      // the marker is at 4 and the line is 16 long, which leaves 16 - 4 - 6 = 6 characters. The
      // log's escapes stay as written, hence the doubled backslashes in the expected text.
      if (at != std::string::npos) text += line.substr(at + 5, line.size() - at - 6);
    }
    return text;
  }

  zel::testing::TempDir root_{"zel-comms-terminal"};
  // The initializer uses root_, so root_ must be declared first.
  const fs::path work_ = [this] {
    fs::create_directories(root_ / "work");
    return root_ / "work";
  }();
  // Empty when SetUp skips the test; Stty and the log helpers dereference it and need it filled.
  std::optional<zel::testing::SimulatorProcess> sim_;
  std::string settings_;
};

TEST_F(CommsOnTerminal, InitializesTheModemRefusesASecondCommsAndRestoresThePort) {
  // A lock left by a program that is gone does not hold the port.
  const fs::path lockDirectory = "/var/lock";
  // For /dev/pts/7 this gives LCK..pts_7.
  const fs::path stale =
      lockDirectory / ("LCK.." + sim_->tty().substr(5, 3) + "_" + sim_->tty().substr(9));
  const bool lockable = ::access(lockDirectory.c_str(), W_OK) == 0;
  if (lockable) std::ofstream(stale) << "   4194303\n";

  TmuxSession first{"comms-first"};
  StartComms(first);
  ASSERT_TRUE(first.WaitFor("ZEL/T: Main Menu"));
  if (lockable) {
    // The file now carries the running program's process id, so the stale lock was taken over.
    EXPECT_NE(Shell("cat " + Quote(stale.string())).find(ProgramPid(first)), std::string::npos);
  }
  EXPECT_EQ(Received(), "ATE1V1Q0\\rATF1\\r");
  const std::vector<double> results = ResultTimes();
  ASSERT_EQ(results.size(), 2u) << sim_->Log();
  // The limit leaves a tenth of a second of tolerance below the two seconds.
  EXPECT_GE(results[1] - results[0], 1.9) << "ATF1 two seconds after the initialization";

  TmuxSession second{"comms-second"};
  StartComms(second);
  ASSERT_TRUE(second.WaitFor("Invalid communications' parameters.  Please reenter,"));
  EXPECT_NE(second.Pane().find("COM1:"), std::string::npos) << second.Pane();
  second.Send("Enter");
  ASSERT_TRUE(second.WaitFor("Communications' Parameters Reconfiguration Menu"));
  second.SendEsc();
  ASSERT_TRUE(second.WaitFor("ZEL/T: Main Menu"));
  second.Type("k");
  EXPECT_EQ(second.WaitForExitStatus(), "0");
  // The log covers the simulator's whole run, so unchanged text means nothing was added.
  EXPECT_EQ(Received(), "ATE1V1Q0\\rATF1\\r") << "the second one sent nothing";

  first.Type("k");
  EXPECT_EQ(first.WaitForExitStatus(), "0");
  EXPECT_EQ(Stty(), settings_);
  EXPECT_FALSE(fs::exists(stale)) << "the lock goes with the program";
}

TEST_F(CommsOnTerminal, TheSignalsThatEndItRestoreThePort) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TmuxSession tmux{"comms-signal-" + std::to_string(signal)};
    StartComms(tmux);
    ASSERT_TRUE(tmux.WaitFor("ZEL/T: Main Menu"));
    // Without this, the last comparison would also pass for a program that never touched the port.
    EXPECT_NE(Stty(), settings_) << "the port is in raw mode while comms runs";
    const std::string pid = ProgramPid(tmux);
    ASSERT_FALSE(pid.empty());
    Shell("kill -" + std::to_string(signal) + " " + pid);
    // Any status will do; the wait makes sure the program has ended before stty reads the port.
    EXPECT_FALSE(tmux.WaitForExitStatus().empty());
    EXPECT_EQ(Stty(), settings_);
  }
}

}  // namespace
}  // namespace zel::telecom::testing
