#include "platform/terminal/signal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace zel::platform::terminal {

namespace {

struct GuardState {
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  termios original{};
  char sequence[512];
  size_t length = 0;
  bool installed = false;
};
GuardState guard;  // process-wide: see the header

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                 SIGBUS, SIGFPE,  SIGILL, SIGABRT};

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

void OnFatalSignal(int signal) {
  RestoreFromGuard();
  // The handler was installed with SA_RESETHAND: raising again ends the process as the
  // signal would have.
  ::raise(signal);
}

void RestoreAtExit() {
  RestoreFromGuard();
}

}  // namespace

void ArmTerminalGuard(int fd, const termios& original, const std::string& restoreSequence) {
  guard.armed = 0;
  guard.fd = fd;
  guard.original = original;
  guard.length = std::min(restoreSequence.size(), sizeof guard.sequence);
  std::memcpy(guard.sequence, restoreSequence.data(), guard.length);
  if (!guard.installed) {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
    std::atexit(RestoreAtExit);
    guard.installed = true;
  }
  guard.armed = 1;
}

void DisarmTerminalGuard() {
  guard.armed = 0;
}

}  // namespace zel::platform::terminal
