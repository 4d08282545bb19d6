#pragma once
// The UUCP lock of a serial device: a file "LCK.." + the device's name under /dev (a "/" of
// it as "_") in the lock directory, holding the owner's process id right-aligned in ten
// characters and a line feed. Made atomically (written aside, then linked into place); a
// lock whose owner is dead is removed. Other programs honour it as we honour theirs.
#include <filesystem>
#include <string>

namespace zel::platform::serial {

// The lock file's name for a device (symlinks already resolved).
std::string UucpLockName(const std::filesystem::path& device);

// Takes the lock for `device`; returns its path, or an empty one when the directory is not
// writable (then only flock and TIOCEXCL guard the port). Raises SerialOpenError (in use)
// naming `port`, the device and the owner's process id when a live process holds it.
std::string AcquireUucpLock(const std::filesystem::path& lockDirectory, const std::string& port,
                            const std::filesystem::path& device);

// The process id a lock file names; 0 when it names none.
int UucpLockOwner(const std::string& lockPath);

}  // namespace zel::platform::serial
