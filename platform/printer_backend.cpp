#include "platform/printer_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/file_calls.h"
#include "platform/printer_map.h"
#include "platform/spooler_printer.h"
#include "platform/system_error.h"

namespace zel::platform {
namespace {

[[noreturn]] void NotReady(const std::string& detail) {
  throw SystemError(kDeviceTimeout, detail);
}

std::string ErrnoText(int err) {
  return std::strerror(err);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() { Reset(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// A print file, appended to in one piece when the print ends, so a print that is given up or
// restarted leaves nothing half written. An existing file is opened when the print starts, so
// an unwritable one is reported at once, and a print the disk cannot take whole is undone: the
// file is cut back to its length before the print. A missing file is only probed at the start
// (created and removed again) and written at the end through a temporary file renamed into
// place, so a failure or a crash at any point leaves no file, not an empty one. Every write,
// sync and rename passes the drives' fault point.
class FilePrinter : public PrinterDevice {
 public:
  FilePrinter(const Drives& drives, std::filesystem::path path, int fd, off_t lengthBefore)
      : drives_(drives), path_(std::move(path)), fd_(fd), lengthBefore_(lengthBefore) {}
  void Write(const std::string& bytes) override { pending_ += bytes; }
  void Close() override {
    if (closed_) return;
    closed_ = true;
    try {
      if (fd_.get() >= 0) {
        WriteAt(drives_, fd_.get(), -1, pending_, path_.string());
        SyncDescriptor(drives_, fd_.get(), path_.string());
      } else {
        ReplaceFile(drives_, path_, pending_, S_IRUSR | S_IWUSR, path_.string());
      }
    } catch (const SystemError& failure) {
      // Cutting a file back never needs space, so this succeeds on a full disk too.
      if (fd_.get() >= 0) static_cast<void>(::ftruncate(fd_.get(), lengthBefore_));
      fd_.Reset();
      NotReady("print file " + path_.string() + ": " + failure.what());
    }
    pending_.clear();
    fd_.Reset();
  }

 private:
  const Drives& drives_;
  std::filesystem::path path_;
  FileDescriptor fd_;  // -1 for a file the print creates
  off_t lengthBefore_;
  std::string pending_;
  bool closed_ = false;
};

}  // namespace

bool IsSpoolerDeviceName(const std::string& name) {
  return SpoolerDeviceOf(name).has_value();
}

std::unique_ptr<PrinterDevice> SystemPrinterPort::Open(const Drives& drives,
                                                       const std::string& name) {
  if (const std::optional<std::string> device = SpoolerDeviceOf(name)) {
    const auto routes = ReadPrinterMap(drives.WorkingDirectory());
    const auto route = routes.find(*device);
    return OpenSpoolerPrinter(spooler_, route != routes.end() ? route->second : PrinterRoute{},
                              notes_);
  }
  if (name.empty()) NotReady("no printer device named");
  std::filesystem::path path;
  try {
    path = drives.Resolve(name);
  } catch (const SystemError& failure) {
    NotReady("print file " + name + ": " + failure.what());
  }
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(path.c_str(), kFlags);
  if (fd < 0 && errno == ENOENT) {
    // A new file: its folder must take it now, though it is written when the print ends.
    fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    if (fd < 0) NotReady("print file " + path.string() + ": " + ErrnoText(errno));
    ::unlink(path.c_str());
    ::close(fd);
    return std::make_unique<FilePrinter>(drives, path, -1, 0);
  }
  if (fd < 0) NotReady("print file " + path.string() + ": " + ErrnoText(errno));
  FileDescriptor guard(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    NotReady("print file " + path.string() + " is not a plain file");
  }
  // Plain files never block; the flag only kept a FIFO from stalling the open.
  ::fcntl(fd, F_SETFL, O_APPEND);
  return std::make_unique<FilePrinter>(drives, path, guard.Release(), info.st_size);
}

std::vector<std::string> SystemPrinterPort::SpoolerMessages() const {
  std::vector<std::string> messages;
  for (const std::string& note : *notes_) {
    if (std::find(messages.begin(), messages.end(), note) == messages.end()) {
      messages.push_back(note);
    }
  }
  return messages;
}

}  // namespace zel::platform
