#pragma once
// A full disk for the test process: while a FileSizeLimit lives, no file may grow past the
// given size. The write that would is refused with EFBIG, as a full disk refuses it with
// ENOSPC, and root is held to the limit too; SIGXFSZ is ignored meanwhile.
#include <signal.h>
#include <sys/resource.h>

namespace zel::test_support {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limited{bytes, saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t oldSignal_;
};

}  // namespace zel::test_support
