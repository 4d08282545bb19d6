/*
 * Writes all the bytes, going on after partial or interrupted writes and polling up to a second
 * when the descriptor is full; another failure ends the call.
 */
#include "platform/terminal/byte_sink.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace zel::platform::terminal {

void FdSink::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, 1000);
    } else {
      return;
    }
  }
}

}  // namespace zel::platform::terminal
