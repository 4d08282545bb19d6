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
#ifdef ZEL_SANITIZED_BUILD
    // The sanitizers handle the crash signals themselves: after the actions their handler
    // gets the signal, reports it and ends the process with a failure status.
    if (signalNumber == SIGSEGV || signalNumber == SIGFPE || signalNumber == SIGBUS) {
      EXPECT_TRUE(WIFEXITED(status) ? WEXITSTATUS(status) != 0 : WTERMSIG(status) == signalNumber)
          << status;
      continue;
    }
#endif
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signalNumber);
  }
}

// What the signal would have done without the actions still happens after them: a handler
// installed before (a sanitizer's, a fuzzer's) gets the signal; an ignored SIGINT ends the
// program all the same, since it cannot go on once its actions have run.
TEST(FatalExit, TheSignalsEarlierHandlerGetsItAfterTheActions) {
  struct Case {
    const char* mode;
    const char* output;
    bool signalled;
    int code;  // the exit status, or the signal
  };
  for (const Case& c : {Case{"handler", "action;earlier handler;", false, 42},
                        Case{"ignored", "action;", true, SIGINT}}) {
    SCOPED_TRACE(c.mode);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(FATAL_EXIT_PROBE, FATAL_EXIT_PROBE, c.mode, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string output;
    char bytes[64];
    for (ssize_t got; (got = read(fds[0], bytes, sizeof bytes)) > 0;) output.append(bytes, got);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(output, c.output);
    if (c.signalled) {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), c.code);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), c.code);
    }
  }
}

}  // namespace
}  // namespace zel::platform
