#include "platform/printer_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// Writes all bytes to `fd`; false when the descriptor refuses them.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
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

// A print file: opened (created owner-only) when the print starts, so an unwritable file is
// reported at once; the print is appended in one piece when it ends, so a print that is given
// up or restarted leaves nothing half written. A print the disk cannot take whole is undone:
// the file is cut back to its length before the print, and a file the print created is
// removed, before the failure is reported.
class FilePrinter : public PrinterDevice {
 public:
  FilePrinter(std::filesystem::path path, int fd, off_t lengthBefore, bool created)
      : path_(std::move(path)), fd_(fd), lengthBefore_(lengthBefore), created_(created) {}
  ~FilePrinter() override {
    if (fd_.get() >= 0 && created_) Remove();  // given up: the new file got nothing
  }
  void Write(const std::string& bytes) override { pending_ += bytes; }
  void Close() override {
    if (fd_.get() < 0) return;
    if (!WriteAll(fd_.get(), pending_) || (::fdatasync(fd_.get()) != 0 && errno != EINVAL)) {
      const int err = errno;
      Undo();
      NotReady("print file " + path_.string() + ": " + ErrnoText(err));
    }
    pending_.clear();
    fd_.Reset();
  }

 private:
  void Undo() {
    if (created_) {
      Remove();
    } else {
      // Cutting a file back never needs space, so this succeeds on a full disk too.
      static_cast<void>(::ftruncate(fd_.get(), lengthBefore_));
    }
    fd_.Reset();
  }
  // Removes the file this print created, unless the name has come to mean another file.
  void Remove() {
    struct stat mine {
    }, named{};
    if (::fstat(fd_.get(), &mine) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
        mine.st_dev == named.st_dev && mine.st_ino == named.st_ino) {
      ::unlink(path_.c_str());
    }
  }

  std::filesystem::path path_;
  FileDescriptor fd_;
  off_t lengthBefore_;
  bool created_;
  std::string pending_;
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
  // Created here or already there: a failed print removes only a file it created.
  int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
  const bool created = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), kFlags);
  if (fd < 0) NotReady("print file " + path.string() + ": " + ErrnoText(errno));
  FileDescriptor guard(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    NotReady("print file " + path.string() + " is not a plain file");
  }
  // Plain files never block; the flag only kept a FIFO from stalling the open.
  ::fcntl(fd, F_SETFL, O_APPEND);
  return std::make_unique<FilePrinter>(path, guard.Release(), info.st_size, created);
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
