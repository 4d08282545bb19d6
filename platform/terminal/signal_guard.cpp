#include "platform/terminal/signal_guard.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "platform/fatal_exit.h"

namespace zel::platform::terminal {

namespace {

struct GuardState {
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  termios original{};
  char sequence[512];
  size_t length = 0;
  int handle = 0;
};
GuardState guard;  // process-wide: see the header

// Only async-signal-safe calls here.
void RestoreFromGuard() {
  if (!guard.armed) return;
  guard.armed = 0;
  size_t done = 0;
  while (done < guard.length) {
    ssize_t n = ::write(guard.fd, guard.sequence + done, guard.length - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::tcsetattr(guard.fd, TCSAFLUSH, &guard.original);
}

void RestoreAction(void*) {
  RestoreFromGuard();
}

}  // namespace

void ArmTerminalGuard(int fd, const termios& original, const std::string& restoreSequence) {
  guard.armed = 0;
  guard.fd = fd;
  guard.original = original;
  guard.length = std::min(restoreSequence.size(), sizeof guard.sequence);
  std::memcpy(guard.sequence, restoreSequence.data(), guard.length);
  // Registered anew on every arming: an earlier run of the fatal-exit actions (a test's) has
  // marked the old registration as done.
  UnregisterFatalExitAction(guard.handle);
  guard.handle = RegisterFatalExitAction(FatalExitStage::kTerminal, RestoreAction, nullptr,
                                         /*alsoAtExit=*/true);
  guard.armed = 1;
}

void DisarmTerminalGuard() {
  guard.armed = 0;
  UnregisterFatalExitAction(guard.handle);
  guard.handle = 0;
}

}  // namespace zel::platform::terminal
