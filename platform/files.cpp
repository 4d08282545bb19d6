/*
 * Gives access by PC name to text files, fixed-length record files and whole files, with Drives
 * turning the names into host paths. Text input is loaded whole and scanned by a moving position;
 * text output is buffered and, unless it appends, built in a temporary file that replaces the
 * target only in Close. Record and whole-file operations consult the attached FileTransaction:
 * writes, renames and removals go to it, and a file it holds is read from its collected state, not
 * from disk. Record files and whole-file reads report what they open and read on disk to the
 * drives' observer when there is one.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <stdexcept>

#include "platform/file_calls.h"
#include "platform/file_transaction.h"
#include "platform/numeric_text.h"
#include "platform/system_error.h"

namespace zel::platform {
namespace fs = std::filesystem;
namespace {

// These bits go to open(), so the process umask still narrows 0666, while 0600 leaves group and
// others nothing from the moment the file is created.
mode_t ModeFor(Privacy privacy) {
  return privacy == Privacy::kOwnerOnly ? 0600 : 0666;
}

// A temporary file beside `target`, created exclusively.
int CreateTemporary(const fs::path& target, Privacy privacy, fs::path& temporary) {
  RemoveStrandedTemporariesOf(target);  // what a crash left for this file
  // Shared by all threads: the process id keeps the names of two processes apart, the serial those
  // within one process.
  static std::atomic<unsigned> serial{0};
  // A name can still be taken, for instance by a file from an earlier process with the same id.
  // O_EXCL refuses to reuse it, and the next attempt has a new serial.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The temporary lies in the target's own directory so that the later rename stays within one
    // file system, and its leading dot keeps it out of ListDirectory. For DATA.TXT, process 42 and
    // serial 0 the name is ".DATA.TXT.tmp42_0".
    temporary =
        target.parent_path() / ("." + target.filename().string() + ".tmp" +
                                std::to_string(::getpid()) + "_" + std::to_string(serial++));
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ModeFor(privacy));
    if (fd >= 0) return fd;
    // Only a taken name is worth another attempt; any other error is raised at once, under the
    // target's name.
    if (errno != EEXIST) ThrowFromErrno(errno, target.string());
  }
  ThrowFromErrno(EEXIST, target.string());
}

// Takes over both the descriptor and the temporary: whether it returns or throws, the descriptor
// has been given to close() and the temporary has been renamed or unlinked. The sync comes before
// the rename, so that a crash cannot leave the target's name on contents that never reached the
// disk.
void CommitTemporary(const Drives& drives, int fd, const fs::path& temporary,
                     const fs::path& target, const std::string& name) {
  try {
    SyncDescriptor(drives, fd, name);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  // Closing can report a write error that was delayed until now, so the target is replaced only
  // after it succeeds.
  if (::close(fd) != 0) {
    // Saved first, because the unlink may overwrite errno.
    const int err = errno;
    ::unlink(temporary.c_str());
    ThrowFromErrno(err, name);
  }
  try {
    RenamePath(drives, temporary, target, name);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

// The transaction collecting writes to `path`, or nullptr.
FileTransaction* HeldBy(const Drives& drives, const fs::path& path) {
  // A file the attached transaction has not touched yields nullptr, so its reads go to the disk.
  // Writers ask drives.Transaction() directly instead, because it is the first write that makes a
  // file held.
  FileTransaction* transaction = drives.Transaction();
  return transaction != nullptr && transaction->Holds(path) ? transaction : nullptr;
}

void NoteOpen(const Drives& drives, const fs::path& path) {
  if (ReadObserver* observer = drives.ReadsObserved()) observer->Opened(path);
}

// Matches every name with a leading dot, not just the ".NAME.tmp" pattern, so the host's other
// hidden files stay out of listings too.
bool IsTemporaryName(const std::string& name) {
  return !name.empty() && name[0] == '.';
}

}  // namespace

// ---- TextInput ----

TextInput::TextInput(const Drives& drives, const std::string& pcName)
    : data_(ReadWholeFile(drives, pcName)) {
  // Ctrl-Z ends a text file.
  if (const size_t eof = data_.find('\x1A'); eof != std::string::npos) data_.resize(eof);
}

// Gives the index of the closing quote or comma, of a line end, or the data's size, without moving
// pos_. A line end stops a quoted value as well, so a missing closing quote costs no more than the
// rest of its line.
size_t TextInput::EndOfValue(bool quoted) const {
  const char stop = quoted ? '"' : ',';
  size_t end = pos_;
  while (end < data_.size() && data_[end] != stop && data_[end] != '\r' && data_[end] != '\n') {
    ++end;
  }
  return end;
}

// Reads one comma- or line-separated value and leaves pos_ behind its separator. From "A,B" x, 12
// and a line end, with the quotes part of the text, the first call gives A,B and drops the x, and
// the second gives 12 without the blanks around it.
std::string TextInput::ReadValue() {
  if (AtEnd()) throw SystemError(kInputPastEnd, "Input past end");
  while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
  std::string value;
  if (pos_ < data_.size() && data_[pos_] == '"') {
    ++pos_;
    const size_t end = EndOfValue(true);
    // Blanks inside the quotes belong to the value; only the unquoted branch trims them.
    value.assign(data_, pos_, end - pos_);
    pos_ = end;
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
    // Whatever follows the closing quote up to the separator is dropped.
    pos_ = EndOfValue(false);
  } else {
    const size_t end = EndOfValue(false);
    value.assign(data_, pos_, end - pos_);
    pos_ = end;
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
  }
  // Exactly one separator is consumed. So A,,B has an empty second value, and a comma right before
  // a line end is followed by one more empty value.
  if (pos_ < data_.size()) {
    if (data_[pos_] == ',') {
      ++pos_;
    } else {
      // CR LF counts as one line end, and so does a CR or an LF alone. Taking only the CR of a
      // pair would make the next call return an empty value.
      if (data_[pos_] == '\r') ++pos_;
      if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }
  }
  return value;
}

// Goes through ReadValue, so a number obeys the same rules for quotes, blanks and separators as
// text does.
double TextInput::ReadNumber() {
  return NumericValue(ReadValue());
}

// Copies the line, so the result may outlive this object, unlike that of ReadLineView.
std::string TextInput::ReadLine() {
  return std::string(ReadLineView());
}

// The view points into data_, so it is valid only as long as this object keeps that text. Blanks,
// quotes and commas stay in the line; just the line end is left out.
std::string_view TextInput::ReadLineView() {
  // Locals, so that the scan keeps them in registers.
  const char* const data = data_.data();
  const size_t size = data_.size();
  const size_t begin = pos_;
  // A final line end does not start another line: "A" with CR LF gives one line and then this
  // error, while a second CR LF after it gives an empty line first.
  if (begin >= size) throw SystemError(kInputPastEnd, "Input past end");
  size_t end = begin;
  while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
  size_t next = end;
  if (next < size && data[next] == '\r') ++next;
  if (next < size && data[next] == '\n') ++next;
  pos_ = next;
  return {data + begin, end - begin};
}

// ---- TextOutput ----

struct TextOutput::Impl {
  const Drives* drives = nullptr;
  std::string name;
  fs::path target;
  // Set only in output mode; appending writes straight to the target.
  fs::path temporary;
  TextMode mode;
  // Negative once closed or given away, which turns Close() and the destructor into no-ops.
  int fd = -1;
  std::string buffer;

  void Flush() {
    WriteAt(*drives, fd, -1, buffer, name);
    // Reached only when the write succeeded; after a throw the text is still in the buffer.
    buffer.clear();
  }
};

// Append mode opens the target itself, creating it when missing. Output mode opens a temporary, so
// the old target stays in place and readable until Close().
TextOutput::TextOutput(const Drives& drives, const std::string& pcName, TextMode mode,
                       Privacy privacy)
    : impl_(std::make_unique<Impl>()) {
  if (drives.Transaction() != nullptr) {
    // A transaction collects record and whole-file writes only.
    throw std::logic_error("a text output is not part of a transaction: " + pcName);
  }
  impl_->drives = &drives;
  impl_->name = pcName;
  impl_->target = drives.Resolve(pcName);
  impl_->mode = mode;
  if (mode == TextMode::kAppend) {
    impl_->fd =
        ::open(impl_->target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, ModeFor(privacy));
    if (impl_->fd < 0) ThrowFromErrno(errno, pcName);
    // A Ctrl-Z left at the end by an old writer would hide the appended lines.
    struct stat info {};
    if (::fstat(impl_->fd, &info) == 0 && info.st_size > 0) {
      char last = 0;
      if (::pread(impl_->fd, &last, 1, info.st_size - 1) == 1 && last == '\x1A') {
        TruncateAt(drives, impl_->fd, info.st_size - 1, pcName);
      }
    }
  } else {
    impl_->fd = CreateTemporary(impl_->target, privacy, impl_->temporary);
  }
}

// Without Close() the buffered text is dropped. In output mode the temporary goes and the target
// keeps its old contents; in append mode the batches flushed earlier remain in the file.
TextOutput::~TextOutput() {
  if (!impl_ || impl_->fd < 0) return;
  ::close(impl_->fd);
  if (impl_->mode == TextMode::kOutput) ::unlink(impl_->temporary.c_str());
}

void TextOutput::Write(const std::string& text) {
  impl_->buffer += text;
  // Text goes out in batches of at least 65536 bytes, so a write error may show up in a later call
  // or only in Close(), not at the line it concerns.
  if (impl_->buffer.size() >= 65536) impl_->Flush();
}

void TextOutput::WriteLine(const std::string& text) {
  Write(text + "\r\n");
}

// Writes one line that ReadNumber can take apart again at the commas. An empty vector still writes
// a line end.
void TextOutput::WriteNumbers(const std::vector<double>& values) {
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += ",";
    line += NumericPrintForm(values[i]);
  }
  WriteLine(line);
}

// Output counts only once this has returned: it flushes the rest and, in output mode, puts the
// temporary in the target's place. Calling it again does nothing.
void TextOutput::Close() {
  if (impl_->fd < 0) return;
  try {
    impl_->Flush();
  } catch (...) {
    ::close(impl_->fd);
    if (impl_->mode == TextMode::kOutput) ::unlink(impl_->temporary.c_str());
    // Keeps the destructor from closing the same descriptor again.
    impl_->fd = -1;
    throw;
  }
  const int fd = impl_->fd;
  // Given up before CommitTemporary, which closes the descriptor even when it throws. Otherwise
  // the destructor would close that number a second time, when it may already belong to another
  // open file.
  impl_->fd = -1;
  if (impl_->mode == TextMode::kOutput) {
    CommitTemporary(*impl_->drives, fd, impl_->temporary, impl_->target, impl_->name);
  } else if (::close(fd) != 0) {
    ThrowFromErrno(errno, impl_->name);
  }
}

// ---- RandomFile ----

struct RandomFile::Impl {
  const Drives* drives = nullptr;
  fs::path path;
  mode_t mode = 0666;
  std::string name;
  int fd = -1;  // -1 while a transaction holds a file created inside it
  int recordLength = 0;
  // Stays -1 unless OpenExactName opened the file; RecordCountAtOpen then asks for the current
  // count.
  off_t sizeAtOpen = -1;  // known when an existing file was opened
  // Closing here covers a constructor that throws after the open, since impl_ is destroyed then
  // although ~RandomFile does not run.
  ~Impl() {
    if (fd >= 0) ::close(fd);
  }
};

RandomFile::RandomFile(const Drives& drives, const std::string& pcName, int recordLength,
                       Privacy privacy)
    : impl_(std::make_unique<Impl>()) {
  // RecordCount divides by this length, so zero must never get in.
  if (recordLength < 1) throw SystemError(kBadRecordNumber, "Bad record length: " + pcName);
  impl_->drives = &drives;
  impl_->name = pcName;
  impl_->recordLength = recordLength;
  impl_->mode = ModeFor(privacy);
  const fs::path path = drives.Resolve(pcName);
  impl_->path = path;
  if (FileTransaction* transaction = drives.Transaction()) {
    // Inside a transaction a missing file is created by the commit, not now.
    std::error_code ec;
    // A held file needs no descriptor because its bytes come from the transaction. A file that is
    // on disk but not held is opened as usual and read from there until the first write makes the
    // transaction hold it.
    if (transaction->Holds(path) || !fs::exists(path, ec)) return;
  }
  impl_->fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, ModeFor(privacy));
  if (impl_->fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A write-protected file can still be read; writing it then fails with 70.
    impl_->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (impl_->fd < 0) ThrowFromErrno(errno, pcName);
  NoteOpen(drives, path);
}

RandomFile::RandomFile(const Drives& drives, const std::string& pcName, int recordLength,
                       ExistingOnly)
    : impl_(std::make_unique<Impl>()) {
  // The short way is closed inside a transaction, because the disk may differ from the collected
  // state: a file may be created or removed there only.
  if (drives.Transaction() == nullptr && OpenExactName(drives, pcName, recordLength)) return;
  // One look at the name tells whether the file is there: no second stat, nothing created.
  fs::file_type type = fs::file_type::none;
  const fs::path path = drives.Resolve(pcName, &type);
  FileTransaction* held = HeldBy(drives, path);
  // A held file exists if the transaction says so; otherwise Resolve must have found a regular
  // file. A directory under the name is therefore reported as missing.
  if (held ? !held->Exists(path) : type != fs::file_type::regular) ThrowFromErrno(ENOENT, pcName);
  if (recordLength < 1) throw SystemError(kBadRecordNumber, "Bad record length: " + pcName);
  impl_->drives = &drives;
  impl_->name = pcName;
  impl_->recordLength = recordLength;
  impl_->path = path;
  if (held) return;  // read from the transaction's contents
  impl_->fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (impl_->fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    impl_->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (impl_->fd < 0) ThrowFromErrno(errno, pcName);
  NoteOpen(drives, path);
}

// Tries the name as spelled, without a directory search. It returns false with impl_ still
// unfilled whenever that does not lead to a regular file, so the constructor can go on to the full
// resolution.
bool RandomFile::OpenExactName(const Drives& drives, const std::string& pcName, int recordLength) {
  const std::string exact = drives.ExactPath(pcName);
  // O_NOFOLLOW makes a link fail here, which leaves it to Resolve.
  int fd = ::open(exact.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = ::open(exact.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  // Checked only after the file was found, in the same order as in the constructor: a missing file
  // is reported as missing even when the length is bad too.
  if (recordLength < 1) {
    ::close(fd);
    throw SystemError(kBadRecordNumber, "Bad record length: " + pcName);
  }
  impl_->drives = &drives;
  impl_->name = pcName;
  impl_->recordLength = recordLength;
  impl_->path = exact;
  impl_->fd = fd;
  impl_->sizeAtOpen = info.st_size;
  NoteOpen(drives, impl_->path);
  return true;
}

// Defaulted here and not in the class, because destroying or replacing a unique_ptr needs the
// complete Impl. A moved-from RandomFile has no impl_ and may only be destroyed or assigned to.
RandomFile::~RandomFile() = default;
RandomFile::RandomFile(RandomFile&&) noexcept = default;
RandomFile& RandomFile::operator=(RandomFile&&) noexcept = default;

int RandomFile::RecordLength() const {
  return impl_->recordLength;
}

// Saves a system call when the size is known from opening, but does not see records added since.
long RandomFile::RecordCountAtOpen() const {
  if (impl_->sizeAtOpen < 0) return RecordCount();
  return static_cast<long>(impl_->sizeAtOpen / impl_->recordLength);
}

// Counts full records only. A file of 250 bytes with records of 100 counts 2, although ReadInto(3)
// still returns its last 50 bytes, filled up with zeros.
long RandomFile::RecordCount() const {
  if (FileTransaction* transaction = HeldBy(*impl_->drives, impl_->path)) {
    return static_cast<long>(transaction->Contents(impl_->path).size() / impl_->recordLength);
  }
  if (impl_->fd < 0) return 0;
  struct stat info {};
  if (::fstat(impl_->fd, &info) != 0) ThrowFromErrno(errno, impl_->name);
  return static_cast<long>(info.st_size / impl_->recordLength);
}

std::string RandomFile::Read(long recordNumber) const {
  std::string record;
  ReadInto(recordNumber, record);
  return record;
}

// Leaves `record` either empty, when the record starts at or past the end, or exactly recordLength
// bytes long. The caller's string is reused, so a loop over many records need not allocate each
// time.
void RandomFile::ReadInto(long recordNumber, std::string& record) const {
  if (recordNumber < 1 || recordNumber > 16777215) {
    throw SystemError(kBadRecordNumber,
                      "Bad record number " + std::to_string(recordNumber) + " in " + impl_->name);
  }
  record.resize(static_cast<size_t>(impl_->recordLength));
  // Record 3 of length 128 starts at 256. The cast comes before the multiplication so that the
  // product is computed as off_t.
  const off_t offset = static_cast<off_t>(recordNumber - 1) * impl_->recordLength;
  if (FileTransaction* transaction = HeldBy(*impl_->drives, impl_->path)) {
    const std::string& bytes = transaction->Contents(impl_->path);
    if (static_cast<size_t>(offset) >= bytes.size()) {
      record.clear();  // past the end
      return;
    }
    const size_t length = record.size();
    // assign() takes no more than what is left of the contents, which the resize below makes up
    // for.
    record.assign(bytes, static_cast<size_t>(offset), length);
    record.resize(length, '\0');  // a partial last record is completed with zero bytes
    return;
  }
  if (impl_->fd < 0) {
    record.clear();
    return;
  }
  // pread may be interrupted or return less than was asked, so only zero bytes count as the end of
  // the file.
  size_t done = 0;
  while (done < record.size()) {
    const ssize_t n = ::pread(impl_->fd, record.data() + done, record.size() - done,
                              offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFromErrno(errno, impl_->name);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  // Reports the bytes really found, zero for a record past the end. Reads answered from a
  // transaction returned earlier and are not reported.
  if (ReadObserver* observer = impl_->drives->ReadsObserved()) {
    observer->Read(impl_->path, offset, done);
  }
  if (done == 0) {
    record.clear();  // past the end
  } else {
    // A partial last record is completed with zero bytes.
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(done), record.end(), '\0');
  }
}

// Data too long for the record is refused before anything is written, never cut off. Writing past
// the end is allowed and lengthens the file.
void RandomFile::Write(long recordNumber, const std::string& data) {
  if (recordNumber < 1 || recordNumber > 16777215) {
    throw SystemError(kBadRecordNumber,
                      "Bad record number " + std::to_string(recordNumber) + " in " + impl_->name);
  }
  if (data.size() > static_cast<size_t>(impl_->recordLength)) {
    throw SystemError(kFieldOverflow,
                      "Field overflow: " + std::to_string(data.size()) + " bytes for a record of " +
                          std::to_string(impl_->recordLength) + " in " + impl_->name);
  }
  // Short data is filled with blanks, not with the zeros a read uses: "AB" in a record of 8 is
  // stored with six blanks. Padding to the full length also overwrites what was left of the old
  // record.
  std::string record = data;
  record.resize(static_cast<size_t>(impl_->recordLength), ' ');
  const off_t offset = static_cast<off_t>(recordNumber - 1) * impl_->recordLength;
  // Asks for any attached transaction, not for one that already holds the file, since this write
  // may be the first to touch it.
  if (FileTransaction* transaction = impl_->drives->Transaction()) {
    transaction->WriteAt(impl_->path, offset, record, impl_->mode, impl_->name);
    return;
  }
  if (impl_->fd < 0) ThrowFromErrno(ENOENT, impl_->name);
  WriteAt(*impl_->drives, impl_->fd, offset, record, impl_->name);
}

// Unlike the public constructor with a Privacy, this raises an error for a missing file and
// creates nothing.
RandomFile OpenExistingRandomFile(const Drives& drives, const std::string& pcName,
                                  int recordLength) {
  return RandomFile(drives, pcName, recordLength, RandomFile::ExistingOnly{});
}

// ---- whole files ----

namespace {
// Takes a resolved path. The error code keeps is_regular_file from throwing, so a path that cannot
// be examined counts as absent.
bool PathExists(const Drives& drives, const fs::path& path) {
  if (FileTransaction* transaction = HeldBy(drives, path)) return transaction->Exists(path);
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}
}  // namespace

// Uses the type Resolve already found and so needs no second stat. A directory does not count as
// an existing file.
bool FileExists(const Drives& drives, const std::string& pcName) {
  fs::file_type type = fs::file_type::none;
  const fs::path path = drives.Resolve(pcName, &type);
  if (FileTransaction* transaction = HeldBy(drives, path)) return transaction->Exists(path);
  return type == fs::file_type::regular;
}

// Inside a transaction the removal is only recorded, and the file stays on disk until the commit.
void RemoveFile(const Drives& drives, const std::string& pcName) {
  const fs::path path = drives.Resolve(pcName);
  if (FileTransaction* transaction = drives.Transaction()) {
    transaction->Remove(path, pcName);
    return;
  }
  // Passed before the unlink, so that an error raised there leaves the file in place.
  drives.PassFaultPoint(FileCall::kRemove, pcName);
  if (::unlink(path.c_str()) != 0) ThrowFromErrno(errno, pcName);
}

void RenameFile(const Drives& drives, const std::string& from, const std::string& to) {
  const fs::path source = drives.Resolve(from);
  const fs::path target = drives.Resolve(to);
  // Lets equivalent() return false instead of throwing when it cannot compare the two, as when one
  // exists only in a transaction; they then count as different files.
  std::error_code ec;
  if (!PathExists(drives, source)) ThrowFromErrno(ENOENT, from);
  // The PC refuses to rename onto an existing file, except to a new spelling of the same one.
  if (PathExists(drives, target) && source.lexically_normal() != target.lexically_normal() &&
      !fs::equivalent(source, target, ec)) {
    ThrowFromErrno(EEXIST, to);
  }
  if (FileTransaction* transaction = drives.Transaction()) {
    // Two spellings with the same normal form name one file, so there is nothing to collect.
    if (source.lexically_normal() != target.lexically_normal()) {
      transaction->Rename(source, target, from);
    }
    return;
  }
  RenamePath(drives, source, target, from);
}

void WriteWholeFile(const Drives& drives, const std::string& pcName, const std::string& bytes,
                    Privacy privacy) {
  const fs::path target = drives.Resolve(pcName);
  if (FileTransaction* transaction = drives.Transaction()) {
    transaction->WriteWhole(target, bytes, ModeFor(privacy), pcName);
    return;
  }
  ReplaceFile(drives, target, bytes, ModeFor(privacy), pcName);
}

std::string ReadWholeFile(const Drives& drives, const std::string& pcName) {
  return ReadFileFrom(drives, pcName, 0);
}

// True only when the file on disk certainly has these bytes and owner-only access. Each doubt or
// error gives false, which does not prove a difference but tells the caller to write the file.
bool OwnerOnlyFileHolds(const Drives& drives, const std::string& pcName,
                        const std::string& bytes) noexcept {
  // The disk does not show what a transaction has collected, so nothing can be confirmed from it.
  if (drives.Transaction() != nullptr) return false;
  try {
    const fs::path path = drives.Resolve(pcName);
    // No link followed, and a special file found under the name neither blocks nor is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // Equal bytes are not enough: another owner, a wider mode or a second hard link would let
    // others reach the contents, and then the file has to be written anew. The size is compared
    // here too, which spares reading a file that cannot match.
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
                info.st_uid == ::geteuid() &&
                (info.st_mode & 07777) == ModeFor(Privacy::kOwnerOnly) &&
                static_cast<uint64_t>(info.st_size) == bytes.size();
    if (same) {
      // One byte more than expected is asked, so that a file grown meanwhile differs.
      std::string found(bytes.size() + 1, '\0');
      size_t done = 0;
      while (done < found.size()) {
        const ssize_t n =
            ::pread(fd, found.data() + done, found.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      // With 10 bytes expected, 11 are asked for: a count of 11 means the file grew, fewer than 10
      // that it shrank, and only exactly 10 are compared.
      same = done == bytes.size() && found.compare(0, done, bytes) == 0;
    }
    ::close(fd);
    return same;
  } catch (...) {
    return false;  // a name no file can have, or no memory: written as ever
  }
}

namespace {
// Opens a file to read it. Its exact name is tried first, which costs no look at the
// directory; when that finds no file or a link, the full resolution decides (a name in
// another case, a missing drive, a link that must stay inside its drive).
int OpenToRead(const Drives& drives, const std::string& pcName, std::string& path) {
  // On return `path` is the one that was really opened, which ReadFileFrom passes to the observer.
  path = drives.ExactPath(pcName);
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) return fd;
  // ELOOP is how O_NOFOLLOW reports a link. Other errors, such as a refused permission, concern a
  // file that was found, so resolving the name again would not help.
  if (errno != ENOENT && errno != ELOOP && errno != ENOTDIR) ThrowFromErrno(errno, pcName);
  path = drives.Resolve(pcName).native();
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowFromErrno(errno, pcName);
  return fd;
}
}  // namespace

std::string ReadFileFrom(const Drives& drives, const std::string& pcName, int64_t offset,
                         size_t maxBytes) {
  std::string path;
  if (drives.Transaction() != nullptr) {
    path = drives.Resolve(pcName).native();
    if (FileTransaction* transaction = HeldBy(drives, path)) {
      if (!transaction->Exists(path)) ThrowFromErrno(ENOENT, pcName);
      return transaction->Contents(path);
    }
  }
  // With a transaction attached the path was already resolved above to ask whether it is held;
  // otherwise OpenToRead finds it and fills it in.
  const int fd = drives.Transaction() != nullptr ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC)
                                                 : OpenToRead(drives, pcName, path);
  if (fd < 0) ThrowFromErrno(errno, pcName);
  ReadObserver* observer = drives.ReadsObserved();
  if (observer != nullptr) observer->Opened(path);
  if (offset > 0 && ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
    const int err = errno;
    ::close(fd);
    ThrowFromErrno(err, pcName);
  }
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < maxBytes) {
    // Keeps the total within maxBytes: a limit of 100000 is read as 65536 and then 34464 bytes.
    const size_t wanted = std::min(sizeof buffer, maxBytes - bytes.size());
    const ssize_t n = ::read(fd, buffer, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ThrowFromErrno(err, pcName);
    }
    if (observer != nullptr) {
      // bytes does not contain this piece yet, so its size added to `offset` is where the piece
      // began in the file.
      observer->Read(path, offset + static_cast<int64_t>(bytes.size()), static_cast<size_t>(n));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    // A file (the file layer reads no pipes) gives fewer bytes than asked only at its end:
    // no further read is needed to find it.
    if (static_cast<size_t>(n) < wanted) break;
  }
  ::close(fd);
  return bytes;
}

// ---- directory listing ----

namespace {

bool MatchField(const std::string& name, const std::string& pattern) {
  size_t i = 0;
  for (size_t p = 0; p < pattern.size(); ++p) {
    const char c = pattern[p];
    // Whatever follows a "*" in the pattern is ignored, so A*B matches AXC as well.
    if (c == '*') return true;
    if (c == '?') {
      if (i < name.size()) ++i;  // "?" also matches the blank padding past the end
      continue;
    }
    if (i >= name.size() || std::toupper(static_cast<unsigned char>(name[i])) !=
                                std::toupper(static_cast<unsigned char>(c))) {
      return false;
    }
    ++i;
  }
  return i == name.size();
}

// Splits at the last dot: A.B.C gives the base A.B and the extension C. A name without a dot has
// an empty extension, which is why "*.*" also finds README.
void SplitName(const std::string& name, std::string& base, std::string& extension) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) {
    base = name;
    extension.clear();
  } else {
    base = name.substr(0, dot);
    extension = name.substr(dot + 1);
  }
}

// Upper-cases a name that fits eight characters, a dot and three, so data.txt is shown as
// DATA.TXT. A longer name, one with a second dot or one starting with its only dot is returned as
// it is spelled on disk.
std::string ShownName(const std::string& name) {
  std::string base, extension;
  SplitName(name, base, extension);
  if (base.empty() || base.size() > 8 || extension.size() > 3 ||
      base.find('.') != std::string::npos) {
    return name;
  }
  std::string shown = name;
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return shown;
}

}  // namespace

std::vector<std::string> ListDirectory(const Drives& drives, const std::string& pattern) {
  std::string filePattern = pattern;
  fs::path directory = drives.WorkingDirectory();
  // A leading letter and colon choose the drive: B:*.DAT lists *.DAT in the directory of B, and B:
  // alone leaves an empty pattern, which becomes "*.*" below.
  if (filePattern.size() >= 2 && filePattern[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(filePattern[0]))) {
    directory = drives.DriveDirectory(filePattern[0]);
    filePattern = filePattern.substr(2);
  }
  if (filePattern.empty()) filePattern = "*.*";
  // Just one directory is listed, so a pattern with a path in it is refused rather than searched
  // for.
  if (filePattern.find_first_of("/\\") != std::string::npos) {
    throw SystemError(kBadFileName, "Bad file name: " + pattern);
  }
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) {
    throw SystemError(kDiskNotReady, "Disk not ready: " + directory.string());
  }
  std::string patternBase, patternExtension;
  SplitName(filePattern, patternBase, patternExtension);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsTemporaryName(name) || !entry.is_regular_file(ec)) continue;
    std::string base, extension;
    SplitName(name, base, extension);
    if (MatchField(base, patternBase) && MatchField(extension, patternExtension)) {
      names.push_back(ShownName(name));
    }
  }
  if (ec) ThrowFromErrno(ec.value(), pattern);
  // The directory is read in no particular order; sorting the names as shown makes the result
  // repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zel::platform
