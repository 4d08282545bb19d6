#pragma once
// All-or-nothing changes to a set of files, with a rollback journal.
//
// While a FileTransaction is attached to the drives, the file layer (files.h) collects every
// record write, whole-file write, rename and removal in memory instead of touching the disk,
// and later reads through the same drives see the collected state. Commit() then
//   1. writes the journal: for each touched file its length and the bytes of every range the
//      change overwrites (or its whole contents when it is rewritten, renamed or removed),
//      closed by the body's length and a checksum; syncs it and its directory;
//   2. applies the changes in the order the files were first touched, the files named by
//      ApplyLast() at the end: records in place, whole files through a temporary file and a
//      rename; syncs each file and each directory involved;
//   3. removes the journal and syncs its directory: the commit point.
// A failure in 1 or 2 restores every file from the before-images (in memory, the same ones
// the journal holds), removes the journal and raises the failure; when even the restoring
// fails the journal stays for RecoverJournal() at the next start. Restoring is idempotent.
// A transaction destroyed without Commit() leaves the disk untouched. Directory listings do not
// see the collected files, and a TextOutput is refused while a transaction is attached.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/drives.h"

namespace zel::platform {

class FileTransaction {
 public:
  // Attaches to `drives`; one transaction at a time.
  FileTransaction(const Drives& drives, std::filesystem::path journal);
  ~FileTransaction();
  FileTransaction(const FileTransaction&) = delete;
  FileTransaction& operator=(const FileTransaction&) = delete;

  // Files applied after all others, in this order.
  void ApplyLast(const std::filesystem::path& path);
  // Runs when a failed commit restored the files (and when the transaction is abandoned), so
  // that what a caller keeps in memory follows the files.
  void OnRollback(std::function<void()> action);
  // `begin` runs before the journal is written, `end` once it is removed or the files were
  // restored: the commit lock is held in between, so that a reader never finds a journal of
  // a commit in progress, nor half-applied files.
  void AroundCommit(std::function<void()> begin, std::function<void()> end);
  void Commit();
  bool Committed() const { return committed_; }

  // ---- for the file layer ----
  bool Holds(const std::filesystem::path& path) const;
  bool Exists(const std::filesystem::path& path) const;                  // only for held paths
  const std::string& Contents(const std::filesystem::path& path) const;  // only for held paths
  // Opens the file's collected state (reading it from disk on first touch).
  void WriteAt(const std::filesystem::path& path, off_t offset, const std::string& bytes,
               mode_t mode, const std::string& name);
  void WriteWhole(const std::filesystem::path& path, const std::string& bytes, mode_t mode,
                  const std::string& name);
  void Remove(const std::filesystem::path& path, const std::string& name);
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              const std::string& name);

  struct File {
    std::filesystem::path path;
    std::string name;
    bool existedBefore = false;
    std::string before;
    bool exists = false;
    std::string after;
    bool whole = false;  // rewritten, created, renamed or removed: replaced as a whole file
    mode_t mode = 0666;
  };

 private:
  File& Touch(const std::filesystem::path& path, const std::string& name);
  File* Find(const std::filesystem::path& path);
  const File* Find(const std::filesystem::path& path) const;
  void Detach();

  const Drives* drives_;
  std::filesystem::path journal_;
  std::vector<File> files_;
  // files_ by the normal form of their paths; a change writes thousands of records, each
  // looking up its file, and a builder's run holds a hundred files.
  std::unordered_map<std::string, size_t> byPath_;
  // The same by every spelling of a path that a write used, so that most lookups skip the
  // normal form. Only writes add to it, so readers on several threads never write here.
  std::unordered_map<std::string, size_t> bySpelling_;
  std::vector<std::filesystem::path> last_;
  std::vector<std::function<void()>> onRollback_;
  std::vector<std::function<void()>> beforeCommit_;
  std::vector<std::function<void()>> afterCommit_;
  bool committed_ = false;
};

enum class Recovery {
  kNothing,     // no journal
  kDiscarded,   // an incomplete journal: the change had not started; it was removed
  kRolledBack,  // a complete journal: every file it names was restored and it was removed
};
// Rolls back what a journal left by an interrupted commit names (idempotent: a crash during
// it leaves the journal for the next call).
Recovery RecoverJournal(const Drives& drives, const std::filesystem::path& journal);
// True when a journal file lies there (complete or not).
bool JournalPresent(const std::filesystem::path& journal);

// Removes from `directory` the hidden temporary files of the file layer (".NAME.tmpPID_N")
// whose process has ended: a crash between writing one and renaming it into place leaves it,
// and nothing else ever would. A running process's temporary stays. Returns how many went.
int RemoveStrandedTemporaries(const Drives& drives, const std::filesystem::path& directory);

}  // namespace zel::platform
