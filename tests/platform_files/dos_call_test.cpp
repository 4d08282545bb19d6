// The operating-system calls by register: free space and directory searches.
#include "platform/dos_call.h"

#include <gtest/gtest.h>

#include "tests/common/temp_dir.h"

namespace zel::platform {
namespace {

using zel::testing::TempDir;

// Free space as a DOS program computes it: free clusters in BX times bytes per sector in CX times
// sectors per cluster in AX. The first factor is widened to 64 bits because the largest product
// exceeds 32.
uint64_t BytesOf(const DosRegisters& r) {
  return uint64_t{(r.bh * 256u + r.bl)} * (r.ch * 256u + r.cl) * (r.ah * 256u + r.al);
}

TEST(DosCall, FreeSpaceFitsSixteenBitsAndSaturates) {
  struct Case {
    uint64_t bytes;
    uint64_t shown;
  };
  // 14999 sectors of 512 bytes fit a 16-bit count. A gigabyte is 2097152 such sectors, which do
  // not, so the cluster has to grow. The last case exceeds what the registers can express and
  // shows their maximum.
  const Case cases[] = {
      {14999 * 512ull, 14999 * 512ull},
      {1ull << 30, 1ull << 30},  // a gigabyte: larger clusters, no wrap to 0
      {1ull << 62, 0xFFFFull * 512 * 0x8000},
  };
  for (const Case& c : cases) {
    DosRegisters regs;
    FreeSpaceRegisters(c.bytes, regs);
    EXPECT_EQ(BytesOf(regs), c.shown) << c.bytes;
    // FFFF in AX is the DOS answer for an invalid drive, so no real size may produce it.
    EXPECT_FALSE(regs.ah == 0xFF && regs.al == 0xFF);
  }
}

TEST(DosCall, FreeSpaceOfDrivesAndTheCriticalError) {
  TempDir dir;
  Drives drives(dir.path());
  DosSearchState search;
  DosRegisters regs;
  regs.ah = 0x36;
  // DOS counts drives from 1 here, so 3 is C: and 2 is B:.
  regs.dl = 3;
  int result = 255;
  CallDosInterrupt(drives, search, result, 0x21, regs);
  EXPECT_EQ(result, 255);
  EXPECT_GT(BytesOf(regs), 0u);

  DosRegisters diskette;
  diskette.ah = 0x36;
  diskette.dl = 2;  // B: without its directory
  CallDosInterrupt(drives, search, result, 0x21, diskette);
  // The missing drive is reported through result, which a successful call leaves at 255.
  EXPECT_EQ(result, 2);
}

TEST(DosCall, FindFirstAndNext) {
  TempDir dir;
  dir.Put("b.txt", "");
  dir.Put("a.txt", "");
  dir.Put("c.doc", "");
  Drives drives(dir.path());
  DosSearchState search;
  int result = 255;
  DosRegisters transfer;
  // Function 1A sets the transfer area; 4E finds the first match and 4F the next. They share the
  // search object, which carries the position from call to call.
  transfer.ah = 0x1A;
  CallDosInterrupt(drives, search, result, 0x21, transfer);
  std::vector<std::string> found;
  for (bool first = true;; first = false) {
    DosRegisters find;
    find.ah = first ? 0x4E : 0x4F;
    find.cl = 0x37;
    CallDosInterrupt(drives, search, result, 0x21, find, "C:*.TXT");
    if (find.al != 0) {
      // 12 hex means no more files. It is how the loop ends, and also the immediate answer when
      // nothing matches.
      EXPECT_EQ(find.al, 0x12);
      break;
    }
    found.push_back(search.lastName);
  }
  EXPECT_EQ(result, 255);
  // Names come back in upper case and sorted, although b.txt was created first.
  EXPECT_EQ(found, (std::vector<std::string>{"A.TXT", "B.TXT"}));

  DosRegisters none;
  none.ah = 0x4E;
  CallDosInterrupt(drives, search, result, 0x21, none, "*.xyz");
  EXPECT_EQ(none.al, 0x12);
  DosRegisters notReady;
  notReady.ah = 0x4E;
  CallDosInterrupt(drives, search, result, 0x21, notReady, "A:*.*");
  EXPECT_EQ(result, 2);
}

}  // namespace
}  // namespace zel::platform
