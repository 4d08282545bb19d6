/*
 * Names, reads and takes UUCP lock files. Taking one writes this process's pid to a side file and
 * hard-links that to the lock name, so the lock appears complete or not at all. If the name
 * already exists, the pid read from it decides between refusing the port and removing the file for
 * another try.
 */
#include "platform/serial/port_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "platform/serial_port.h"

namespace zel::platform::serial {

std::string UucpLockName(const std::filesystem::path& device) {
  std::string name = device.string();
  constexpr std::string_view kDev = "/dev/";
  if (name.compare(0, kDev.size(), kDev) == 0) {
    name.erase(0, kDev.size());
  } else {
    name = device.filename().string();
  }
  // A slash would make the name a path: /dev/pts/7 becomes LCK..pts_7.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return "LCK.." + name;
}

int UucpLockOwner(const std::string& lockPath) {
  const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[32] = {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return 0;
  int pid = 0;
  // Text without a positive number gives 0, which AcquireUucpLock treats as a stale lock.
  return std::sscanf(text, "%d", &pid) == 1 && pid > 0 ? pid : 0;
}

std::string AcquireUucpLock(const std::filesystem::path& lockDirectory, const std::string& port,
                            const std::filesystem::path& device) {
  const std::string lockPath = (lockDirectory / UucpLockName(device)).string();
  const std::string aside = (lockDirectory / ("LTMP." + std::to_string(::getpid()))).string();
  char content[16];
  std::snprintf(content, sizeof content, "%10d\n", static_cast<int>(::getpid()));
  // Another process can link its own lock after a stale one is removed, so the attempts are
  // bounded.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {};  // not writable here: flock and TIOCEXCL still hold the port
    // Eleven bytes are the ten-column pid and its line feed.
    const bool written = ::write(fd, content, 11) == 11;
    ::close(fd);
    if (!written) {
      ::unlink(aside.c_str());
      return {};
    }
    const int linked = ::link(aside.c_str(), lockPath.c_str());
    // Saved before unlink can overwrite it.
    const int err = errno;
    ::unlink(aside.c_str());
    if (linked == 0) return lockPath;
    if (err != EEXIST) return {};
    // Signal 0 only tests whether the process exists; EPERM means that it does, under another
    // user.
    const int owner = UucpLockOwner(lockPath);
    // Our own pid: an earlier program of this process (they replace one another) left it.
    if (owner > 0 && owner != ::getpid() && (::kill(owner, 0) == 0 || errno == EPERM)) {
      throw SerialOpenError(
          SerialOpenError::Cause::kInUse,
          port + " " + device.string() + " is in use by process " + std::to_string(owner));
    }
    ::unlink(lockPath.c_str());  // stale: its owner is gone
  }
  throw SerialOpenError(SerialOpenError::Cause::kInUse,
                        port + " " + device.string() + ": its lock file cannot be taken");
}

}  // namespace zel::platform::serial
