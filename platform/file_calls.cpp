/*
 * Wraps the Linux calls that write, cut, sync, rename, remove and read files, reporting errors
 * under the name the caller gives. ReplaceFile chains them: it creates a dot-file beside the
 * target, writes, syncs and closes it, then renames it over the target, so that a reader finds the
 * old contents or the new, not a mixture. Creating the dot-file first clears out those of ended
 * processes, recognised by the process id in their names.
 */
#include "platform/file_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/system_error.h"

namespace zel::platform {
namespace fs = std::filesystem;

void WriteAt(const Drives& drives, int fd, off_t offset, const std::string& bytes,
             const std::string& name) {
  drives.PassFaultPoint(FileCall::kWrite, name);
  size_t done = 0;
  // One call may write less than asked: of 10 bytes at offset 100, a call that writes 4 leaves 6
  // to go at 104.
  while (done < bytes.size()) {
    const ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                                 : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                            offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      // A descriptor opened only for reading fails with EBADF; it is reported like a read-only
      // file system.
      ThrowFromErrno(errno == EBADF ? EROFS : errno, name);
    }
    done += static_cast<size_t>(n);
  }
}

void TruncateAt(const Drives& drives, int fd, off_t length, const std::string& name) {
  drives.PassFaultPoint(FileCall::kTruncate, name);
  while (::ftruncate(fd, length) != 0) {
    if (errno != EINTR) ThrowFromErrno(errno == EBADF ? EROFS : errno, name);
  }
}

void SyncDescriptor(const Drives& drives, int fd, const std::string& name) {
  drives.PassFaultPoint(FileCall::kSync, name);
  // The data and what is needed to read it back (the length); not the times.
  if (::fdatasync(fd) != 0 && errno != EINVAL) ThrowFromErrno(errno, name);
}

void SyncDescriptors(const Drives& drives, const std::vector<OpenFile>& files) {
  // A fault thrown here finds no thread started yet; destroying a thread not yet joined would end
  // the process.
  for (const OpenFile& file : files) drives.PassFaultPoint(FileCall::kSync, file.name);
  std::vector<int> errors(files.size(), 0);
  std::vector<std::thread> threads;
  threads.reserve(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    // An exception leaving a thread would end the process, so each thread stores its errno in its
    // own element, which needs no lock.
    threads.emplace_back([&files, &errors, i] {
      if (::fdatasync(files[i].fd) != 0 && errno != EINVAL) errors[i] = errno;
    });
  }
  for (std::thread& thread : threads) thread.join();
  // When several syncs failed, the first in the order of `files` is raised.
  for (size_t i = 0; i < files.size(); ++i) {
    if (errors[i] != 0) ThrowFromErrno(errors[i], files[i].name);
  }
}

void SyncDirectory(const Drives& drives, const fs::path& directory) {
  drives.PassFaultPoint(FileCall::kSync, directory.string());
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowFromErrno(errno, directory.string());
  const int result = ::fsync(fd);
  // Kept here because close may change errno.
  const int err = errno;
  ::close(fd);
  if (result != 0 && err != EINVAL) ThrowFromErrno(err, directory.string());
}

void RenamePath(const Drives& drives, const fs::path& from, const fs::path& to,
                const std::string& name) {
  drives.PassFaultPoint(FileCall::kRename, name);
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowFromErrno(errno, name);
}

void ExchangePaths(const Drives& drives, const fs::path& from, const fs::path& to,
                   const std::string& name) {
  drives.PassFaultPoint(FileCall::kRename, name);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) != 0) {
    ThrowFromErrno(errno, name);
  }
}

void RemovePath(const Drives& drives, const fs::path& path, const std::string& name) {
  drives.PassFaultPoint(FileCall::kRemove, name);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowFromErrno(errno, name);
}

// For ".spec.tmp1234_7" the digits between ".tmp" and "_" name process 1234. The last ".tmp"
// counts, so the file's own name may contain one too.
bool IsStrandedTemporary(const std::string& name) {
  const size_t tmp = name.rfind(".tmp");
  if (name.size() < 2 || name[0] != '.' || tmp == 0 || tmp == std::string::npos) return false;
  const size_t underscore = name.find('_', tmp);
  const auto digits = [&](size_t from, size_t to) {
    // At most nine digits, so the number fits both std::stol and pid_t.
    return to > from && to - from <= 9 &&
           std::all_of(name.begin() + static_cast<long>(from), name.begin() + static_cast<long>(to),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  if (underscore == std::string::npos || !digits(tmp + 4, underscore) ||
      !digits(underscore + 1, name.size()))
    return false;
  const auto owner = static_cast<pid_t>(std::stol(name.substr(tmp + 4, underscore - tmp - 4)));
  // A process that still runs (or one not ours to signal) may yet rename its temporary.
  return owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH;
}

void RemoveStrandedTemporariesOf(const fs::path& target) {
  // Every whole-file write passes here, so the folder is listed with the bare calls: a builder
  // writes a hundred files into a folder of a hundred.
  const std::string prefix = "." + target.filename().string() + ".tmp";
  const fs::path folder = target.parent_path();
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  // Names are collected first and removed once the listing is closed, so the folder does not
  // change under readdir.
  std::vector<std::string> stranded;
  while (const dirent* entry = ::readdir(listing)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0 &&
        IsStrandedTemporary(entry->d_name)) {
      stranded.emplace_back(entry->d_name);
    }
  }
  ::closedir(listing);
  for (const std::string& name : stranded) ::unlink((folder / name).c_str());
}

int CreateTemporaryFile(const fs::path& target, mode_t mode, fs::path& temporary,
                        const std::string& name) {
  RemoveStrandedTemporariesOf(target);
  // Shared by all threads: with the process id it keeps two writers of one target in this process
  // from choosing the same name.
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary =
        target.parent_path() / ("." + target.filename().string() + ".tmp" +
                                std::to_string(::getpid()) + "_" + std::to_string(serial++));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    // A name already taken moves on to the next serial number; other errors end the search at
    // once.
    if (errno != EEXIST) ThrowFromErrno(errno, name);
  }
  ThrowFromErrno(EEXIST, name);
}

void ReplaceFile(const Drives& drives, const fs::path& target, const std::string& bytes,
                 mode_t mode, const std::string& name) {
  fs::path temporary;
  // Outside the try: when this throws there is no temporary to clean up.
  int fd = CreateTemporaryFile(target, mode, temporary, name);
  try {
    WriteAt(drives, fd, 0, bytes, name);
    SyncDescriptor(drives, fd, name);
    if (::close(fd) != 0) {
      // Linux gives the descriptor up even when close fails, so the handler below must not close
      // it again: another thread may have been given the same number.
      fd = -1;
      ThrowFromErrno(errno, name);
    }
    fd = -1;
    RenamePath(drives, temporary, target, name);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
}

std::string ReadHostFile(const fs::path& path, bool& exists, const std::string& name) {
  exists = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    ThrowFromErrno(errno, name);
  }
  // Set once the open succeeds, which tells an empty file from a missing one, as both return "".
  exists = true;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ThrowFromErrno(err, name);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace zel::platform
