#pragma once
// The system calls that change files, on host paths and descriptors. Each one passes the
// drives' fault injection point first and raises SystemError on failure (EINTR retried).
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/drives.h"

namespace zel::platform {

// Writes all of `bytes` at `offset` (pwrite), or at the end of an O_APPEND descriptor when
// offset is negative.
void WriteAt(const Drives& drives, int fd, off_t offset, const std::string& bytes,
             const std::string& name);
void TruncateAt(const Drives& drives, int fd, off_t length, const std::string& name);
// fdatasync of a file; a descriptor that cannot be synced (a pipe, a terminal) is accepted.
void SyncDescriptor(const Drives& drives, int fd, const std::string& name);
// Syncs several files at once (the file system can then write them in one go). The injection
// point is passed once for each file, in the order given, before any sync starts.
struct OpenFile {
  int fd;
  std::string name;
};
void SyncDescriptors(const Drives& drives, const std::vector<OpenFile>& files);
// fsync of a directory, so that renames and removals inside it last.
void SyncDirectory(const Drives& drives, const std::filesystem::path& directory);
void RenamePath(const Drives& drives, const std::filesystem::path& from,
                const std::filesystem::path& to, const std::string& name);
// Swaps two existing paths (files or directories) in one step, so that no moment finds either
// name missing; where the file system cannot swap, `from` is renamed over an emptied `to`.
void ExchangePaths(const Drives& drives, const std::filesystem::path& from,
                   const std::filesystem::path& to, const std::string& name);
// Removes a file; a missing one is not an error.
void RemovePath(const Drives& drives, const std::filesystem::path& path, const std::string& name);
// True for the name of a temporary file of the file layer (".NAME.tmpPID_N") whose process
// has ended: a crash between writing it and renaming it into place left it.
bool IsStrandedTemporary(const std::string& fileName);
// Removes the stranded temporaries of `target`. Best effort: failing to remove one harms
// nothing, so it neither raises nor passes the fault point.
void RemoveStrandedTemporariesOf(const std::filesystem::path& target);
// Creates a temporary file beside `target` exclusively (a dot-file, so listings leave it out),
// after removing the stranded temporaries an earlier crash left for it.
int CreateTemporaryFile(const std::filesystem::path& target, mode_t mode,
                        std::filesystem::path& temporary, const std::string& name);
// Writes a whole file through a temporary file beside it, synced, then renamed into place
// (the directory is not synced: the caller syncs it when the rename must last).
void ReplaceFile(const Drives& drives, const std::filesystem::path& target,
                 const std::string& bytes, mode_t mode, const std::string& name);
// Reads a whole host file; `exists` false (and "") when it is missing.
std::string ReadHostFile(const std::filesystem::path& path, bool& exists, const std::string& name);

}  // namespace zel::platform
