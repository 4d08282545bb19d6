#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "platform/terminal/signal_guard.h"
#include "platform/terminal/terminal_profile.h"

namespace zel::platform::terminal {

namespace {
// Switched on at the start, off at the end.
constexpr char kModesOn[] =
    "\x1b[?2004h"  // bracketed paste
    "\x1b[>4;2m"   // xterm modifyOtherKeys: Ctrl+Esc and the like as CSI 27;5;27~
    "\x1b[>1u"     // kitty keyboard protocol, "disambiguate": Esc as CSI 27 u
    "\x1b[?7l";    // no automatic wrap: the last cell of the page never scrolls
constexpr char kModesOff[] =
    "\x1b[<u"
    "\x1b[>4m"
    "\x1b[?2004l"
    "\x1b[?7h"
    "\x1b[0m";
constexpr char kStateMark[4] = {'Z', 'T', 'S', '1'};

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// The status report asked at the end, and the terminal's answer. The terminal answers in
// order, after everything it sent before it switched the key reports off: what comes up to
// the answer is discarded, so neither replies nor late keys reach the shell.
constexpr char kStatusRequest[] = "\x1b[5n";
constexpr char kStatusAnswer[] = "\x1b[0n";
// Every terminal the programs accept answers at once; one that does not is given up on.
constexpr auto kAnswerWait = std::chrono::milliseconds(250);

void DrainInput(int fd) {
  const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
  char buffer[512];
  std::string tail;  // the last bytes read, for an answer split between reads
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0 || !(p.revents & POLLIN)) break;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    tail.append(buffer, static_cast<size_t>(n));
    if (tail.find(kStatusAnswer) != std::string::npos) break;
    if (tail.size() > sizeof kStatusAnswer) tail.erase(0, tail.size() - sizeof kStatusAnswer);
  }
  ::tcflush(fd, TCIFLUSH);
}
}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::Open(const std::string& inheritedState) {
  std::unique_ptr<TerminalSession> session(new TerminalSession());
  session->fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (session->fd_ < 0) throw std::runtime_error("This program needs a terminal.");
  DetectedProfile detected = DetectProfile(session->fd_);
  if (!detected.refusal.empty()) {
    ::close(session->fd_);
    throw TerminalRefused(detected.refusal);  // before anything is drawn
  }
  session->profile_ = detected.screen;
  session->startSequence_ = detected.enterAlternateScreen + kModesOn;
  // Without an alternate screen the programs draw over the shell's: the end clears it and
  // puts the cursor at the top, so the prompt does not appear inside the frame.
  const std::string leave = !detected.leaveAlternateScreen.empty()
                                ? detected.leaveAlternateScreen
                                : "\x1b[0m" + session->profile_.clearScreen + "\x1b[H";
  session->restoreSequence_ = std::string(kModesOff) + session->profile_.showCursor + leave;

  const bool inherited = inheritedState.size() == sizeof kStateMark + sizeof(termios) + 1 &&
                         std::memcmp(inheritedState.data(), kStateMark, sizeof kStateMark) == 0;
  if (inherited) {
    // The previous program set the terminal up; keep its saved settings for the end.
    std::memcpy(&session->original_, inheritedState.data() + sizeof kStateMark, sizeof(termios));
    session->screenInherited_ = inheritedState.back() == 1;
  } else if (::tcgetattr(session->fd_, &session->original_) != 0) {
    ::close(session->fd_);
    throw std::runtime_error("This program needs a terminal.");
  }
  session->EnterRawMode();
  session->QuerySize();
  if (!inherited) WriteAll(session->fd_, session->startSequence_);
  ArmTerminalGuard(session->fd_, session->original_, session->restoreSequence_);
  return session;
}

TerminalSession::~TerminalSession() {
  Restore();
  if (fd_ >= 0) ::close(fd_);
}

void TerminalSession::EnterRawMode() {
  termios raw = original_;
  raw.c_iflag &=
      ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(fd_, TCSANOW, &raw);
}

std::pair<int, int> TerminalSession::QuerySize() {
  winsize size{};
  if (::ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    size_ = {kScreenColumns, kScreenRows};  // unknown: assume the page fits
  } else {
    size_ = {size.ws_col, size.ws_row};
  }
  return size_;
}

std::string TerminalSession::StateForHandover(bool screenInSync) const {
  std::string state(kStateMark, sizeof kStateMark);
  state.append(reinterpret_cast<const char*>(&original_), sizeof(termios));
  state += static_cast<char>(screenInSync ? 1 : 0);
  // From here the next program owns the terminal; a failed execv calls Resume().
  DisarmTerminalGuard();
  return state;
}

void TerminalSession::Resume() {
  ArmTerminalGuard(fd_, original_, restoreSequence_);
}

void TerminalSession::Restore() {
  if (restored_ || fd_ < 0) return;
  restored_ = true;
  DisarmTerminalGuard();
  WriteAll(fd_, restoreSequence_ + kStatusRequest);
  DrainInput(fd_);
  ::tcsetattr(fd_, TCSAFLUSH, &original_);
}

}  // namespace zel::platform::terminal
