#pragma once
// Failures of files and devices, carried as the system's error numbers to each
// program's central error handler.
#include <stdexcept>
#include <string>

namespace zel::platform {

// The error numbers the handlers tell apart.
enum ErrorNumber : int {
  kOverflow = 6,        // a number too large for its format
  kDeviceTimeout = 24,  // printer not ready
  kDeviceFault = 25,    // printer off
  kFieldOverflow = 50,  // data longer than its record
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kDiskFull = 61,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kCommBufferOverflow = 69,
  kWriteProtected = 70,
  kDiskNotReady = 71,
  kRenameAcrossDisks = 74,
  kPathAccessError = 75,
  kDamagedFile = 100,  // a file whose contents break the formats' rules
};

class SystemError : public std::runtime_error {
 public:
  SystemError(int number, std::string detail)
      : std::runtime_error(std::move(detail)), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// The error number for an errno value of a failed file or device call.
int ErrorNumberFromErrno(int err);

// Throws SystemError with the number for errno `err`; `what` names the file or device.
[[noreturn]] void ThrowFromErrno(int err, const std::string& what);

}  // namespace zel::platform
