#pragma once
// Drive letters on Linux: each letter names a directory.
// By default every letter names the working directory (a hard disk), except A: and B:,
// which name its subdirectories "A" and "B" (diskette drives; a missing directory is
// "disk not ready"). A mapping file in the working directory can point any letter elsewhere.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/fault_injection.h"
#include "platform/read_observer.h"

namespace zel::platform {

class FileTransaction;

class Drives {
 public:
  // Reads the mapping file of `workingDirectory` if there is one.
  explicit Drives(std::filesystem::path workingDirectory);

  const std::filesystem::path& WorkingDirectory() const { return working_; }
  // The directory of a drive letter (either case).
  std::filesystem::path DriveDirectory(char letter) const;
  void MapDrive(char letter, std::filesystem::path directory);

  // Resolves a PC file name ("B:disease.zel", "spec", "C:zelinfer") to a host path inside its
  // drive's directory. A name without a drive is in the working directory. When the exact name
  // is absent, an existing file that matches it ignoring case is taken. Names that would leave the
  // drive's directory (a "/" or "\" path, "..") raise error 64 (bad file name).
  std::filesystem::path Resolve(const std::string& pcName) const;
  // The host path of `pcName` when its file is there under exactly that name, without a look
  // at the disk (error 64 for a name that would leave its drive). Opening it with O_NOFOLLOW
  // and falling back to Resolve when that finds no file or a link gives what Resolve gives.
  std::string ExactPath(const std::string& pcName) const;
  // The same, also giving the type of the file found (links followed; not_found when none):
  // an existing plain file costs one stat.
  std::filesystem::path Resolve(const std::string& pcName, std::filesystem::file_type* type) const;

  // True when the drive's directory is the working directory itself (the same directory,
  // also when reached by another path or a link).
  bool IsWorkingDirectory(char letter) const;

  // Free bytes of the drive's file system; throws 71 when its directory is missing.
  uint64_t FreeBytes(char letter) const;

  // Tests: every write, rename, removal, truncation and sync on these drives passes
  // `injector` (nullptr detaches it). See fault_injection.h.
  void InjectFaults(FaultInjector* injector) { faults_ = injector; }
  void PassFaultPoint(FileCall call, const std::string& what) const {
    if (faults_ != nullptr) faults_->Pass(call, what);
  }

  // Benchmarks and tests: every open and read of a file on these drives is noted by
  // `observer` (nullptr detaches it). See read_observer.h.
  void ObserveReads(ReadObserver* observer) const { reads_ = observer; }
  ReadObserver* ReadsObserved() const { return reads_; }

  // The transaction collecting the writes to these drives, if one is open (file_transaction.h).
  // It is not part of the drives' value, so a transaction attaches to const drives.
  FileTransaction* Transaction() const { return transaction_; }
  void AttachTransaction(FileTransaction* transaction) const { transaction_ = transaction; }

 private:
  std::filesystem::path working_;
  std::map<char, std::filesystem::path> mapped_;
  FaultInjector* faults_ = nullptr;
  mutable FileTransaction* transaction_ = nullptr;
  mutable ReadObserver* reads_ = nullptr;
};

// Drive number of a drive text: character code of its first character modulo 32 (A = 1).
inline int DriveNumber(const std::string& driveText) {
  return driveText.empty() ? 0 : static_cast<unsigned char>(driveText[0]) % 32;
}

}  // namespace zel::platform
