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
                                   SizeSource size, ByteSink& bell, ResizeSignal* resize)
    : fd_(fd),
      decoder_(options),
      renderer_(renderer),
      size_(std::move(size)),
      bell_(bell),
      resize_(resize != nullptr && resize->fd() >= 0 ? resize : nullptr),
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
  const int idle = resize_ ? -1 : kResizeCheckMs;
  if (!decoder_.Waiting()) return idle;
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - lastByte_).count();
  const double left = decoder_.CurrentTimeout() - waited;
  const int ms = std::max(1, static_cast<int>(std::min(std::ceil(left * 1000), 1e9)));
  return idle < 0 ? ms : std::min(ms, idle);
}

int TerminalKeyboard::WaitTimeoutMs(double seconds) const {
  const int idle = resize_ ? -1 : kResizeCheckMs;
  if (!(seconds >= 0)) return idle;
  // Rounded up, so that the deadline has passed when the wait ends.
  const int ms = static_cast<int>(std::min(std::ceil(seconds * 1000), 1e9));
  return idle < 0 ? ms : std::min(ms, idle);
}

namespace {
// The shorter of two poll time-outs, negative meaning none.
int Sooner(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}
}  // namespace

bool TerminalKeyboard::WaitInput(int fd, double seconds, bool forKeys) {
  const int timeout = WaitTimeoutMs(seconds);
  if (!forKeys) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {resize_ ? resize_->fd() : -1, POLLIN, 0}};
    // A negative descriptor is skipped by poll.
    if (fds[0].fd >= 0 || fds[1].fd >= 0 || timeout >= 0) ::poll(fds, 2, timeout);
    if (fds[1].revents & POLLIN) Resized();
    return true;
  }
  ReadInput(Sooner(timeout, KeyTimeoutMs()), fd);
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
  pollfd fds[3] = {
      {fd_, POLLIN, 0}, {resize_ ? resize_->fd() : -1, POLLIN, 0}, {extraFd, POLLIN, 0}};
  const pollfd& p = fds[0];
  const int ready = ::poll(fds, extraFd >= 0 ? 3 : 2, timeoutMs);
  const auto now = std::chrono::steady_clock::now();
  if (ready > 0 && (fds[1].revents & POLLIN)) Resized();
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
  if (!resize_) Resized();
}

void TerminalKeyboard::Resized() {
  if (resize_) resize_->Drain();
  const std::pair<int, int> size = size_();
  if (size == lastSize_) return;
  lastSize_ = size;
  renderer_.Repaint();
}

}  // namespace zel::platform::terminal
