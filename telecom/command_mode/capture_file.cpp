#include "telecom/command_mode/capture_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_calls.h"
#include "platform/system_error.h"

namespace zel::telecom {

namespace {
constexpr mode_t kOwnerOnly = 0600;
}

CaptureFile::CaptureFile(const platform::Drives& drives, const std::string& pcName, bool append)
    : drives_(drives), name_(pcName), target_(drives.Resolve(pcName)) {
  if (!append) {
    // A new file is written in place, so what is captured is on disk as it comes; an old
    // one is replaced only when the capture ends.
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
    if (fd_ >= 0) return;
    if (errno != EEXIST) platform::ThrowFromErrno(errno, pcName);
    fd_ = platform::CreateTemporaryFile(target_, kOwnerOnly, temporary_, pcName);
    return;
  }
  fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, kOwnerOnly);
  if (fd_ < 0) platform::ThrowFromErrno(errno, pcName);
}

CaptureFile::~CaptureFile() {
  try {
    Finish();
  } catch (const platform::SystemError&) {
    // The received text stays in the temporary file; nothing to report at this point.
  }
}

void CaptureFile::Write(const std::string& bytes) {
  unwritten_ += bytes;
  if (fd_ < 0 || unwritten_.empty()) return;
  drives_.PassFaultPoint(platform::FileCall::kWrite, name_);
  size_t done = 0;
  while (done < unwritten_.size()) {
    const ssize_t n = ::write(fd_, unwritten_.data() + done, unwritten_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      unwritten_.erase(0, done);
      platform::ThrowFromErrno(err, name_);
    }
    done += static_cast<size_t>(n);
  }
  unwritten_.clear();
}

void CaptureFile::Abandon() {
  unwritten_.clear();
  Finish();
}

void CaptureFile::Close() {
  Write({});
  Finish();
}

void CaptureFile::Finish() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  ::close(fd);
  if (!temporary_.empty()) {
    platform::RenamePath(drives_, temporary_, target_, name_);
    temporary_.clear();
  }
}

}  // namespace zel::telecom
