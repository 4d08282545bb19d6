// The received text kept as lines, and the capture file it is copied to.
#include "telecom/command_mode/capture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/fault_injection.h"
#include "platform/system_error.h"
#include "telecom/command_mode/capture_file.h"
#include "tests/common/temp_dir.h"

namespace zel::telecom {
namespace {

// Reads are fed one at a time, so a CR LF pair may be split between two of them. In the second
// case "B\r" ends the line AB and the "\n" opening the next read is dropped, leaving C pending. A
// line also ends at 255 characters without a CR: 300 letters give one kept line and 45 pending,
// and no CR is added to the shown text.
TEST(Capture, LinesEndAtCrAndLineFeedsNeverShow) {
  struct Case {
    std::vector<std::string> reads;
    std::vector<std::string> lines;
    std::string pending;
    std::string shown;  // of all reads together
  };
  const Case cases[] = {
      {{"AB\r\nC"}, {"AB"}, "C", "AB\rC"},
      {{"A", "B\r", "\nC"}, {"AB"}, "C", "AB\rC"},
      {{"\r\r"}, {"", ""}, "", "\r\r"},
      {{"x\n\n\ny"}, {}, "xy", "xy"},
      {{std::string(300, 'a')},
       {std::string(255, 'a')},
       std::string(45, 'a'),
       std::string(300, 'a')},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    Capture capture(lines);
    std::string shown, all;
    for (const std::string& read : c.reads) {
      capture.Take(read, &shown);
      // Take replaces the shown text on each call, so the pieces are joined here; appending inside
      // Take would repeat the first read's A.
      all += shown;
    }
    EXPECT_EQ(capture.Lines(), c.lines) << c.reads[0];
    EXPECT_EQ(capture.Pending(), c.pending);
    EXPECT_EQ(all, c.shown);
    long bytes = 0;
    for (const std::string& line : c.lines) bytes += static_cast<long>(line.size()) + 8;
    EXPECT_EQ(capture.CaptureBytes(), bytes);
  }
}

TEST(Capture, TheLineCountLimitKeeps990AndReportsTheFirstUnkeptLineOnce) {
  std::vector<std::string> lines;
  Capture capture(lines);
  std::string text;
  // 990 lines at 9 bytes each charge only 8910, so the count limit is reached well before the
  // budget.
  for (int i = 0; i < 990; ++i) text += "L\r\n";
  EXPECT_EQ(capture.Take(text).linesKept, 990);
  EXPECT_FALSE(capture.Full());
  // Exactly 990 lines is not yet full; the first line that cannot be kept makes it so. The leading
  // line feed is dropped, but the unkept text is otherwise as received, with its later CR LF
  // intact.
  const CaptureStep step = capture.Take("\nnext\r\nafter");
  EXPECT_EQ(step.linesKept, 0);
  ASSERT_TRUE(step.unkeptFrom);
  EXPECT_EQ(*step.unkeptFrom, "next\r\nafter");
  EXPECT_TRUE(capture.Full());
  EXPECT_EQ(capture.Lines().size(), 990u);
  // Full stays full, and the question's cue comes only once.
  EXPECT_FALSE(capture.Take("more\r").unkeptFrom);
  EXPECT_EQ(capture.Lines().size(), 990u);
  capture.Clear();
  EXPECT_EQ(capture.Take("again\r").linesKept, 1);
}

TEST(Capture, TheBudgetRefusesTheLineThatPassesItWithWhatCameBeforeInTheRead) {
  std::vector<std::string> lines;
  Capture capture(lines);
  const std::string line(92, 'x');  // 100 bytes charged
  std::string text;
  // Lines charged 100 each fill the budget exactly, which is still accepted, so the next completed
  // line is refused whatever its length.
  for (long i = 0; i < kCaptureBudget / 100; ++i) text += line + "\r";
  capture.Take(text);
  EXPECT_EQ(capture.CaptureBytes(), kCaptureBudget);
  EXPECT_EQ(capture.MemoryPercent(), 99);
  // A line begun in one read and refused in the next: the file gets all of it.
  EXPECT_FALSE(capture.Take("\nhal").unkeptFrom);
  const CaptureStep step = capture.Take("f\rrest");
  ASSERT_TRUE(step.unkeptFrom);
  EXPECT_EQ(*step.unkeptFrom, "half\rrest");
}

TEST(Capture, MemoryUseIsRoundedPercent) {
  std::vector<std::string> lines;
  Capture capture(lines);
  EXPECT_EQ(capture.MemoryPercent(), 0);
  // Half a percent rounds up; truncation would show 0.
  capture.Take(std::string(137, 'a') + "\r");  // 145 of 29000: 0.5%
  EXPECT_EQ(capture.MemoryPercent(), 1);
}

class CaptureFileTest : public ::testing::Test {
 protected:
  zel::testing::TempDir dir{"capture_file"};
  platform::Drives drives{dir.path()};
};

TEST_F(CaptureFileTest, IsCreatedOwnerOnlyAndAppendsOrOverwritesThroughATemporary) {
  dir.Put("OLD.TXT", "before\r\n");
  {
    CaptureFile file(drives, "C:OLD.TXT", /*append=*/false);
    file.Write("new");
    // The old text stays until the capture ends.
    EXPECT_EQ(dir.Get("OLD.TXT"), "before\r\n");
    file.Close();
  }
  EXPECT_EQ(dir.Get("OLD.TXT"), "new");
  {
    CaptureFile file(drives, "C:NEW.TXT", /*append=*/true);
    // This file goes out of scope without Close, and its text must still be there for the second
    // append to follow.
    file.Write("one");
  }
  {
    CaptureFile file(drives, "C:NEW.TXT", /*append=*/true);
    file.Write("two");
    file.Close();
  }
  EXPECT_EQ(dir.Get("NEW.TXT"), "onetwo");
  for (const char* name : {"OLD.TXT", "NEW.TXT"}) {
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() / name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
  }
}

TEST_F(CaptureFileTest, AFullDiskKeepsTheRestAndResumeWritesEachByteOnce) {
  platform::FaultInjector faults;
  drives.InjectFaults(&faults);
  CaptureFile file(drives, "C:CAP.TXT", /*append=*/true);
  file.Write("first ");
  // The fault is set only after the first write, so it strikes the second.
  faults.Reset();
  faults.FailAt(1, platform::Fault::kNoSpace);
  try {
    file.Write("second ");
    FAIL() << "the full disk was not raised";
  } catch (const platform::SystemError& failure) {
    EXPECT_EQ(failure.number(), 61);
  }
  // All 7 bytes of the failed write are held, and Resume puts them out ahead of the third.
  EXPECT_EQ(file.Unwritten(), 7u);
  file.Resume();
  file.Write("third");
  file.Close();
  // The drives belong to the fixture and outlive the local injector, so it is detached before it
  // goes out of scope.
  drives.InjectFaults(nullptr);
  EXPECT_EQ(dir.Get("CAP.TXT"), "first second third");
}

}  // namespace
}  // namespace zel::telecom
