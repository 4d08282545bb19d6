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
// up or restarted leaves nothing half written.
class FilePrinter : public PrinterDevice {
 public:
  FilePrinter(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  void Write(const std::string& bytes) override { pending_ += bytes; }
  void Close() override {
    if (fd_.get() < 0) return;
    if (!WriteAll(fd_.get(), pending_)) {
      const int err = errno;
      NotReady("print file " + path_.string() + ": " + ErrnoText(err));
    }
    pending_.clear();
    fd_.Reset();
  }

 private:
  std::filesystem::path path_;
  FileDescriptor fd_;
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
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
             S_IRUSR | S_IWUSR);
  if (fd < 0) NotReady("print file " + path.string() + ": " + ErrnoText(errno));
  FileDescriptor guard(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    NotReady("print file " + path.string() + " is not a plain file");
  }
  // Plain files never block; the flag only kept a FIFO from stalling the open.
  ::fcntl(fd, F_SETFL, O_APPEND);
  return std::make_unique<FilePrinter>(path, guard.Release());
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
