// The fatal-exit actions: data before the terminal, the latest first within a stage, each once,
// and an ending signal runs them before the process dies of it.
#include "platform/fatal_exit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace zel::platform {
namespace {

std::string order;
void Note(void* letter) {
  order += *static_cast<const char*>(letter);
}

TEST(FatalExit, DataFirstThenTheTerminalLatestFirstEachOnce) {
  static const char kTerminal = 'T', kFirst = '1', kSecond = '2', kGone = 'x';
  order.clear();
  const int terminal =
      RegisterFatalExitAction(FatalExitStage::kTerminal, Note, const_cast<char*>(&kTerminal));
  const int first =
      RegisterFatalExitAction(FatalExitStage::kData, Note, const_cast<char*>(&kFirst));
  const int gone = RegisterFatalExitAction(FatalExitStage::kData, Note, const_cast<char*>(&kGone));
  const int second =
      RegisterFatalExitAction(FatalExitStage::kData, Note, const_cast<char*>(&kSecond));
  UnregisterFatalExitAction(gone);
  RunFatalExitActions();
  RunFatalExitActions();
  EXPECT_EQ(order, "21T");
  for (int handle : {terminal, first, second}) UnregisterFatalExitAction(handle);
}

// Each signal in a child: the action writes to a pipe, then the child dies of the signal.
TEST(FatalExit, AnEndingSignalRunsTheActionsAndStillEndsTheProcess) {
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGSEGV, SIGABRT, SIGFPE}) {
    SCOPED_TRACE(signalNumber);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      static int out;
      out = fds[1];
      RegisterFatalExitAction(
          FatalExitStage::kData, [](void*) { (void)!write(out, "ran", 3); }, nullptr);
      raise(signalNumber);
      _exit(0);  // not reached
    }
    close(fds[1]);
    char bytes[8] = {};
    const ssize_t got = read(fds[0], bytes, sizeof bytes);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(std::string(bytes, got > 0 ? got : 0), "ran");
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signalNumber);
  }
}

}  // namespace
}  // namespace zel::platform
