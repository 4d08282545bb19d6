/*
 * Collects changes to several files in memory and applies them as one unit, or puts the old
 * contents back. The first touch of a path reads the file into a File record holding its contents
 * before and after; writes, renames and removals alter just that record. Commit writes and syncs a
 * journal of the old contents, applies the changes, then removes the journal, which makes them
 * final. A journal found later marks an interrupted commit: RecoverJournal restores the files from
 * it, or drops it when incomplete, since no file is changed before the journal is synced.
 */
#include "platform/file_transaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>

#include "platform/file_calls.h"
#include "platform/system_error.h"

namespace zel::platform {
namespace fs = std::filesystem;
namespace {

constexpr char kMagic[] = "ZELJRNL1";
constexpr char kEndMark[] = "ZELJEND\n";
constexpr size_t kMarkLength = 8;
// Body length (8 bytes), checksum of the body (8) and end mark (8): 24 bytes.
constexpr size_t kTrailerLength = 16 + kMarkLength;
constexpr size_t kMergeGap = 16;  // changed ranges closer than this are journalled as one

uint64_t Checksum(std::string_view bytes) {  // FNV-1a, 64 bits
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    // Through unsigned char, so that bytes from 0x80 up are not sign-extended into the upper bits.
    // Another result here would make DecodeJournal discard the journals already on disk.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Lowest byte first, whatever the host's byte order: 258 in 4 bytes is 02 01 00 00.
// JournalReader::Number reads it back the same way.
void PutNumber(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Run {
  uint64_t offset = 0;
  std::string bytes;
};

// The ranges in which `to` differs from `from`, with the bytes of `side` (clipped to its length).
std::vector<Run> ChangedRuns(const std::string& from, const std::string& to,
                             const std::string& side) {
  std::vector<Run> runs;
  const size_t length = std::max(from.size(), to.size());
  size_t i = 0;
  while (i < length) {
    // Past the end of the shorter string every position counts as changed.
    if (i < from.size() && i < to.size() && from[i] == to[i]) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    size_t same = 0;
    // Goes on until 16 equal bytes in a row have passed, so changes with 15 equal bytes between
    // them share a run and those with 16 do not.
    while (end < length && same < kMergeGap) {
      const bool equal = end < from.size() && end < to.size() && from[end] == to[end];
      same = equal ? same + 1 : 0;
      ++end;
    }
    // Takes back the equal bytes at the tail. "abcdef" against "abXdef": the change starts at 2,
    // `end` reaches 6 with 3 equal bytes, and the run is the one byte at 2.
    end -= same;
    // A range wholly past the end of `side` gives no run: for a file grown from 4 to 6 bytes there
    // are no old bytes at 4, and Restore cuts the file back by its length.
    if (i < side.size()) runs.push_back({i, side.substr(i, std::min(end, side.size()) - i)});
    i = end;
  }
  return runs;
}

// One file as the journal holds it: what to restore.
struct Entry {
  // True when the file is created, replaced or removed as a whole; false when ranges are
  // overwritten in place.
  bool whole = false;
  uint32_t mode = 0666;
  std::string path;
  bool existed = false;
  uint64_t length = 0;    // the file's length before the change
  std::vector<Run> runs;  // patched files: the before bytes of each changed range
  std::string contents;   // whole files: the whole file before the change
};

// Lays out the marks, the entries and a trailer. The trailer stands at the end so that a journal
// cut short while being written fails DecodeJournal's tests.
std::string EncodeJournal(const std::vector<Entry>& entries) {
  std::string body(kMagic, kMarkLength);
  PutNumber(body, entries.size(), 4);
  for (const Entry& entry : entries) {
    body += entry.whole ? 'W' : 'P';
    PutNumber(body, entry.mode, 4);
    PutNumber(body, entry.path.size(), 4);
    body += entry.path;
    body += entry.existed ? '\1' : '\0';
    // For a whole file this is also the size of `contents`, so no separate count is written.
    PutNumber(body, entry.length, 8);
    if (entry.whole) {
      body += entry.contents;
    } else {
      PutNumber(body, entry.runs.size(), 4);
      for (const Run& run : entry.runs) {
        PutNumber(body, run.offset, 8);
        PutNumber(body, run.bytes.size(), 4);
        body += run.bytes;
      }
    }
  }
  std::string journal = body;
  PutNumber(journal, body.size(), 8);
  PutNumber(journal, Checksum(body), 8);
  journal.append(kEndMark, kMarkLength);
  return journal;
}

// Walks the journal's bytes from front to back. A read that asks for more than is left returns
// false and does not move, so a wrong count inside the journal cannot lead past its end.
class JournalReader {
 public:
  explicit JournalReader(std::string_view body) : body_(body) {}
  bool Number(uint64_t& value, int bytes) {
    if (pos_ + static_cast<size_t>(bytes) > body_.size()) return false;
    value = 0;
    for (int i = 0; i < bytes; ++i) {
      value |= static_cast<uint64_t>(static_cast<unsigned char>(body_[pos_ + i])) << (8 * i);
    }
    pos_ += static_cast<size_t>(bytes);
    return true;
  }
  bool Bytes(std::string& out, uint64_t length) {
    // Compared with what is left, because adding a huge length to pos_ could wrap around; pos_
    // never exceeds the size, so the subtraction cannot.
    if (length > body_.size() - pos_) return false;
    out.assign(body_.substr(pos_, length));
    pos_ += length;
    return true;
  }
  bool AtEnd() const { return pos_ == body_.size(); }

 private:
  std::string_view body_;
  size_t pos_ = 0;
};

// The entries of a complete journal; false when it is incomplete or not a journal.
bool DecodeJournal(const std::string& journal, std::vector<Entry>& entries) {
  // The shortest journal has 8 + 24 = 32 bytes; the test also keeps the subtractions below from
  // wrapping.
  if (journal.size() < kMarkLength + kTrailerLength) return false;
  const std::string_view all(journal);
  if (all.substr(all.size() - kMarkLength) != std::string_view(kEndMark, kMarkLength)) {
    return false;
  }
  JournalReader trailer(all.substr(all.size() - kTrailerLength, 16));
  uint64_t length = 0, checksum = 0;
  trailer.Number(length, 8);
  trailer.Number(checksum, 8);
  // The trailer must agree with the real size: a journal of 100 bytes has to claim a body of 76.
  if (length != all.size() - kTrailerLength) return false;
  const std::string_view body = all.substr(0, length);
  if (Checksum(body) != checksum || body.substr(0, kMarkLength) != kMagic) return false;
  JournalReader in(body.substr(kMarkLength));
  uint64_t count = 0;
  if (!in.Number(count, 4)) return false;
  for (uint64_t k = 0; k < count; ++k) {
    Entry entry;
    std::string kind, existed;
    uint64_t mode = 0, pathLength = 0;
    if (!in.Bytes(kind, 1) || !in.Number(mode, 4) || !in.Number(pathLength, 4) ||
        !in.Bytes(entry.path, pathLength) || !in.Bytes(existed, 1) || !in.Number(entry.length, 8)) {
      return false;
    }
    entry.whole = kind == "W";
    entry.mode = static_cast<uint32_t>(mode);
    entry.existed = existed == "\1";
    if (entry.whole) {
      // A file that did not exist has no contents in the journal.
      if (entry.existed && !in.Bytes(entry.contents, entry.length)) return false;
    } else {
      uint64_t runs = 0;
      if (!in.Number(runs, 4)) return false;
      for (uint64_t r = 0; r < runs; ++r) {
        Run run;
        uint64_t runLength = 0;
        if (!in.Number(run.offset, 8) || !in.Number(runLength, 4) ||
            !in.Bytes(run.bytes, runLength)) {
          return false;
        }
        entry.runs.push_back(std::move(run));
      }
    }
    entries.push_back(std::move(entry));
  }
  // Bytes left over after the last entry make the journal invalid as well.
  return in.AtEnd();
}

// Owns one open descriptor and closes it on every way out of the scope, exceptions included. It
// cannot be copied, as two owners would close the same number twice. When the open fails the
// constructor throws and the destructor does not run.
class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags, mode_t mode, const std::string& name)
      : fd_(::open(path.c_str(), flags | O_CLOEXEC, mode)) {
    if (fd_ < 0) ThrowFromErrno(errno, name);
  }
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

void SyncDirectories(const Drives& drives, const std::set<fs::path>& directories) {
  for (const fs::path& directory : directories) SyncDirectory(drives, directory);
}

// Temporary files of an interrupted whole-file rewrite of `path` (see ReplaceFile).
void RemoveTemporariesOf(const Drives& drives, const fs::path& path) {
  // Matches on the prefix alone, without IsStrandedTemporary's test of the owner, so temporaries
  // of this running process go too.
  const std::string prefix = "." + path.filename().string() + ".tmp";
  std::error_code ec;
  std::vector<fs::path> found;
  for (const auto& item : fs::directory_iterator(path.parent_path(), ec)) {
    if (item.path().filename().string().rfind(prefix, 0) == 0) found.push_back(item.path());
  }
  for (const fs::path& temporary : found) RemovePath(drives, temporary, temporary.string());
}

// Puts every file back as the journal entries describe it; idempotent.
void Restore(const Drives& drives, const std::vector<Entry>& entries) {
  // A set, so that a directory holding several of the files is synced once, after all of them are
  // back.
  std::set<fs::path> directories;
  for (const Entry& entry : entries) {
    const fs::path path(entry.path);
    directories.insert(path.parent_path());
    if (entry.whole) {
      // Done for files that did not exist before as well: an interrupted creation may have left
      // its temporary.
      RemoveTemporariesOf(drives, path);
      if (entry.existed) {
        // A file the change had not replaced yet is left alone: rewriting it would need room
        // on a disk that may just have filled.
        bool present = false;
        if (ReadHostFile(path, present, entry.path) == entry.contents && present) continue;
        ReplaceFile(drives, path, entry.contents, entry.mode, entry.path);
      } else {
        RemovePath(drives, path, entry.path);
      }
      continue;
    }
    Descriptor file(path, O_WRONLY | O_CREAT, entry.mode, entry.path);
    for (const Run& run : entry.runs) {
      WriteAt(drives, file.fd(), static_cast<off_t>(run.offset), run.bytes, entry.path);
    }
    // The runs bring back overwritten bytes and a tail that was cut off; this removes what was
    // added. A file grown from 4 to 6 bytes is cut to 4 again.
    TruncateAt(drives, file.fd(), static_cast<off_t>(entry.length), entry.path);
    SyncDescriptor(drives, file.fd(), entry.path);
  }
  SyncDirectories(drives, directories);
}

void RemoveJournal(const Drives& drives, const fs::path& journal) {
  RemovePath(drives, journal, journal.string());
  // Without this sync a power loss could bring the journal back, and the next recovery would undo
  // changes committed since.
  SyncDirectory(drives, journal.parent_path());
}

// A file being applied: its descriptor, and the temporary file a whole file is written to.
struct Applying {
  // Points into the transaction's list of files, which must not grow while the changes are
  // applied.
  const FileTransaction::File* file = nullptr;
  int fd = -1;
  fs::path temporary;
  ~Applying() {
    if (fd >= 0) ::close(fd);
    // Reached with a name still set only when the file was not renamed into place, so a failed
    // apply leaves no temporary behind.
    if (!temporary.empty()) ::unlink(temporary.c_str());
  }
};

// Writes every changed file (whole ones to temporaries), syncs them all at once, then renames
// the temporaries into place and removes the removed files, in order; syncs the directories.
void ApplyInOrder(const Drives& drives, const std::vector<const FileTransaction::File*>& order) {
  // Held by pointer because a growing vector would copy the items, and the destructor of each copy
  // would close the descriptor and unlink the temporary.
  std::vector<std::unique_ptr<Applying>> applying;
  std::vector<OpenFile> written;
  std::set<fs::path> directories;
  for (const FileTransaction::File* file : order) {
    directories.insert(file->path.parent_path());
    auto item = std::make_unique<Applying>();
    item->file = file;
    // A new or replaced file goes to a temporary, a patched one is written in place, and a removed
    // one has nothing to write until the second loop.
    if (file->whole && file->exists) {
      item->fd = CreateTemporaryFile(file->path, file->mode, item->temporary, file->name);
      WriteAt(drives, item->fd, 0, file->after, file->name);
    } else if (!file->whole) {
      item->fd = ::open(file->path.c_str(), O_WRONLY | O_CLOEXEC);
      if (item->fd < 0) ThrowFromErrno(errno, file->name);
      // Only the changed ranges are written, with their new bytes; the journal holds the old bytes
      // of the same ranges.
      for (const Run& run : ChangedRuns(file->before, file->after, file->after)) {
        WriteAt(drives, item->fd, static_cast<off_t>(run.offset), run.bytes, file->name);
      }
      if (file->after.size() != file->before.size()) {
        TruncateAt(drives, item->fd, static_cast<off_t>(file->after.size()), file->name);
      }
    }
    if (item->fd >= 0) written.push_back({item->fd, file->name});
    applying.push_back(std::move(item));
  }
  // Before the renames, so that no final name comes to stand for contents that are not yet on
  // disk.
  SyncDescriptors(drives, written);
  for (const auto& item : applying) {
    if (!item->file->whole) continue;
    if (item->file->exists) {
      RenamePath(drives, item->temporary, item->file->path, item->file->name);
      // The temporary's name no longer exists; clearing it keeps the destructor from unlinking it.
      item->temporary.clear();
    } else {
      RemovePath(drives, item->file->path, item->file->name);
    }
  }
  SyncDirectories(drives, directories);
}

}  // namespace

FileTransaction::FileTransaction(const Drives& drives, fs::path journal)
    : drives_(&drives), journal_(std::move(journal)) {
  // The drives hold one transaction pointer, so a second transaction would displace the first.
  if (drives.Transaction() != nullptr) {
    throw std::logic_error("a transaction is already open on these drives");
  }
  drives.AttachTransaction(this);
}

// Without a commit there is nothing to undo on disk, as the changes were only in memory. Detaching
// comes first, so the rollback actions see drives without this transaction.
FileTransaction::~FileTransaction() {
  Detach();
  if (!committed_) {
    for (const auto& action : onRollback_) action();
  }
}

void FileTransaction::Detach() {
  // Does nothing when already detached, so the destructor may call it again after Commit.
  if (drives_->Transaction() == this) drives_->AttachTransaction(nullptr);
}

void FileTransaction::ApplyLast(const fs::path& path) {
  // Normalised like File::path, because Commit compares the two for equality.
  last_.push_back(path.lexically_normal());
}

void FileTransaction::OnRollback(std::function<void()> action) {
  onRollback_.push_back(std::move(action));
}
// Registers a pair: Commit runs each `begin` before the journal is written and each `end` after
// success or failure. If a `begin` throws, no `end` runs.
void FileTransaction::AroundCommit(std::function<void()> begin, std::function<void()> end) {
  beforeCommit_.push_back(std::move(begin));
  afterCommit_.push_back(std::move(end));
}

// Looks up the path as spelt first, which saves normalising it; then "data/../spec" and "spec"
// meet in the second index. The pointer returned holds until files_ grows.
FileTransaction::File* FileTransaction::Find(const fs::path& path) {
  if (const auto spelt = bySpelling_.find(path.native()); spelt != bySpelling_.end()) {
    return &files_[spelt->second];
  }
  const auto found = byPath_.find(path.lexically_normal().native());
  return found == byPath_.end() ? nullptr : &files_[found->second];
}

const FileTransaction::File* FileTransaction::Find(const fs::path& path) const {
  return const_cast<FileTransaction*>(this)->Find(path);
}

bool FileTransaction::Holds(const fs::path& path) const {
  return Find(path) != nullptr;
}
bool FileTransaction::Exists(const fs::path& path) const {
  // The path must be held already (see Holds), here and in Contents: the result of Find is used
  // without a test for null.
  return Find(path)->exists;
}
const std::string& FileTransaction::Contents(const fs::path& path) const {
  return Find(path)->after;
}

// Returns the record of `path`, reading the file from disk the first time. Later calls work on
// that copy, so changes made to the disk meanwhile are not seen.
FileTransaction::File& FileTransaction::Touch(const fs::path& path, const std::string& name) {
  if (File* file = Find(path)) {
    // A spelling met before is not stored again (try_emplace builds nothing then).
    bySpelling_.try_emplace(path.native(), static_cast<size_t>(file - files_.data()));
    return *file;
  }
  if (committed_) throw std::logic_error("the transaction was committed: " + name);
  File file;
  file.path = path.lexically_normal();
  file.name = name;
  file.before = ReadHostFile(file.path, file.existedBefore, name);
  file.exists = file.existedBefore;
  file.after = file.before;
  // A file that was not there has nothing to patch, so it is written whole.
  file.whole = !file.existedBefore;
  // The indexes store positions, not pointers, because files_ may move when it grows.
  byPath_.emplace(file.path.native(), files_.size());
  bySpelling_.emplace(path.native(), files_.size());
  files_.push_back(std::move(file));
  return files_.back();
}

void FileTransaction::WriteAt(const fs::path& path, off_t offset, const std::string& bytes,
                              mode_t mode, const std::string& name) {
  File& file = Touch(path, name);
  // Missing or removed earlier in this transaction: the write starts a new, empty file with the
  // given mode.
  if (!file.exists) {
    file.whole = true;
    file.exists = true;
    file.mode = mode;
    file.after.clear();
  }
  const auto start = static_cast<size_t>(offset);
  // A gap is filled with zero bytes, as a file system would: 3 bytes at offset 10 of a 4-byte file
  // make it 13 long, with bytes 4 to 9 zero.
  if (file.after.size() < start + bytes.size()) file.after.resize(start + bytes.size(), '\0');
  file.after.replace(start, bytes.size(), bytes);
}

void FileTransaction::WriteWhole(const fs::path& path, const std::string& bytes, mode_t mode,
                                 const std::string& name) {
  File& file = Touch(path, name);
  file.whole = true;
  file.exists = true;
  file.mode = mode;
  file.after = bytes;
}

void FileTransaction::Remove(const fs::path& path, const std::string& name) {
  File& file = Touch(path, name);
  // Fails at once, as on disk, rather than at the commit.
  if (!file.exists) ThrowFromErrno(ENOENT, name);
  file.whole = true;
  file.exists = false;
  file.after.clear();
}

// Becomes a removal of `from` and a whole write of `to`, so the commit writes the contents anew
// instead of renaming on disk.
void FileTransaction::Rename(const fs::path& from, const fs::path& to, const std::string& name) {
  File& source = Touch(from, name);
  if (!source.exists) ThrowFromErrno(ENOENT, name);
  const std::string bytes = source.after;
  const mode_t mode = source.mode;
  source.whole = true;
  source.exists = false;
  source.after.clear();
  File& target = Touch(to, name);  // may move files_: `source` is not used after this
  target.whole = true;
  target.exists = true;
  target.mode = mode;
  target.after = bytes;
}

void FileTransaction::Commit() {
  if (committed_) return;
  // From here on the drives no longer lead to this transaction, so the actions run below do not
  // add to it.
  Detach();
  committed_ = true;
  // The order of applying: first touch, the files named last at the end.
  std::vector<const File*> order;
  for (const File& file : files_) {
    // A file written back to its old contents, or created and removed again, is left out.
    const bool changed = file.exists != file.existedBefore || file.after != file.before;
    if (changed && std::find(last_.begin(), last_.end(), file.path) == last_.end()) {
      order.push_back(&file);
    }
  }
  // These follow in the order ApplyLast named them; a path never touched has no record and is
  // passed over.
  for (const fs::path& path : last_) {
    const File* file = Find(path);
    if (file != nullptr && (file->exists != file->existedBefore || file->after != file->before)) {
      order.push_back(file);
    }
  }
  // Nothing changed: no journal is written and none of the registered actions run.
  if (order.empty()) return;

  std::vector<Entry> entries;
  for (const File* file : order) {
    Entry entry;
    entry.whole = file->whole;
    entry.mode = file->mode;
    entry.path = file->path.string();
    entry.existed = file->existedBefore;
    entry.length = file->before.size();
    if (file->whole) {
      entry.contents = file->before;
    } else {
      // Compared from new to old with the old bytes, so that writing the runs over the changed
      // file brings the old one back.
      entry.runs = ChangedRuns(file->after, file->before, file->before);
    }
    entries.push_back(std::move(entry));
  }

  bool journalStarted = false;
  bool begun = false;
  try {
    for (const auto& action : beforeCommit_) action();
    begun = true;
    // Set before the journal is opened, so that one left half written is removed below too.
    journalStarted = true;
    {
      Descriptor journal(journal_, O_WRONLY | O_CREAT | O_TRUNC, 0600, journal_.string());
      platform::WriteAt(*drives_, journal.fd(), 0, EncodeJournal(entries), journal_.string());
      SyncDescriptor(*drives_, journal.fd(), journal_.string());
    }
    // Makes the journal's name last as well as its contents; only then may the first file change.
    SyncDirectory(*drives_, journal_.parent_path());
    ApplyInOrder(*drives_, order);
    // A crash before this rolls the change back at the next recovery; after it there is no journal
    // to roll back from.
    RemovePath(*drives_, journal_, journal_.string());  // the commit point
  } catch (...) {
    committed_ = false;
    if (journalStarted) {
      try {
        // Works from the entries in memory, so it does not matter how much of the journal reached
        // the disk.
        Restore(*drives_, entries);
        RemoveJournal(*drives_, journal_);
      } catch (const SystemError&) {
        // The journal stays: the next writer to open the data base rolls it back.
      }
    }
    if (begun) {
      for (const auto& action : afterCommit_) action();
    }
    for (const auto& action : onRollback_) action();
    // The destructor finds committed_ false again and would otherwise run the same actions a
    // second time.
    onRollback_.clear();
    throw;
  }
  for (const auto& action : afterCommit_) action();
  try {
    SyncDirectory(*drives_, journal_.parent_path());
  } catch (const SystemError&) {
    // Past the commit point the change stands; repeating it would apply it twice.
  }
}

Recovery RecoverJournal(const Drives& drives, const fs::path& journal) {
  bool exists = false;
  const std::string bytes = ReadHostFile(journal, exists, journal.string());
  if (!exists) return Recovery::kNothing;
  std::vector<Entry> entries;
  // An incomplete journal means the commit stopped before it touched a file, so there is nothing
  // to restore.
  if (!DecodeJournal(bytes, entries)) {
    RemoveJournal(drives, journal);
    return Recovery::kDiscarded;
  }
  // The journal goes only after the files are back: a crash in between repeats the restore, with
  // the same result.
  Restore(drives, entries);
  RemoveJournal(drives, journal);
  return Recovery::kRolledBack;
}

bool JournalPresent(const fs::path& journal) {
  std::error_code ec;
  // An error while looking counts as no journal and is not raised.
  return fs::exists(journal, ec);
}

// Clears one directory, without its subdirectories, of temporaries whose process has ended,
// whatever their target. A directory that cannot be listed gives 0, but a failing removal raises.
int RemoveStrandedTemporaries(const Drives& drives, const std::filesystem::path& directory) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    if (!IsStrandedTemporary(entry.path().filename().string()) || !entry.is_regular_file(ec))
      continue;
    RemovePath(drives, entry.path(), entry.path().string());
    ++removed;
  }
  if (removed > 0) SyncDirectory(drives, directory);
  return removed;
}

}  // namespace zel::platform
