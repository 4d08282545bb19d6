/*
 * Drives a Linux terminal device, with its modem lines taken from the driver or from a seam
 * socket. Open locks the device, saves its settings and lines in a TtyGuard and arms that guard;
 * from then on Restore, the destructor or a fatal exit puts everything back, whichever comes
 * first. To hand the port to another program, PrepareHandover serializes the state and Adopt
 * rebuilds the device from it, keeping the saved originals. When a seam path is set, line changes
 * go to the socket and input lines come from it, not from the driver.
 */
#include "platform/serial/tty_device.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/serial.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/fatal_exit.h"
#include "platform/serial/fields.h"
#include "platform/serial/port_lock.h"

namespace zel::platform::serial {

// What a fatal end needs to put the device back; read inside a signal handler.
struct TtyGuard {
  // Set last by Arm and cleared first by RestoreGuard, so the other fields count only while it is
  // 1.
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  termios original{};
  int originalLines = 0;
  bool hasLines = false;
  // A plain array, because the signal handler should not depend on a std::string; Arm fills it
  // from lockPathText.
  char lockPath[PATH_MAX] = {};
  std::string lockPathText;
  int handle = 0;
};

namespace {

// Async-signal-safe: tcsetattr, ioctl, unlink, close.
void RestoreGuard(TtyGuard& guard) {
  if (!guard.armed) return;
  // Cleared before the work starts, so a second call, even from a signal arriving halfway, does
  // not restore or close again.
  guard.armed = 0;
  ::tcsetattr(guard.fd, TCSANOW, &guard.original);
  if (guard.hasLines) ::ioctl(guard.fd, TIOCMSET, &guard.originalLines);
  ::ioctl(guard.fd, TIOCNXCL);
  // An empty path means that no lock file was taken, as when the lock directory is not writable.
  if (guard.lockPath[0] != '\0') ::unlink(guard.lockPath);
  ::close(guard.fd);
}

void RestoreAction(void* context) {
  RestoreGuard(*static_cast<TtyGuard*>(context));
}

// Sorts errno into the causes a caller can tell apart; a code without a case of its own keeps the
// system's text.
[[noreturn]] void OpenFailed(int err, const std::string& port, const std::string& device) {
  using Cause = SerialOpenError::Cause;
  switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      throw SerialOpenError(Cause::kMissing, port + " " + device + " does not exist");
    case EACCES:
    case EPERM:
      throw SerialOpenError(Cause::kAccessRefused, port + " access to " + device + " is refused");
    case EBUSY:
      throw SerialOpenError(Cause::kInUse, port + " " + device + " is in use");
    default:
      throw SerialOpenError(Cause::kFailed, port + " " + device + ": " + std::strerror(err));
  }
}

std::string Bytes(const void* data, size_t size) {
  return std::string(static_cast<const char*>(data), size);
}

}  // namespace

std::unique_ptr<TtyDevice> TtyDevice::Open(const std::string& port, const PortMapping& mapping,
                                           const std::filesystem::path& lockDirectory) {
  using Cause = SerialOpenError::Cause;
  if (mapping.device.empty()) throw SerialOpenError(Cause::kMissing, port + " names no device");
  std::unique_ptr<TtyDevice> device(new TtyDevice);
  device->port_ = port;
  std::error_code error;
  // Symlinks are resolved so that two names for one device lead to the same lock file. This also
  // fails early for a path that does not exist.
  device->device_ = std::filesystem::canonical(mapping.device, error);
  if (error) OpenFailed(error.value(), port, mapping.device.string());
  device->seamPath_ = mapping.seam;
  const std::string path = device->device_.string();

  // O_NOCTTY keeps the terminal from becoming the controlling one, and O_NONBLOCK keeps open from
  // waiting for carrier.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) OpenFailed(errno, port, path);
  device->fd_ = fd;  // closed by the destructor from here on
  if (!::isatty(fd)) {
    throw SerialOpenError(Cause::kNotTerminal, port + " " + path + " is not a terminal device");
  }
  device->guard_ = std::make_unique<TtyGuard>();
  // Taken before any setting is read or changed, so a port held by another process is left as it
  // was.
  device->guard_->lockPathText = AcquireUucpLock(lockDirectory, port, device->device_);
  try {
    // The kernel lock also stops programs that use flock but no lock files; LOCK_NB refuses at
    // once instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      throw SerialOpenError(Cause::kInUse, port + " " + path + " is in use by another program");
    }
    ::ioctl(fd, TIOCEXCL);
    if (::tcgetattr(fd, &device->guard_->original) != 0) {
      throw SerialOpenError(Cause::kNotTerminal, port + " " + path + " is not a terminal device");
    }
  } catch (...) {
    // The guard is not armed yet, so the destructor would leave the lock file behind; it is
    // removed here.
    if (!device->guard_->lockPathText.empty()) ::unlink(device->guard_->lockPathText.c_str());
    throw;
  }
  // One call both tests for modem lines and saves their state for the restore.
  device->hasModemLines_ = ::ioctl(fd, TIOCMGET, &device->guard_->originalLines) == 0;
  device->guard_->hasLines = device->hasModemLines_;
  device->Arm();
  // Comes after Arm, so if the seam cannot be reached the destructor undoes all the earlier steps.
  if (!device->seamPath_.empty()) device->ConnectToSeam();
  return device;
}

void TtyDevice::Arm() {
  TtyGuard& g = *guard_;
  g.fd = fd_;
  std::memset(g.lockPath, 0, sizeof g.lockPath);
  // Copying at most one byte less than the array keeps the terminating NUL from the memset.
  std::memcpy(g.lockPath, g.lockPathText.data(),
              std::min(g.lockPathText.size(), sizeof g.lockPath - 1));
  g.handle = RegisterFatalExitAction(FatalExitStage::kData, RestoreAction, &g, /*alsoAtExit=*/true);
  // Until this assignment a fatal exit finds the guard disarmed and does nothing with it.
  g.armed = 1;
}

void TtyDevice::ConnectToSeam() {
  seamFd_ = ConnectSeam(seamPath_.string());
  if (seamFd_ < 0) {
    throw SerialOpenError(
        SerialOpenError::Cause::kMissing,
        port_ + " modem lines " + seamPath_.string() + ": " + std::strerror(errno));
  }
}

const std::string& TtyDevice::lockPath() const {
  return guard_->lockPathText;
}

// Adopt reads these nine fields by position, so both must change together. The settings and lines
// travel as raw bytes, which requires the same structure layout on both sides.
std::string TtyDevice::State() const {
  return JoinFields({port_, device_.string(), seamPath_.string(), guard_->lockPathText,
                     Bytes(&guard_->original, sizeof guard_->original),
                     Bytes(&guard_->originalLines, sizeof guard_->originalLines),
                     hasModemLines_ ? "1" : "0", dtr_ ? "1" : "0", rts_ ? "1" : "0"});
}

// Releases nothing: the descriptor stays open and the guard armed, and this object still owns
// both.
std::optional<PortHandover> TtyDevice::PrepareHandover(const LineParameters&) {
  if (fd_ < 0) return std::nullopt;
  return PortHandover{fd_, State()};
}

std::unique_ptr<TtyDevice> TtyDevice::Adopt(int fd, const std::string& state) {
  using Cause = SerialOpenError::Cause;
  const auto fields = SplitFields(state);
  // The sizes are checked because fields 4 and 5 are later copied byte for byte into a termios and
  // an int.
  if (!fields || fields->size() != 9 || (*fields)[4].size() != sizeof(termios) ||
      (*fields)[5].size() != sizeof(int)) {
    throw SerialOpenError(Cause::kFailed, "the handed-over serial port is damaged");
  }
  const auto& f = *fields;
  struct stat byFd {
  }, byPath{};
  // Comparing device numbers shows that the descriptor and the recorded path mean the same device,
  // not merely that both exist.
  if (!::isatty(fd) || ::fstat(fd, &byFd) != 0 || ::stat(f[1].c_str(), &byPath) != 0 ||
      byFd.st_rdev != byPath.st_rdev) {
    throw SerialOpenError(Cause::kFailed, "the handed-over serial port is not " + f[1]);
  }
  std::unique_ptr<TtyDevice> device(new TtyDevice);
  // A descriptor of our own with close-on-exec; the inherited one goes.
  device->fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (device->fd_ < 0) throw SerialOpenError(Cause::kFailed, "cannot take over " + f[1]);
  ::close(fd);
  ::fcntl(device->fd_, F_SETFL, ::fcntl(device->fd_, F_GETFL) | O_NONBLOCK);
  device->port_ = f[0];
  device->device_ = f[1];
  device->seamPath_ = f[2];
  device->guard_ = std::make_unique<TtyGuard>();
  device->guard_->lockPathText = f[3];
  // Taken from the state and not from the device, which by now may carry the previous program's
  // settings; reading those would lose the originals.
  std::memcpy(&device->guard_->original, f[4].data(), sizeof(termios));
  std::memcpy(&device->guard_->originalLines, f[5].data(), sizeof(int));
  device->hasModemLines_ = f[6] == "1";
  device->guard_->hasLines = device->hasModemLines_;
  device->dtr_ = f[7] == "1";
  device->rts_ = f[8] == "1";
  device->Arm();
  if (!device->seamPath_.empty()) {
    device->seamFd_ = ConnectSeam(device->seamPath_.string());  // offline when it is gone
    // Tells the modem side the current DTR and RTS over the new connection, which has carried
    // nothing yet.
    if (device->seamFd_ >= 0) device->SendSeam(OutputLinesEvent(device->dtr_, device->rts_));
  }
  return device;
}

TtyDevice::~TtyDevice() {
  Restore();
  // Reached with an open descriptor when Open or Adopt failed before arming; after a full restore
  // fd_ is -1.
  if (fd_ >= 0) ::close(fd_);
}

void TtyDevice::Restore() {
  if (seamFd_ >= 0) {
    ::close(seamFd_);
    seamFd_ = -1;
  }
  // Without a guard the device was never set up far enough to have anything to put back.
  if (!guard_) return;
  if (guard_->armed) {
    // Unregistered first, because the registered action holds a pointer to the guard, which is
    // destroyed with this object.
    UnregisterFatalExitAction(guard_->handle);
    RestoreGuard(*guard_);  // closes the descriptor
    fd_ = -1;
  }
}

termios TtyDevice::GetAttributes() {
  termios settings{};
  if (::tcgetattr(fd_, &settings) != 0) ThrowFromErrno(errno, port_ + " " + device_.string());
  return settings;
}

void TtyDevice::SetAttributes(const termios& settings) {
  if (::tcsetattr(fd_, TCSANOW, &settings) != 0) {
    ThrowFromErrno(errno, port_ + " " + device_.string());
  }
}

// Drains the socket without blocking, then applies the complete lines. An unfinished line stays in
// seamBuffer_ for the next call.
void TtyDevice::ReadSeam() {
  if (seamFd_ < 0) return;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::recv(seamFd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      seamBuffer_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    // The modem side is gone: its lines with it.
    ::close(seamFd_);
    seamFd_ = -1;
    seamLines_ = ModemLines{};
    break;
  }
  for (const std::string& text : seamBuffer_.TakeLines()) {
    const std::optional<SeamLine> line = ParseSeamLine(text);
    if (!line) continue;
    // A signal the event does not mention keeps its earlier value, so "CTS=0" leaves DCD alone.
    if (line->dcd) seamLines_.dcd = *line->dcd;
    if (line->dsr) seamLines_.dsr = *line->dsr;
    if (line->cts) seamLines_.cts = *line->cts;
    if (line->ri) seamLines_.ri = *line->ri;
  }
}

// A failed write closes the connection and resets the input lines, as a hang-up seen by ReadSeam
// does. Without a connection the event is dropped.
void TtyDevice::SendSeam(const SeamLine& line) {
  if (seamFd_ >= 0 && !WriteSeam(seamFd_, FormatSeamLine(line))) {
    ::close(seamFd_);
    seamFd_ = -1;
    seamLines_ = ModemLines{};
  }
}

std::optional<ModemLines> TtyDevice::InputLines() {
  // Tests the path and not the descriptor, so a port whose seam has gone reports reset lines
  // instead of falling back to the driver.
  if (!seamPath_.empty()) {
    ReadSeam();
    return seamLines_;
  }
  if (!hasModemLines_) return std::nullopt;
  int bits = 0;
  if (::ioctl(fd_, TIOCMGET, &bits) != 0) return std::nullopt;
  return ModemLines{(bits & TIOCM_CAR) != 0, (bits & TIOCM_DSR) != 0, (bits & TIOCM_CTS) != 0,
                    (bits & TIOCM_RNG) != 0};
}

void TtyDevice::SetOutputLines(bool dtr, bool rts) {
  // Remembered even when there are no lines to drive, because a handover passes them on.
  dtr_ = dtr;
  rts_ = rts;
  if (!seamPath_.empty()) {
    SendSeam(OutputLinesEvent(dtr, rts));
    return;
  }
  if (!hasModemLines_) return;
  // Separate set and clear masks leave the other modem bits alone: dtr true with rts false sets
  // TIOCM_DTR and clears TIOCM_RTS.
  int set = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
  int clear = (dtr ? 0 : TIOCM_DTR) | (rts ? 0 : TIOCM_RTS);
  if (set) ::ioctl(fd_, TIOCMBIS, &set);
  if (clear) ::ioctl(fd_, TIOCMBIC, &clear);
}

void TtyDevice::SetBreak(bool on) {
  ::ioctl(fd_, on ? TIOCSBRK : TIOCCBRK);
  // Unlike DTR and RTS, a break goes to the terminal as well as to the seam.
  if (!seamPath_.empty()) SendSeam(BreakEvent(on));
}

DeviceRead TtyDevice::Read(char* into, size_t max) {
  for (;;) {
    const ssize_t n = ::read(fd_, into, max);
    if (n > 0) return DeviceRead{static_cast<size_t>(n), false};
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return DeviceRead{};
    // Zero bytes can mean a hang-up or merely nothing to read, so a poll without waiting looks for
    // POLLHUP to decide.
    if (n == 0) {
      pollfd p{fd_, POLLIN, 0};
      const bool hungUp = ::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
      return DeviceRead{0, hungUp};
    }
    return DeviceRead{0, true};  // EIO, ENXIO, ENODEV: the device is gone
  }
}

size_t TtyDevice::Pending() {
  int count = 0;
  // A failed query counts as nothing pending.
  return ::ioctl(fd_, FIONREAD, &count) == 0 && count > 0 ? static_cast<size_t>(count) : 0;
}

std::optional<size_t> TtyDevice::Write(const char* data, size_t count) {
  for (;;) {
    const ssize_t n = ::write(fd_, data, count);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno == EINTR) continue;
    // Zero means the output queue is full and the caller may try again later; an empty result
    // means the device is gone.
    if (errno == EAGAIN) return 0;
    return std::nullopt;
  }
}

void TtyDevice::DiscardInput() {
  ::tcflush(fd_, TCIFLUSH);
}

uint64_t TtyDevice::Overruns() {
  if (!countsOverruns_) return 0;
  serial_icounter_struct counts{};
  if (::ioctl(fd_, TIOCGICOUNT, &counts) != 0) {
    // Remembered so that later calls skip an ioctl that would fail again.
    countsOverruns_ = false;  // not a UART (a pseudo-terminal): it never loses bytes
    return 0;
  }
  // Adds bytes lost in the hardware to those lost in the driver's buffer. The counters accumulate,
  // so new losses show as the difference between two calls.
  return static_cast<uint64_t>(counts.overrun) + static_cast<uint64_t>(counts.buf_overrun);
}

void TtyDevice::Wait(bool forRead, bool forWrite, double seconds) {
  pollfd p[2];
  nfds_t n = 0;
  // Even with neither direction requested, poll still reports a hang-up or an error on the device.
  p[n++] = pollfd{fd_, static_cast<short>((forRead ? POLLIN : 0) | (forWrite ? POLLOUT : 0)), 0};
  if (seamFd_ >= 0) p[n++] = pollfd{seamFd_, POLLIN, 0};
  // Rounding up makes 0.0004 seconds one millisecond; rounding down to 0 would let a caller spin.
  // The cap of 3600 seconds keeps the result within an int.
  const int ms = seconds <= 0 ? 0 : static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000));
  ::poll(p, n, ms);
  // Consumes the events now, so that the same bytes do not end the next Wait at once.
  if (seamFd_ >= 0 && n == 2 && p[1].revents) ReadSeam();
}

double TtyDevice::Now() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // Whole seconds plus the nanosecond part: 5 s and 250000000 ns give 5.25.
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

}  // namespace zel::platform::serial
