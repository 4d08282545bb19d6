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
#include "tests/common/temp_dir.h"
#include "tests/common/tmux_session.h"

namespace {

using zel::test_support::Quote;
using zel::test_support::TmuxSession;

class LauncherOnTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so the tests need no check of their
    // own.
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    Write("spec", "zel\r\n");
    Write("drives.zel", "C:,C:\r\n");
    Write("color.zel", " 7 , 0 \r\n");
    Write("class.zel", "Symptoms\r\n");
  }
  void TearDown() override {
    // The directory has to be kept here, while the outcome is known and before temp_ is destroyed
    // with the fixture.
    if (HasFailure()) temp_.Keep();
  }
  void Write(const std::string& name, const std::string& bytes) { temp_.Put(name, bytes); }
  std::string Pane() { return tmux_.Pane(); }
  template <class Done>
  bool WaitFor(Done done, const std::string& what) {
    return tmux_.WaitUntil(done, what);
  }

  // Runs the launcher from a shell, as a user does, which then shows its exit status.
  void StartLauncher() {
    const std::string launcher = std::string(ZEL_BINARY_DIR) + "/launcher/launcher";
    ASSERT_TRUE(std::filesystem::exists(launcher));
    // Quoted twice: the inner Quote protects the launcher's path within the command, the outer one
    // makes the whole command a single argument of sh -c.
    ASSERT_TRUE(tmux_.Start(dir_, "sh -c " + Quote(TmuxSession::ShowingExitStatus(Quote(launcher))),
                            "-e TERM=xterm-256color -e LANG=C.UTF-8"));
  }
  // The exit status the shell showed, once the launcher has ended.
  std::string WaitForEnd() { return tmux_.WaitForExitStatus(); }

  zel::testing::TempDir temp_{"zel-launcher-e2e"};
  // Must stay declared after temp_, because members are initialised in the order of their
  // declaration.
  const std::filesystem::path dir_ = temp_.path();
  TmuxSession tmux_{"startup"};
};

TEST_F(LauncherOnTerminal, ShowsTheTitleScreenAndQuitsWithFive) {
  StartLauncher();
  ASSERT_TRUE(WaitFor(
      [&] {
        // One snapshot serves both searches, so the two texts have to be on the screen at the same
        // time.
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

  tmux_.Send("5");
  EXPECT_EQ(WaitForEnd(), "0");
}

TEST_F(LauncherOnTerminal, TheFatalLineStaysReadableAfterTheTerminalIsRestored) {
  // The menu is expected in spite of the missing spec; the error comes after a selection has been
  // made.
  std::filesystem::remove(dir_ / "spec");
  StartLauncher();
  ASSERT_TRUE(WaitFor([&] { return Pane().find("5) Quit") != std::string::npos; }, "the menu"));
  tmux_.Send("1");
  // Waiting for the status first means that the launcher has ended, so the pane read below shows
  // what outlives it.
  const std::string status = WaitForEnd();
  EXPECT_FALSE(status.empty() || status == "0") << status;
  EXPECT_NE(Pane().find("Error 53  in line 8 ."), std::string::npos) << Pane();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "spec"));
}

}  // namespace
