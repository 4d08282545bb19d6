// Drive letters, the mapping file and the resolution of PC file names.
#include "platform/drives.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system_error.h"
#include "tests/common/temp_dir.h"

namespace zel::platform {
namespace {

namespace fs = std::filesystem;
using zel::testing::TempDir;

// Turns a thrown SystemError into its number, with 0 for success; other exceptions pass through
// and fail the test.
int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SystemError& e) {
    return e.number();
  }
  return 0;
}

TEST(Drives, DefaultLettersAndDisketteSubdirectories) {
  TempDir dir;
  Drives drives(dir.path());
  EXPECT_EQ(drives.DriveDirectory('C'), dir.path());
  EXPECT_EQ(drives.DriveDirectory('d'), dir.path());
  // The directory is named even though it does not exist; it is Resolve and FreeBytes that require
  // it.
  EXPECT_EQ(drives.DriveDirectory('a'), dir.path() / "A");
  EXPECT_EQ(drives.Resolve("C:disease.zel"), dir.path() / "disease.zel");
  EXPECT_EQ(drives.Resolve("spec"), dir.path() / "spec");
  // No diskette directory: the drive is not ready.
  EXPECT_EQ(ErrorOf([&] { drives.Resolve("B:key.zel"); }), kDiskNotReady);
  EXPECT_EQ(ErrorOf([&] { drives.FreeBytes('B'); }), kDiskNotReady);
  // The same Drives object now finds B: ready, so the directory has to be looked for at each use
  // and not once at construction.
  fs::create_directory(dir.path() / "B");
  EXPECT_EQ(drives.Resolve("b:key.zel"), dir.path() / "B" / "key.zel");
  EXPECT_GT(drives.FreeBytes('B'), 0u);
}

TEST(Drives, MappingFilePointsLettersElsewhere) {
  TempDir dir;
  dir.Put("data/x", "");
  // Covers a remark, both kinds of line end, an empty line, blanks and a colon around the letter,
  // and a relative as well as an absolute directory. The relative one counts from the directory
  // given to Drives.
  dir.Put("zeldrive.map", "# drives\r\nB=data\r\n  c: = " + dir.path().string() + "/data \n\n");
  Drives drives(dir.path());
  EXPECT_EQ(drives.DriveDirectory('B'), dir.path() / "data");
  EXPECT_EQ(drives.DriveDirectory('c'), dir.path() / "data");
  EXPECT_EQ(drives.DriveDirectory('A'), dir.path() / "A");
}

TEST(Drives, BadMappingLineIsAClearError) {
  TempDir dir;
  dir.Put("zeldrive.map", "B=data\nBB=/tmp\n");
  try {
    Drives drives(dir.path());
    FAIL();
  } catch (const SystemError& e) {
    EXPECT_EQ(e.number(), kBadFileName);
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos);
  }
}

TEST(Drives, NamesMatchIgnoringCaseWhenTheExactNameIsAbsent) {
  TempDir dir;
  dir.Put("Disease.ZEL", "x");
  dir.Put("key.zel", "x");
  // Two names differing in case alone need a case-sensitive file system.
  dir.Put("KEY.zel", "y");
  Drives drives(dir.path());
  EXPECT_EQ(drives.Resolve("DISEASE.zel"), dir.path() / "Disease.ZEL");
  EXPECT_EQ(drives.Resolve("KEY.zel"), dir.path() / "KEY.zel");  // the exact name wins
  // A name without a match is returned as given, so that a new file can be created under it.
  EXPECT_EQ(drives.Resolve("new.zel"), dir.path() / "new.zel");
  EXPECT_EQ(drives.Resolve("dsknam."), dir.path() / "dsknam");  // "NAME." is "NAME"
}

TEST(Drives, NamesStayInsideTheirDrive) {
  TempDir dir;
  fs::create_directory(dir.path() / "A");
  // The name "out" is harmless in itself; it has to be refused for where the link leads.
  fs::create_symlink("/etc/passwd", dir.path() / "A" / "out");
  Drives drives(dir.path());
  // Covers path separators, names that are missing or dots, wildcards, a two-letter drive and a
  // control character.
  for (const char* bad :
       {"../x", "A:../spec", "sub/x", "C:\\x", "C:", "..", "a*.zel", "ab:c", "A:out", "a\x01"}) {
    EXPECT_EQ(ErrorOf([&] { drives.Resolve(bad); }), kBadFileName) << bad;
  }
}

}  // namespace
}  // namespace zel::platform
