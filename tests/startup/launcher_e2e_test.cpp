// The launcher on a real terminal: a private tmux server with an 80 x 25 pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/common/shell.h"

namespace {

using zel::test_support::Quote;
using zel::test_support::Shell;

class LauncherOnTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    socket_ = "zel-startup-" + std::to_string(::getpid());
    // ctest runs the cases of this suite in parallel processes: each gets its own directory.
    dir_ = std::filesystem::path(ZEL_BINARY_DIR) / "startup-tests" /
           ("e2e-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Write("spec", "zel\r\n");
    Write("drives.zel", "C:,C:\r\n");
    Write("color.zel", " 7 , 0 \r\n");
    Write("class.zel", "Symptoms\r\n");
  }
  void TearDown() override {
    if (!socket_.empty()) Tmux("kill-server");
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Tmux(const std::string& arguments) {
    return Shell("tmux -L " + socket_ + " -f /dev/null " + arguments);
  }
  std::string Pane() { return Tmux("capture-pane -p -t zel"); }
  // Polls the pane until `done` holds or the deadline passes; dumps the pane on failure.
  template <class Done>
  bool WaitFor(Done done, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::seconds(30);  // generous: CI runs many at once
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "timed out waiting for " << what << "; the pane shows:\n" << Pane();
    return false;
  }

  // Runs the launcher from a shell, as a user does, which then shows its exit status.
  void StartLauncher() {
    const std::string launcher = std::string(ZEL_BINARY_DIR) + "/launcher/launcher";
    ASSERT_TRUE(std::filesystem::exists(launcher));
    const std::string script = Quote(launcher) + "; echo \"exit status $?\"; exec sleep 600";
    Tmux("new-session -d -s zel -x 80 -y 25 -c " + Quote(dir_.string()) +
         " -e TERM=xterm-256color -e LANG=C.UTF-8 " + Quote("sh -c " + Quote(script)));
    Tmux("set-option -g escape-time 0");
  }
  // The exit status the shell showed, once the launcher has ended.
  std::string WaitForEnd() {
    std::string status;
    WaitFor(
        [&] {
          const std::string pane = Pane();
          const size_t at = pane.find("exit status ");
          if (at == std::string::npos) return false;
          status = pane.substr(at + 12, pane.find('\n', at) - at - 12);
          return true;
        },
        "the launcher to end");
    return status;
  }

  std::string socket_;
  std::filesystem::path dir_;
};

TEST_F(LauncherOnTerminal, ShowsTheTitleScreenAndQuitsWithFive) {
  StartLauncher();
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::string pane = Pane();
        return pane.find("5) Quit") != std::string::npos &&
               pane.find("Please press number of desired selection.") != std::string::npos;
      },
      "the selection menu"));
  const std::string pane = Pane();
  EXPECT_NE(pane.find("Program selection"), std::string::npos);
  EXPECT_NE(pane.find("Veridan's"), std::string::npos);
  EXPECT_NE(pane.find("1) Diagnostic decision-support-ZEL/D"), std::string::npos);
  EXPECT_NE(pane.find("\u2502"), std::string::npos) << "the chart axis in box characters";

  Tmux("send-keys -t zel 5");
  EXPECT_EQ(WaitForEnd(), "0");
}

TEST_F(LauncherOnTerminal, TheFatalLineStaysReadableAfterTheTerminalIsRestored) {
  std::filesystem::remove(dir_ / "spec");
  StartLauncher();
  ASSERT_TRUE(WaitFor([&] { return Pane().find("5) Quit") != std::string::npos; }, "the menu"));
  Tmux("send-keys -t zel 1");
  const std::string status = WaitForEnd();
  EXPECT_FALSE(status.empty() || status == "0") << status;
  EXPECT_NE(Pane().find("Error 53  in line 8 ."), std::string::npos) << Pane();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "spec"));
}

}  // namespace
