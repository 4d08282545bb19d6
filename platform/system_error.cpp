/*
 * Turns the errno values of failed file and device calls into the program's error numbers and
 * throws them with the system's text.
 */
#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

namespace zel::platform {

int ErrorNumberFromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return kFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
    case EISDIR:
    case ELOOP:
      return kBadFileName;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case EROFS:
    case EACCES:
    case EPERM:
      return kWriteProtected;
    case ENOMEDIUM:
    case ENXIO:
      return kDiskNotReady;
    case EBADF:
      return kBadFileNumber;
    case EEXIST:
    case ENOTEMPTY:
      return kFileAlreadyExists;
    case EXDEV:
      return kRenameAcrossDisks;
    case ETIMEDOUT:
    case EAGAIN:
      return kDeviceTimeout;
    case EBUSY:
      return kDeviceFault;
    case ENODEV:
      return kDeviceUnavailable;
    case EOVERFLOW:
      return kCommBufferOverflow;
    // An errno without a case of its own, such as EIO, becomes 57.
    default:
      return kDeviceIoError;
  }
}

// ENOENT for a file A gives number 53 and the text "A: No such file or directory".
void ThrowFromErrno(int err, const std::string& what) {
  throw SystemError(ErrorNumberFromErrno(err), what + ": " + std::strerror(err));
}

}  // namespace zel::platform
