#include "platform/terminal/resize_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace zel::platform::terminal {

namespace {

volatile sig_atomic_t resizeWriteFd = -1;  // process-wide: see the header
struct sigaction previousAction {};

void OnResize(int) {
  const int saved = errno;
  const int fd = resizeWriteFd;
  if (fd >= 0 && ::write(fd, "w", 1) < 0) {
    // A full pipe already says that a resize came.
  }
  errno = saved;
}

}  // namespace

ResizeSignal::ResizeSignal() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  read_ = ends[0];
  write_ = ends[1];
  resizeWriteFd = write_;
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // reads and writes elsewhere carry on; the wait sees the pipe
  ::sigaction(SIGWINCH, &action, &previousAction);
}

ResizeSignal::~ResizeSignal() {
  if (read_ < 0) return;
  ::sigaction(SIGWINCH, &previousAction, nullptr);
  resizeWriteFd = -1;
  ::close(read_);
  ::close(write_);
}

bool ResizeSignal::Drain() {
  if (read_ < 0) return false;
  bool resized = false;
  char buffer[64];
  for (;;) {
    const ssize_t n = ::read(read_, buffer, sizeof buffer);
    if (n > 0) {
      resized = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return resized;
  }
}

}  // namespace zel::platform::terminal
