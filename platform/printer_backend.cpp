#include "platform/printer_backend.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/system_error.h"

extern char** environ;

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

// A job for the spooler: collected in memory, handed to the spooler's standard input from a
// private temporary file when the print ends.
class SpoolerPrinter : public PrinterDevice {
 public:
  explicit SpoolerPrinter(std::vector<std::string> command) : command_(std::move(command)) {}
  void Write(const std::string& bytes) override { pending_ += bytes; }
  void Close() override {
    if (closed_) return;
    Submit();
    pending_.clear();
    closed_ = true;
  }

 private:
  void Submit() {
    char pattern[] = "/tmp/zelprintXXXXXX";
    FileDescriptor job(::mkstemp(pattern));
    if (job.get() < 0) NotReady("print job: " + ErrnoText(errno));
    ::unlink(pattern);
    if (!WriteAll(job.get(), pending_) || ::lseek(job.get(), 0, SEEK_SET) != 0) {
      NotReady("print job: " + ErrnoText(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, job.get(), STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& argument : command_) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) NotReady("spooler " + command_[0] + ": " + ErrnoText(spawned));
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
      if (errno != EINTR) NotReady("spooler " + command_[0] + ": " + ErrnoText(errno));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      NotReady("spooler " + command_[0] + " refused the print job");
    }
  }

  std::vector<std::string> command_;
  std::string pending_;
  bool closed_ = false;
};

bool IsExecutable(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool IsSpoolerDeviceName(const std::string& name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!upper.empty() && upper.back() == ':') upper.pop_back();
  return upper == "PRN" || upper == "LPT1" || upper == "LPT2" || upper == "LPT3";
}

std::vector<std::string> SystemPrinterPort::SpoolerCommand() const {
  if (const auto lp = spoolerDirectory_ / "lp"; IsExecutable(lp)) return {lp, "-o", "raw"};
  if (const auto lpr = spoolerDirectory_ / "lpr"; IsExecutable(lpr)) return {lpr, "-l"};
  return {};
}

std::unique_ptr<PrinterDevice> SystemPrinterPort::Open(const Drives& drives,
                                                       const std::string& name) {
  if (IsSpoolerDeviceName(name)) {
    std::vector<std::string> command = SpoolerCommand();
    if (command.empty()) NotReady("no print spooler in " + spoolerDirectory_.string());
    return std::make_unique<SpoolerPrinter>(std::move(command));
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

}  // namespace zel::platform
