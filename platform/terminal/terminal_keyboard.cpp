#include "platform/terminal/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace zel::platform::terminal {

namespace {
// How often a waiting keyboard looks at the terminal's size.
constexpr int kResizeCheckMs = 200;
}  // namespace

TerminalKeyboard::TerminalKeyboard(int fd, KeyDecoder::Options options, ScreenRenderer& renderer,
                                   SizeSource size, ByteSink& bell)
    : fd_(fd),
      decoder_(options),
      renderer_(renderer),
      size_(std::move(size)),
      bell_(bell),
      lastSize_(size_()),
      lastByte_(std::chrono::steady_clock::now()) {}

void TerminalKeyboard::SetCapsLock(bool on) {
  capsLock_ = on;
  flags_ = static_cast<uint8_t>(on ? flags_ | kbflag::kCapsLock : flags_ & ~kbflag::kCapsLock);
}

bool TerminalKeyboard::SkipUnusable() {
  while (decoder_.HasEvent() && (decoder_.Front().invalid || decoder_.Front().capsLockOff ||
                                 renderer_.ShowsTooSmallNote())) {
    if (decoder_.Pop().capsLockOff) {
      SetCapsLock(false);
    } else {
      bell_.Send("\a");
    }
  }
  return decoder_.HasEvent();
}

int TerminalKeyboard::KeyTimeoutMs() const {
  if (!decoder_.Waiting()) return kResizeCheckMs;
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - lastByte_).count();
  const double left = decoder_.EscapeTimeout() - waited;
  return std::clamp(static_cast<int>(std::ceil(left * 1000)), 1, kResizeCheckMs);
}

bool TerminalKeyboard::WaitInput(int fd, double seconds, bool forKeys) {
  int timeout = kResizeCheckMs;
  if (seconds >= 0) {
    timeout = std::clamp(static_cast<int>(std::ceil(seconds * 1000)), 0, kResizeCheckMs);
  }
  if (!forKeys) {
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, fd >= 0 ? 1 : 0, timeout);
    return true;
  }
  ReadInput(std::min(timeout, KeyTimeoutMs()), fd);
  CheckResize();
  return true;
}

PcKey TerminalKeyboard::WaitKey() {
  while (!SkipUnusable()) {
    ReadInput(KeyTimeoutMs());
    CheckResize();
  }
  KeyEvent event = decoder_.Pop();
  PcKey key = event.key;
  // Typed with Shift, a capital comes small under Caps Lock; pasted text has no Shift key, its
  // small letters come as capitals as before.
  if (capsLock_ && !event.pasted) {
    key = WithCapsLock(key);
  } else if (capsLock_ && key.code >= 'a' && key.code <= 'z') {
    key.code = static_cast<uint8_t>(key.code - 'a' + 'A');
  }
  flags_ = static_cast<uint8_t>(event.flags | (capsLock_ ? kbflag::kCapsLock : 0));
  pasted_ = event.pasted;
  return key;
}

bool TerminalKeyboard::KeyAvailable() {
  ReadInput(0);
  CheckResize();
  return SkipUnusable();
}

void TerminalKeyboard::ReadInput(int timeoutMs, int extraFd) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {extraFd, POLLIN, 0}};
  const pollfd& p = fds[0];
  const int ready = ::poll(fds, extraFd >= 0 ? 2 : 1, timeoutMs);
  const auto now = std::chrono::steady_clock::now();
  if (ready > 0 && (p.revents & POLLIN)) {
    // One byte at a time: keys typed ahead stay in the terminal's queue, so a program
    // started from this one (the process is replaced) still receives them.
    char buffer[1];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
      lastByte_ = now;
      return;
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) throw TerminalHangup{};
    return;
  }
  if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) throw TerminalHangup{};
  decoder_.Idle(std::chrono::duration<double>(now - lastByte_).count());
}

void TerminalKeyboard::CheckResize() {
  const std::pair<int, int> size = size_();
  if (size == lastSize_) return;
  lastSize_ = size;
  renderer_.Repaint();
}

}  // namespace zel::platform::terminal
