#pragma once
// One point that every write, rename, removal, truncation and sync of the file layer passes
// (files.cpp, the temporary-and-rename path and the journal). Tests attach a FaultInjector to
// their Drives and make the n-th call fail or end the process there; without an injector the
// point is one null-pointer test.
//
// Usage in a test:
//   platform::FaultInjector faults;
//   drives.InjectFaults(&faults);
//   faults.FailAt(3, platform::Fault::kNoSpace);   // the third call from now fails (ENOSPC)
//   ... the operation under test raises SystemError 61 ...
//   faults.Calls();                                // calls seen since the last Reset()
//   drives.InjectFaults(nullptr);
// Counting the write points of an operation: run it once with an injector that has nothing
// scheduled and read Calls(). A kCrash ends the process at that call with _exit(kCrashStatus):
// no destructors, no buffered output flushed, as if the machine had lost power there (run it
// in a forked child).
#include <array>
#include <map>
#include <string>

namespace zel::platform {

enum class FileCall { kWrite, kRename, kRemove, kTruncate, kSync };

enum class Fault {
  kNoSpace,   // ENOSPC: error 61
  kIoError,   // EIO: error 57
  kReadOnly,  // EROFS: error 70
  kCrash,     // the process ends at once
};

inline constexpr int kCrashStatus = 86;

class FaultInjector {
 public:
  // Schedules `fault` at the n-th call (1-based) counted from the last Reset(); several calls
  // may be scheduled.
  void FailAt(long n, Fault fault) { schedule_[n] = fault; }
  void Reset() {
    schedule_.clear();
    calls_ = 0;
    byKind_ = {};
  }
  long Calls() const { return calls_; }
  long Calls(FileCall kind) const { return byKind_[static_cast<size_t>(kind)]; }
  // Counts the call; raises SystemError for a scheduled failure or ends the process.
  void Pass(FileCall call, const std::string& what);

 private:
  std::map<long, Fault> schedule_;
  long calls_ = 0;
  std::array<long, 5> byKind_{};
};

}  // namespace zel::platform
