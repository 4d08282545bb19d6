/*
 * Converts between seam event lines and SeamLine values, and provides the Unix socket calls that
 * carry them. Received bytes go through SeamLineBuffer, which cuts them into lines, and then
 * ParseSeamLine; outgoing events are built by the event functions, formatted and passed to
 * WriteSeam. An unset optional means that the line does not mention that signal, so a receiver can
 * leave it as it was.
 */
#include "platform/serial/seam.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace zel::platform::serial {

namespace {

constexpr size_t kMaxLine = 256;

// The member pointer lets parsing and formatting share one table; its order is the order of the
// formatted words.
struct Name {
  const char* text;
  std::optional<bool> SeamLine::*field;
};
constexpr Name kNames[] = {{"DCD", &SeamLine::dcd},  {"DSR", &SeamLine::dsr},
                           {"CTS", &SeamLine::cts},  {"RI", &SeamLine::ri},
                           {"DTR", &SeamLine::dtr},  {"RTS", &SeamLine::rts},
                           {"BREAK", &SeamLine::brk}};

bool SocketAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  // The path and its terminating NUL must both fit into sun_path, so a length equal to the array
  // size is already too long.
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

SeamLine OutputLinesEvent(bool dtr, bool rts) {
  SeamLine line;
  line.dtr = dtr;
  line.rts = rts;
  return line;
}

SeamLine BreakEvent(bool on) {
  SeamLine line;
  line.brk = on;
  return line;
}

SeamLine InputLinesEvent(bool dcd, bool dsr, bool cts, bool ri) {
  SeamLine line;
  line.dcd = dcd;
  line.dsr = dsr;
  line.cts = cts;
  line.ri = ri;
  return line;
}

std::optional<SeamLine> ParseSeamLine(std::string_view line) {
  SeamLine out;
  bool any = false;
  size_t pos = 0;
  while (pos < line.size()) {
    if (line[pos] == ' ' || line[pos] == '\r') {
      ++pos;
      continue;
    }
    size_t end = line.find(' ', pos);
    if (end == std::string_view::npos) end = line.size();
    std::string_view word = line.substr(pos, end - pos);
    if (!word.empty() && word.back() == '\r') word.remove_suffix(1);
    pos = end;
    const size_t equals = word.find('=');
    // Exactly one character may follow the equals sign: "CTS=1" has it at 3 and length 5, while
    // "CTS=10" has length 6 and is refused.
    if (equals == std::string_view::npos || equals + 2 != word.size() ||
        (word[equals + 1] != '0' && word[equals + 1] != '1')) {
      return std::nullopt;
    }
    const std::string_view name = word.substr(0, equals);
    bool known = false;
    for (const Name& n : kNames) {
      if (name == n.text) {
        // A name given twice keeps its last value.
        out.*n.field = word[equals + 1] == '1';
        known = true;
      }
    }
    if (!known) return std::nullopt;
    any = true;
  }
  if (!any) return std::nullopt;
  return out;
}

std::string FormatSeamLine(const SeamLine& line) {
  std::string out;
  for (const Name& n : kNames) {
    const std::optional<bool>& value = line.*n.field;
    if (!value) continue;
    if (!out.empty()) out += ' ';
    out += n.text;
    out += *value ? "=1" : "=0";
  }
  return out + "\n";
}

// A line may arrive split over several calls; partial_ and skipping_ carry the unfinished part
// from one call to the next.
void SeamLineBuffer::Feed(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\n') {
      if (!skipping_) lines_.push_back(std::move(partial_));
      partial_.clear();
      skipping_ = false;
    } else if (!skipping_) {
      partial_ += c;
      // A line of 256 characters is kept; one more drops it, and input is then skipped up to the
      // next line feed.
      if (partial_.size() > kMaxLine) {
        partial_.clear();
        skipping_ = true;
      }
    }
  }
}

std::vector<std::string> SeamLineBuffer::TakeLines() {
  return std::exchange(lines_, {});
}

int ConnectSeam(const std::string& path) {
  sockaddr_un address;
  if (!SocketAddress(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // close may change errno, which callers use for their message.
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

int ListenSeam(const std::string& path) {
  sockaddr_un address;
  if (!SocketAddress(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  ::unlink(path.c_str());
  // bind fails when the path already exists, which is why it is unlinked first.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 4) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

bool WriteSeam(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that could end
    // the process.
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      // Waits up to one second each time the socket is full; a peer that does not drain it by then
      // counts as gone. Part of the bytes may have been sent by that time.
      if (::poll(&p, 1, 1000) <= 0) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace zel::platform::serial
