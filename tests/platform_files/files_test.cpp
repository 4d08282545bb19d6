// Text files, random files, whole-file writes, renames, listings and error numbers.
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/read_observer.h"
#include "platform/system_error.h"
#include "tests/common/temp_dir.h"

namespace zel::platform {
namespace {

using zel::testing::TempDir;

// Gives the number of the SystemError thrown by the action, or 0 when it succeeds.
int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SystemError& e) {
    return e.number();
  }
  return 0;
}

TEST(TextInput, LineEndsCtrlZQuotesAndBlanks) {
  // Blanks around a value are dropped and a comma inside quotes belongs to the value. The cases
  // vary the line ends and the final Ctrl-Z, and must all read alike.
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The same two lines written by different programs.
  const Case cases[] = {
      {"crlf", " 12 , \"a, b\" ,x\r\nlast line \r\n"},
      {"lf", " 12 , \"a, b\" ,x\nlast line \n"},
      {"no final end", " 12 ,\"a, b\",x\r\nlast line "},
      {"ctrl-z", " 12 ,\"a, b\",  x  \r\nlast line \r\n\x1A"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Put("t.zel", c.bytes);
    Drives drives(dir.path());
    TextInput in(drives, "C:t.zel");
    EXPECT_EQ(in.ReadNumber(), 12) << c.name;
    EXPECT_EQ(in.ReadValue(), "a, b") << c.name;
    EXPECT_EQ(in.ReadValue(), "x") << c.name;
    EXPECT_FALSE(in.AtEnd()) << c.name;
    // Reading "x" also used up its line end, so this call starts on the second line. Unlike
    // ReadValue, it keeps the trailing blank.
    EXPECT_EQ(in.ReadLine(), "last line ") << c.name;
    // A final Ctrl-Z counts as the end of the text, not as one more line.
    EXPECT_TRUE(in.AtEnd()) << c.name;
    EXPECT_EQ(ErrorOf([&] { in.ReadValue(); }), kInputPastEnd) << c.name;
  }
}

TEST(TextInput, MissingFileIsFileNotFound) {
  TempDir dir;
  Drives drives(dir.path());
  // Construction opens the file, so the error appears before any read.
  EXPECT_EQ(ErrorOf([&] { TextInput in(drives, "none.zel"); }), kFileNotFound);
}

TEST(TextOutput, CrLfLinesNumbersAndAppend) {
  TempDir dir;
  Drives drives(dir.path());
  {
    TextOutput out(drives, "t.zel");
    out.WriteLine("abc");
    out.WriteNumbers({12, -3, 2.5, 0.5});
    // Close makes the output take effect; without it the lines would be discarded and the append
    // below would have nothing to follow.
    out.Close();
  }
  {
    TextOutput out(drives, "t.zel", TextMode::kAppend);
    out.WriteLine("more");
    out.Close();
  }
  // Numbers are separated by commas and followed by a blank. A positive one has a blank in place
  // of its sign, and 0.5 loses its leading zero.
  EXPECT_EQ(dir.Get("t.zel"), "abc\r\n 12 ,-3 , 2.5 , .5 \r\nmore\r\n");
}

TEST(TextOutput, UnclosedOutputLeavesTheOldFileAndNoLitter) {
  TempDir dir;
  dir.Put("key.zel", "old\r\n");
  Drives drives(dir.path());
  {
    TextOutput out(drives, "key.zel");
    // The output goes out of scope without Close, as it would when an exception interrupts a save,
    // and the former content must survive.
    out.WriteLine("half");
  }
  EXPECT_EQ(dir.Get("key.zel"), "old\r\n");
  EXPECT_EQ(ListDirectory(drives, "*.*"), std::vector<std::string>{"KEY.ZEL"});
  // Counts the raw directory entries, because ListDirectory leaves out names such as ".hidden" and
  // could miss a leftover temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Files, PatientDataIsOwnerOnly) {
  TempDir dir;
  Drives drives(dir.path());
  // Covers the three ways of creating a file: written whole, as text output and as a random file,
  // which exists as soon as it is opened.
  WriteWholeFile(drives, "pf.zel", "x\r\n", Privacy::kOwnerOnly);
  TextOutput out(drives, "pfdata.zel", TextMode::kOutput, Privacy::kOwnerOnly);
  out.Close();
  RandomFile random(drives, "chart.zel", 10, Privacy::kOwnerOnly);
  for (const char* name : {"pf.zel", "pfdata.zel", "chart.zel"}) {
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() / name).c_str(), &info), 0);
    // The mask 077 selects the permission bits of group and others, none of which may be set.
    EXPECT_EQ(info.st_mode & 077, 0u) << name;
  }
}

TEST(RandomFile, FixedRecordsPaddingAndPastTheEnd) {
  TempDir dir;
  Drives drives(dir.path());
  RandomFile file(drives, "r.zel", 6);
  EXPECT_EQ(file.RecordCount(), 0);
  // Reading behind the last record gives an empty text and no error, so a caller must tell it
  // apart from a record of blanks.
  EXPECT_EQ(file.Read(1), "");
  // Writing record 2 of an empty file makes it 12 bytes long: six zero bytes for record 1, then
  // "ab" padded with four blanks.
  file.Write(2, "ab");
  EXPECT_EQ(file.RecordCount(), 2);
  EXPECT_EQ(file.Read(2), "ab    ");
  EXPECT_EQ(file.Read(1), std::string(6, '\0'));  // the gap before a written record
  EXPECT_EQ(file.Read(3), "");
  EXPECT_EQ(dir.Get("r.zel"), std::string(6, '\0') + "ab    ");
  // Seven characters do not fit a record of six; the text is refused, not cut.
  EXPECT_EQ(ErrorOf([&] { file.Write(1, "1234567"); }), kFieldOverflow);
  // Records are numbered from 1.
  EXPECT_EQ(ErrorOf([&] { file.Read(0); }), kBadRecordNumber);
  // Unlike the RandomFile constructor above, this open must not create a missing file.
  EXPECT_EQ(ErrorOf([&] { OpenExistingRandomFile(drives, "none.zel", 6); }), kFileNotFound);
  EXPECT_FALSE(dir.Has("none.zel"));
}

// Write-protects a file: its write bits dropped, and for the superuser, whom permissions do
// not bind, the file made immutable as well. Lifted again at the end of the scope.
class WriteProtection {
 public:
  explicit WriteProtection(const std::filesystem::path& path) : path_(path) {
    ::chmod(path.c_str(), 0444);
    // For other users the dropped write bits are enough.
    if (::geteuid() != 0) return;
    // The descriptor stays open until the destructor, which needs it to remove the flag again.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    // The present flags are read first and one bit is added, so the file's other attributes are
    // preserved.
    if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      // Remembers whether the flag was really set; the destructor clears it in that case alone,
      // and Effective reports it.
      immutable_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
  }
  // An immutable file cannot be deleted even by the superuser, so the flag has to go before the
  // temporary directory is cleaned up. Declaring the protection after the TempDir ensures that
  // order.
  ~WriteProtection() {
    if (immutable_) {
      int flags = 0;
      ::ioctl(fd_, FS_IOC_GETFLAGS, &flags);
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  // False when the superuser's file system cannot make files immutable.
  bool Effective() const { return ::geteuid() != 0 || immutable_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool immutable_ = false;
};

TEST(RandomFile, ReadOnlyFileReadsButRefusesWrites) {
  TempDir dir;
  dir.Put("r.zel", "abcdef");
  WriteProtection protection(dir.path() / "r.zel");
  // Without effective protection the write would succeed and the test would fail for reasons
  // unrelated to RandomFile.
  if (!protection.Effective()) GTEST_SKIP() << "this file system cannot make a file immutable";
  Drives drives(dir.path());
  RandomFile file(drives, "r.zel", 6);
  EXPECT_EQ(file.Read(1), "abcdef");
  // Opening and reading work on a protected file; the error comes with the first write.
  EXPECT_EQ(ErrorOf([&] { file.Write(1, "x"); }), kWriteProtected);
  EXPECT_EQ(dir.Get("r.zel"), "abcdef");
}

// What a reader's open and FileExists find for each kind of entry under the name: one look
// at the name decides, a link is followed, and only a regular file counts.
TEST(Files, ExistingOnlyOpensTakeRegularFilesThroughLinksAndCase) {
  TempDir dir;
  dir.Put("plain.zel", "abcdef");
  dir.Put("Mixed.ZEL", "ghijkl");
  std::filesystem::create_symlink("plain.zel", dir.path() / "link.zel");
  std::filesystem::create_symlink("gone.zel", dir.path() / "dangling.zel");
  std::filesystem::create_directory(dir.path() / "folder.zel");
  // Opening a pipe for reading normally waits for a writer, so code that opened it without care
  // would hang here instead of failing.
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.zel").c_str(), 0600), 0);
  Drives drives(dir.path());
  struct Case {
    const char* name;
    const char* record;  // nullptr: error 53
  };
  const Case cases[] = {
      {"plain.zel", "abcdef"}, {"PLAIN.ZEL", "abcdef"},   {"mixed.zel", "ghijkl"},
      {"link.zel", "abcdef"},  {"dangling.zel", nullptr}, {"folder.zel", nullptr},
      {"pipe.zel", nullptr},   {"missing.zel", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // FileExists and the open must agree on each kind of entry, or a caller that asks first would
    // still meet an error.
    EXPECT_EQ(FileExists(drives, c.name), c.record != nullptr);
    if (c.record != nullptr) {
      EXPECT_EQ(OpenExistingRandomFile(drives, c.name, 6).Read(1), c.record);
    } else {
      EXPECT_EQ(ErrorOf([&] { OpenExistingRandomFile(drives, c.name, 6); }), kFileNotFound);
    }
  }
  EXPECT_FALSE(dir.Has("missing.zel")) << "nothing created";
  // Opening through the dangling link must not create the file it points to.
  EXPECT_FALSE(dir.Has("gone.zel"));
  // A missing drive is an error of its own and not simply "no such file".
  EXPECT_EQ(ErrorOf([&] { FileExists(drives, "A:plain.zel"); }), kDiskNotReady)
      << "the diskette's directory is missing";
}

// A whole-file read opens the exact name at once and leaves the rest to the name's full
// resolution: every name reaches the file (or the error) it reached through Resolve.
TEST(Files, WholeFileReadsReachWhatTheNameResolvesTo) {
  TempDir dir;
  dir.Put("plain.zel", "abc");
  dir.Put("Mixed.ZEL", "mixed");
  dir.Put("key.zel", "lower");
  dir.Put("KEY.zel", "upper");
  dir.Put("dsknam", "no extension");
  dir.Put("empty.zel", "");
  // Large enough to need several reads. Every 997th byte gets a letter that depends on its
  // position, for example "j" at 997, so that a lost, repeated or misplaced block shows up in the
  // comparison.
  std::string large(200000, 'x');
  for (size_t i = 0; i < large.size(); i += 997) large[i] = static_cast<char>('a' + i % 26);
  dir.Put("large.zel", large);
  std::filesystem::create_symlink("plain.zel", dir.path() / "link.zel");
  std::filesystem::create_directory(dir.path() / "A");
  std::filesystem::create_symlink("/etc/passwd", dir.path() / "A" / "out");
  std::filesystem::create_directory(dir.path() / "elsewhere");
  std::ofstream(dir.path() / "elsewhere" / "far.zel", std::ios::binary) << "far";
  Drives drives(dir.path());
  // Mapped by a call after construction, without a mapping file.
  drives.MapDrive('D', dir.path() / "elsewhere");
  struct Case {
    const char* name;
    std::string bytes;  // when error is 0
    int error;
  };
  // The plain names take the direct open; names in another case, with a final dot or on an unready
  // drive depend on full resolution. The two ways must not differ in result or error, nor may the
  // quick one follow a link out of its drive.
  const Case cases[] = {
      {"plain.zel", "abc", 0},
      {"PLAIN.ZEL", "abc", 0},  // another case
      {"mixed.zel", "mixed", 0},
      {"KEY.zel", "upper", 0},         // the exact name wins over another case
      {"dsknam.", "no extension", 0},  // "NAME." is "NAME"
      {"link.zel", "abc", 0},          // a link inside its drive
      {"C:plain.zel", "abc", 0},
      {"D:far.zel", "far", 0},  // a mapped drive
      {"empty.zel", "", 0},
      {"large.zel", large, 0},      // more than one read
      {"A:out", "", kBadFileName},  // a link out of its drive
      {"../plain.zel", "", kBadFileName},
      {"missing.zel", "", kFileNotFound},
      {"B:plain.zel", "", kDiskNotReady},  // the diskette's directory is missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    EXPECT_EQ(ErrorOf([&] { bytes = ReadWholeFile(drives, c.name); }), c.error);
    if (c.error == 0) {
      EXPECT_EQ(bytes, c.bytes);
    }
  }
  // The offset counts from 0: from 199990 the last 10 of 200000 bytes remain. The optional last
  // argument limits the length, here to 3 bytes.
  EXPECT_EQ(ReadFileFrom(drives, "large.zel", 199990), large.substr(199990));
  EXPECT_EQ(ReadFileFrom(drives, "large.zel", 5, 3), large.substr(5, 3));
}

// The read observer notes each open and read of the file layer in order, and nothing once
// it is detached.
TEST(Files, ReadObserverNotesOpensAndReadsInOrder) {
  TempDir dir;
  dir.Put("text.zel", "one\r\ntwo\r\n");
  dir.Put("records.zel", "aaaabbbbcc");
  Drives drives(dir.path());
  ReadObserver observer;
  // Drives is given the observer's address, so the observer must stay alive until it is detached
  // below.
  drives.ObserveReads(&observer);
  (void)ReadWholeFile(drives, "TEXT.ZEL");
  RandomFile records = OpenExistingRandomFile(drives, "records.zel", 4);
  (void)records.Read(2);
  (void)records.Read(3);  // a partial last record
  // Detaching must also silence the random file that is already open, as the read after it shows.
  drives.ObserveReads(nullptr);
  (void)records.Read(1);
  (void)ReadWholeFile(drives, "text.zel");
  const std::string text = (dir.path() / "text.zel").string();
  const std::string recordFile = (dir.path() / "records.zel").string();
  // A copy of an event with a text path and an equality test, so that the whole sequence can be
  // compared at once.
  struct Seen {
    std::string path;
    bool open;
    int64_t offset;
    size_t length;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (const ReadObserver::Event& e : observer.Events()) {
    seen.push_back({e.path.string(), e.open, e.offset, e.length});
  }
  // Paths are those of the files found, so "TEXT.ZEL" appears as text.zel. Record 2 starts at (2 -
  // 1) * 4 = 4; record 3 starts at 8, where just 2 of the 10 bytes are left.
  const std::vector<Seen> expected = {
      {text, true, 0, 0},        {text, false, 0, 10},      {recordFile, true, 0, 0},
      {recordFile, false, 4, 4}, {recordFile, false, 8, 2},
  };
  EXPECT_EQ(seen, expected);
}

TEST(Files, ExistenceRemoveAndRename) {
  TempDir dir;
  dir.Put("a.zel", "1");
  dir.Put("b.zel", "2");
  Drives drives(dir.path());
  EXPECT_TRUE(FileExists(drives, "A.ZEL"));
  EXPECT_FALSE(FileExists(drives, "c.zel"));
  // A rename never replaces an existing file, whereas the POSIX rename would overwrite it
  // silently.
  EXPECT_EQ(ErrorOf([&] { RenameFile(drives, "a.zel", "b.zel"); }), kFileAlreadyExists);
  EXPECT_EQ(ErrorOf([&] { RenameFile(drives, "c.zel", "d.zel"); }), kFileNotFound);
  RenameFile(drives, "a.zel", "c.zel");
  EXPECT_EQ(dir.Get("c.zel"), "1");
  RemoveFile(drives, "c.zel");
  EXPECT_FALSE(FileExists(drives, "c.zel"));
  EXPECT_EQ(ErrorOf([&] { RemoveFile(drives, "c.zel"); }), kFileNotFound);
}

TEST(ListDirectory, PcWildcardRules) {
  TempDir dir;
  // "longername.text" does not fit eight plus three characters and is listed in its own case; the
  // others are shown in upper case. The hidden file and the directory A must not appear.
  for (const char* name :
       {"disease.zel", "DISEASE.ZZ", "key.zel", "dm.zel", "spec", "longername.text", ".hidden"}) {
    dir.Put(name, "");
  }
  std::filesystem::create_directory(dir.path() / "A");
  Drives drives(dir.path());
  using Names = std::vector<std::string>;
  struct Case {
    const char* pattern;
    Names names;
  };
  // "*.z?" allows an extension of at most two characters, so ZZ matches and ZEL does not. "A:*.*"
  // finds an existing but empty directory and gives an empty list, in contrast to the missing B:
  // below.
  const Case cases[] = {
      {"*.*", {"DISEASE.ZEL", "DISEASE.ZZ", "DM.ZEL", "KEY.ZEL", "SPEC", "longername.text"}},
      {"C:*.zel", {"DISEASE.ZEL", "DM.ZEL", "KEY.ZEL"}},
      {"dis?ase.*", {"DISEASE.ZEL", "DISEASE.ZZ"}},
      {"???.zel", {"DM.ZEL", "KEY.ZEL"}},  // "?" also matches the padding of shorter names
      {"*", {"SPEC"}},                     // no extension in the pattern: none in the name
      {"*.z?", {"DISEASE.ZZ"}},
      {"A:*.*", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListDirectory(drives, c.pattern), c.names) << c.pattern;
  EXPECT_EQ(ErrorOf([&] { ListDirectory(drives, "B:*.*"); }), kDiskNotReady);
}

TEST(SystemError, ErrnoMapsToTheSystemsNumbers) {
  struct Case {
    int err;
    int number;
  };
  // Several causes share a number: a full disk and an exhausted quota are both 61, too many open
  // files in the process or the system 67, a read-only file system and denied access 70.
  const Case cases[] = {{ENOENT, 53}, {ENOSPC, 61}, {EDQUOT, 61}, {ENAMETOOLONG, 64},
                        {EMFILE, 67}, {ENFILE, 67}, {EROFS, 70},  {EACCES, 70},
                        {ENXIO, 71},  {EBADF, 52},  {EIO, 57},    {ETIMEDOUT, 24},
                        {EBUSY, 25},  {ENODEV, 68}, {EEXIST, 58}};
  for (const Case& c : cases) EXPECT_EQ(ErrorNumberFromErrno(c.err), c.number) << c.err;
  // ThrowFromErrno has to use the same mapping, so ENOSPC arrives as the disk-full error.
  EXPECT_EQ(ErrorOf([] { ThrowFromErrno(ENOSPC, "B:cmts.zel"); }), kDiskFull);
}

}  // namespace
}  // namespace zel::platform
