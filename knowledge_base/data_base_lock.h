#pragma once
// One writer at a time on a data base, and no reader ranking a half-applied commit.
//
// A hidden lock file beside "key." (".zel-lock." + DataBaseName) carries two advisory locks:
// - the writers' lock, an exclusive flock held by a writer (the editors, comms, `zelkb
//   recover`) from its start to its end; a second writer is refused at once (DataBaseInUse).
//   It is passed on, as an inherited descriptor, when a writer continues in another writer
//   with the shared state, and released before a start anew.
// - the commit lock, a lock on the file's first byte (open-file-description fcntl locks, which
//   do not interfere with the flock): a writer holds it exclusively while it applies a commit,
//   readers hold it shared around each read of the tables that must agree with each other.
// Its first eight bytes count the commits (little-endian; an empty file is 0): a writer adds
// one each time it takes the commit lock, so that a reader which keeps files open or tables in
// memory learns that they may be stale.
// The lock file is separate from "key." because every rewrite of "key." replaces it by a
// rename, and a lock on the replaced file would no longer exclude anybody.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "knowledge_base/location.h"
#include "platform/file_transaction.h"
#include "platform/system_error.h"

namespace zel::knowledge_base {

inline constexpr const char* kDataBaseInUse = "The data base is in use by another program.";

// Raised when another writer holds the writers' lock.
class DataBaseInUse : public platform::SystemError {
 public:
  DataBaseInUse() : platform::SystemError(platform::kPathAccessError, kDataBaseInUse) {}
};

// Host paths of the journal and the lock file, beside "key." on the program drive.
std::filesystem::path JournalPath(const KnowledgeBase& kb);
std::filesystem::path LockFilePath(const KnowledgeBase& kb);

class WriterLock {
 public:
  // Takes the writers' lock (without waiting; DataBaseInUse when taken), then rolls back a
  // journal an interrupted commit left behind, and removes the temporary files that a writer
  // which ended meanwhile left on either drive; `recovery` tells what was found, and
  // `temporariesRemoved` how many temporaries went.
  explicit WriterLock(const KnowledgeBase& kb, platform::Recovery* recovery = nullptr,
                      int* temporariesRemoved = nullptr);
  // Takes over the lock inherited at `descriptor` from the writer that continued in this
  // program. When the descriptor is not the lock file of this data base the lock is taken
  // anew as by the constructor.
  static WriterLock Inherit(const KnowledgeBase& kb, int descriptor);
  ~WriterLock();  // releases the lock
  WriterLock(WriterLock&& other) noexcept;
  WriterLock& operator=(WriterLock&&) = delete;

  // The descriptor to leave open across exec when continuing in another writer; the caller
  // records it in the handover. The lock stays with this object until the process is replaced.
  int DescriptorToPassOn() const;

  // The commit lock, exclusive, around the applying of one commit (or a rollback); taking it
  // counts a commit.
  void LockCommit();
  void UnlockCommit();

 private:
  WriterLock(const KnowledgeBase& kb, int fd);
  const KnowledgeBase* kb_;
  int fd_ = -1;
};

// Which state of a data base a reader loaded: the writers' count of commits and the identity
// of "key." (a data base built anew and swapped in has another "key.").
struct DataBaseStamp {
  uint64_t commits = 0;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const DataBaseStamp&) const = default;
};

// Held by a reader around reads that must see one commit: waits while a writer applies one.
// Without a lock file (no writer ever opened the data base, or a read-only medium) it holds
// nothing.
class CommitReadLock {
 public:
  explicit CommitReadLock(const KnowledgeBase& kb);
  ~CommitReadLock();
  CommitReadLock(const CommitReadLock&) = delete;
  CommitReadLock& operator=(const CommitReadLock&) = delete;

  // The state the reads under this lock see; a reader that kept anything from an earlier
  // stamp reads it again when this one differs.
  DataBaseStamp Stamp() const;
  // True when an interrupted commit left its journal beside "key.".
  bool JournalLeft() const;

 private:
  const KnowledgeBase* kb_;
  std::filesystem::path key_;  // "key.", resolved once for the lock, the journal and the stamp
  int fd_ = -1;
  DataBaseStamp unlockedStamp_;  // "key." as resolving saw it, for a data base without a lock
  bool unlockedStamped_ = false;
};

// The sentence a reader shows when a journal was left behind, naming `zelkb recover`.
std::string JournalLeftBehindMessage(const KnowledgeBase& kb);
// True when an interrupted commit left its journal (checked under the commit lock, so that a
// commit in progress is waited for rather than taken for an interrupted one).
bool JournalLeftBehind(const KnowledgeBase& kb);
// For readers (`infer`, `zelkb check`, `zelkb dump`), which never write: raises
// SystemError(kDamagedFile) with JournalLeftBehindMessage when a journal lies beside "key.".
void RefuseJournalLeftBehind(const KnowledgeBase& kb);

}  // namespace zel::knowledge_base
