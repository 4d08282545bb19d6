/*
 * Coordinates writers and readers of one data base through two independent locks on a single file:
 * a flock held for the writer's whole life and a lock on byte 0 held around each commit.
 * Constructing a writer takes the flock, then, under the byte lock, rolls back a leftover journal
 * and clears temporaries. Later commits must pair LockCommit with UnlockCommit. Readers share the
 * byte lock and compare stamps made from the commit count in the file and the stat of "key.".
 */
#include "knowledge_base/data_base_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zel::knowledge_base {
namespace fs = std::filesystem;
namespace {

// Resolving "key." first puts the journal and the lock file in the directory where "key." really
// is; ".zel-lock." with data base name "abc" gives ".zel-lock.abc" there.
fs::path BesideKey(const KnowledgeBase& kb, const std::string& baseName) {
  return kb.drives().Resolve(kb.FileName(files::kKey)).parent_path() / (baseName + kb.DataBaseName);
}

// Locks or unlocks the first byte of the lock file, waiting for a conflicting holder.
void CommitLock(int fd, short type, const std::string& name) {
  // The zero initialisation matters: open-file-description locks are refused with EINVAL unless
  // l_pid is 0.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  // A signal can end the wait without the lock being granted, so EINTR goes round again and any
  // other error is thrown.
  while (::fcntl(fd, F_OFD_SETLKW, &lock) != 0) {
    if (errno != EINTR) platform::ThrowFromErrno(errno, name);
  }
}

// The temporaries of both drives; a drive that is not there has none.
int RemoveStrandedTemporaries(const KnowledgeBase& kb) {
  const fs::path program = kb.drives().Resolve(kb.FileName(files::kKey)).parent_path();
  int removed = platform::RemoveStrandedTemporaries(kb.drives(), program);
  if (!kb.DataBaseDrive.empty()) {
    const fs::path data = kb.drives().DriveDirectory(kb.DataBaseDrive[0]);
    std::error_code ec;
    // When both drives are one directory it is swept once, so nothing is counted twice. The
    // comparison must run before `ec` is tested, and a failed one skips the data drive.
    if (!fs::equivalent(data, program, ec) && !ec) {
      removed += platform::RemoveStrandedTemporaries(kb.drives(), data);
    }
  }
  return removed;
}

uint64_t ReadCommitCount(int fd) {
  unsigned char bytes[8] = {};
  const ssize_t got = ::pread(fd, bytes, sizeof bytes, 0);
  uint64_t count = 0;
  // Builds the number from the highest byte read down to the lowest: bytes 05 01 00 … give 1, then
  // 1 * 256 + 5 = 261. An empty file skips the loop and counts as 0.
  for (ssize_t i = got - 1; i >= 0; --i) count = count << 8 | bytes[i];
  return count;
}

void WriteCommitCount(int fd, uint64_t count, const std::string& name) {
  unsigned char bytes[8];
  for (unsigned char& byte : bytes) {
    byte = static_cast<unsigned char>(count & 0xff);
    count >>= 8;
  }
  ssize_t written;
  while ((written = ::pwrite(fd, bytes, sizeof bytes, 0)) < 0 && errno == EINTR) {
  }
  if (written < 0) platform::ThrowFromErrno(errno, name);
  // A short write does not set errno, so it is reported as a full disk.
  if (written != static_cast<ssize_t>(sizeof bytes)) platform::ThrowFromErrno(ENOSPC, name);
}

// Device and inode together identify a file, so a descriptor number that now stands for something
// else is not taken for the lock.
bool SameFile(int fd, const fs::path& path) {
  struct stat a {
  }, b{};
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

}  // namespace

fs::path JournalPath(const KnowledgeBase& kb) {
  return BesideKey(kb, ".zel-journal.");
}

fs::path LockFilePath(const KnowledgeBase& kb) {
  return BesideKey(kb, ".zel-lock.");
}

WriterLock::WriterLock(const KnowledgeBase& kb, int fd) : kb_(&kb), fd_(fd) {}

WriterLock::WriterLock(const KnowledgeBase& kb, platform::Recovery* recovery,
                       int* temporariesRemoved)
    : kb_(&kb) {
  const fs::path path = LockFilePath(kb);
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) platform::ThrowFromErrno(errno, kb.FileName(files::kKey));
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved first because close may overwrite errno.
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) throw DataBaseInUse();
    platform::ThrowFromErrno(err, kb.FileName(files::kKey));
  }
  // The destructor does not run for a constructor that throws, so the handler closes the
  // descriptor itself, which also drops the commit lock if it was held.
  try {
    // Recovery runs as a commit of its own: readers wait until the rollback is complete, and the
    // raised count tells them to reload.
    LockCommit();
    const platform::Recovery found = platform::RecoverJournal(kb.drives(), JournalPath(kb));
    const int removed = RemoveStrandedTemporaries(kb);
    UnlockCommit();
    if (recovery != nullptr) *recovery = found;
    if (temporariesRemoved != nullptr) *temporariesRemoved = removed;
  } catch (...) {
    ::close(fd_);
    fd_ = -1;
    throw;
  }
}

// Taking over needs an open descriptor, the right file and a successful flock; failing one of
// these, the public constructor opens the file afresh. A successful takeover does not repeat the
// recovery steps.
WriterLock WriterLock::Inherit(const KnowledgeBase& kb, int descriptor) {
  int flags = ::fcntl(descriptor, F_GETFD);
  if (flags >= 0 && SameFile(descriptor, LockFilePath(kb))) {
    ::fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
    // flock on a descriptor that already holds the lock converts in place: it succeeds.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return WriterLock(kb, descriptor);
  }
  return WriterLock(kb);
}

WriterLock::~WriterLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases both locks
}

WriterLock::WriterLock(WriterLock&& other) noexcept : kb_(other.kb_), fd_(other.fd_) {
  // Without this the moved-from object's destructor would close the descriptor and release the
  // lock.
  other.fd_ = -1;
}

// The flock belongs to the open file description, so it survives exec once close-on-exec is
// cleared. This object still owns the number returned and closes it when destroyed.
int WriterLock::DescriptorToPassOn() const {
  const int flags = ::fcntl(fd_, F_GETFD);
  if (flags < 0 || ::fcntl(fd_, F_SETFD, flags & ~FD_CLOEXEC) != 0) {
    platform::ThrowFromErrno(errno, LockFilePath(*kb_).string());
  }
  return fd_;
}

void WriterLock::LockCommit() {
  const std::string name = LockFilePath(*kb_).string();
  CommitLock(fd_, F_WRLCK, name);
  // Counted before anything is applied, so that a failure here leaves the data base untouched.
  try {
    // Reading and writing back under the exclusive lock keeps increments from being lost: 41
    // becomes 42 before any reader can look.
    WriteCommitCount(fd_, ReadCommitCount(fd_) + 1, name);
  } catch (...) {
    CommitLock(fd_, F_UNLCK, name);
    throw;
  }
}

void WriterLock::UnlockCommit() {
  CommitLock(fd_, F_UNLCK, LockFilePath(*kb_).string());
}

namespace {
void PutKeyState(const struct stat& key, DataBaseStamp& stamp) {
  stamp.device = key.st_dev;
  stamp.inode = key.st_ino;
  stamp.size = key.st_size;
  // Widened before multiplying so that the product is computed in 64 bits; 2 s and 5 ns become
  // 2000000005.
  stamp.modifiedNs = static_cast<int64_t>(key.st_mtim.tv_sec) * 1000000000 + key.st_mtim.tv_nsec;
}
}  // namespace

CommitReadLock::CommitReadLock(const KnowledgeBase& kb) : kb_(&kb) {
  // "key." found as a plain file under its exact name needs no further resolution, and the
  // one look at it is also the stamp when there is no lock to wait for.
  std::string exact = kb.drives().ExactPath(kb.FileName(files::kKey));
  struct stat key {};
  // lstat does not follow links, so a symbolic link, like an open transaction, takes the full
  // resolution below.
  if (kb.drives().Transaction() == nullptr && ::lstat(exact.c_str(), &key) == 0 &&
      S_ISREG(key.st_mode)) {
    key_ = std::move(exact);
    PutKeyState(key, unlockedStamp_);
    unlockedStamped_ = true;
  } else {
    key_ = kb.drives().Resolve(kb.FileName(files::kKey));
  }
  const fs::path path = key_.parent_path() / (".zel-lock." + kb.DataBaseName);
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  if (platform::ReadObserver* observer = kb.drives().ReadsObserved()) observer->Opened(path);
  try {
    // A shared lock needs only read access, which is why the file can be opened read-only.
    CommitLock(fd_, F_RDLCK, path.string());
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

CommitReadLock::~CommitReadLock() {
  if (fd_ >= 0) ::close(fd_);
}

DataBaseStamp CommitReadLock::Stamp() const {
  // Without a lock file nothing is held: what the first look saw is as current as another.
  if (fd_ < 0 && unlockedStamped_) return unlockedStamp_;
  // The constructor looked at "key." before it waited for the lock, and a writer may have replaced
  // the file meanwhile, so it is looked at again while the lock is held.
  DataBaseStamp stamp;
  if (fd_ >= 0) {
    stamp.commits = ReadCommitCount(fd_);
    if (platform::ReadObserver* observer = kb_->drives().ReadsObserved()) {
      observer->Read(LockFilePath(*kb_), 0, sizeof stamp.commits);
    }
  }
  struct stat key {};
  // If "key." cannot be looked at, its fields stay 0 and the stamp differs from one taken of a
  // real file.
  if (::stat(key_.c_str(), &key) == 0) PutKeyState(key, stamp);
  return stamp;
}

bool CommitReadLock::JournalLeft() const {
  return platform::JournalPresent(key_.parent_path() / (".zel-journal." + kb_->DataBaseName));
}

std::string JournalLeftBehindMessage(const KnowledgeBase& kb) {
  // Short enough for one line of a message box.
  return "A change to data base " + kb.DataBaseName +
         " was interrupted: roll it back with zelkb recover.";
}

bool JournalLeftBehind(const KnowledgeBase& kb) {
  // The lock lives until the function returns, so the journal is looked for while no commit can be
  // under way.
  const CommitReadLock reading(kb);
  return reading.JournalLeft();
}

void RefuseJournalLeftBehind(const KnowledgeBase& kb) {
  if (JournalLeftBehind(kb)) {
    throw platform::SystemError(platform::kDamagedFile, JournalLeftBehindMessage(kb));
  }
}

}  // namespace zel::knowledge_base
