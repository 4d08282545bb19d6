/*
 * Counts each call passed to it and, when its number is in the schedule, throws the matching
 * system error or ends the process.
 */
#include "platform/fault_injection.h"

#include <unistd.h>

#include <cerrno>

#include "platform/system_error.h"

namespace zel::platform {

void FaultInjector::Pass(FileCall call, const std::string& what) {
  ++byKind_[static_cast<size_t>(call)];
  const auto found = schedule_.find(++calls_);
  if (found == schedule_.end()) return;
  switch (found->second) {
    case Fault::kNoSpace:
      ThrowFromErrno(ENOSPC, what);
    case Fault::kIoError:
      ThrowFromErrno(EIO, what);
    case Fault::kReadOnly:
      ThrowFromErrno(EROFS, what);
    // Only kCrash leaves the switch; the other cases throw.
    case Fault::kCrash:
      break;
  }
  ::_exit(kCrashStatus);
}

}  // namespace zel::platform
