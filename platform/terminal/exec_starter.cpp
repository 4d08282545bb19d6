/*
 * Replaces the running process with another program while a handover record waits for it in an
 * inherited descriptor. Start resolves the file, runs the before-exec callback, places the record,
 * passes on the port and the writer lock, and calls execv last, so coming back from that call
 * already means failure. The failure path closes the inherited descriptors, runs the after-failure
 * callback and turns errno into a numbered SystemError.
 */
#include "platform/terminal/exec_starter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_error.h"
#include "platform/terminal/handover_transport.h"

namespace zel::platform::terminal {

void ExecProgramStarter::Start(const Drives& drives, const std::string& pcName,
                               const Handover& handover) {
  // Resolved before the callback runs, so an exception here leaves the screen and the descriptors
  // untouched.
  const std::filesystem::path executable = ResolveProgramFile(drives, pcName);
  const std::string terminalState = beforeExec_ ? beforeExec_(handover) : std::string();
  PlaceHandover(EncodeHandover(handover, terminalState, static_cast<uint32_t>(::getpid()),
                               notes_ ? notes_() : std::vector<std::string>{}));
  // dup2 leaves the copy without close-on-exec: the port is the second descriptor to survive.
  if (handover.port && ::dup2(handover.port->descriptor, kPortDescriptor) < 0) {
    ::close(kHandoverDescriptor);
    if (afterFailure_) afterFailure_();
    throw SystemError(kDeviceIoError, "cannot pass the serial port to " + pcName);
  }

  if (handover.writerLock) {
    if (handover.sharedState) {
      // Continuing: the next writer takes the lock over (it stays open across execv).
      const int flags = ::fcntl(*handover.writerLock, F_GETFD);
      // Only the close-on-exec bit is cleared; the descriptor's number stays the same, and that
      // number is what the record carries.
      if (flags >= 0) ::fcntl(*handover.writerLock, F_SETFD, flags & ~FD_CLOEXEC);
    } else {
      ::close(*handover.writerLock);  // a start anew: the lock is released first
    }
  }

  const std::string programFile = ProgramFilePath(drives, pcName).string();
  char* const argv[] = {const_cast<char*>(programFile.c_str()), nullptr};
  ::execv(executable.c_str(), argv);

  // Saved at once, because close and the callback below may overwrite errno.
  const int err = errno;
  ::close(kHandoverDescriptor);
  if (handover.port) ::close(kPortDescriptor);
  if (afterFailure_) afterFailure_();
  const int number = err == ENOENT                                       ? kFileNotFound
                     : (err == EACCES || err == ENOEXEC || err == EPERM) ? kPathAccessError
                                                                         : kDeviceIoError;
  throw SystemError(number, "cannot start " + pcName);
}

}  // namespace zel::platform::terminal
