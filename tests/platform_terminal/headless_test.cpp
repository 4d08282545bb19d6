// The headless machine, key names and video memory.
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/system_error.h"
#include "tests/common/temp_dir.h"

namespace zel::platform {
namespace {

namespace fs = std::filesystem;

// Drives the machine without a terminal: keys come from a script, the screen is read back from
// video memory, time is virtual and the devices record what they are given. Key names are checked
// first, because the scripted keyboard is filled by name. Each later test builds a HeadlessMachine
// over its own directory, acts through machine() and then inspects the keyboard, sound, starter or
// printer beside it.
TEST(KeyNames, NamesGiveThePcKeys) {
  struct NameCase {
    const char* name;
    PcKey key;
    uint8_t flags;
  };
  // A key is a character code and a scan code, one of them 0 in all these cases. Ctrl with a
  // letter gives its place in the alphabet, so Ctrl-Z is 26, while Alt with a letter has no
  // character and gives the scan code.
  const NameCase cases[] = {
      {"F1", {0, 59}, 0},
      {"F9", {0, 67}, 0},
      {"F10", {0, 68}, 0},
      {"Enter", {13, 0}, 0},
      {"Esc", {27, 0}, 0},
      {"Ctrl-Esc", {27, 0}, kbflag::kCtrl},
      {"Space", {32, 0}, 0},
      {"Backspace", {8, 0}, 0},
      {"Tab", {9, 0}, 0},
      {"Home", {0, 71}, 0},
      {"Up", {0, 72}, 0},
      {"PgUp", {0, 73}, 0},
      {"Left", {0, 75}, 0},
      {"Right", {0, 77}, 0},
      {"End", {0, 79}, 0},
      {"Down", {0, 80}, 0},
      {"PgDn", {0, 81}, 0},
      {"Ins", {0, 82}, 0},
      {"Del", {0, 83}, 0},
      {"Ctrl-Left", {0, 115}, kbflag::kCtrl},
      {"Ctrl-Right", {0, 116}, kbflag::kCtrl},
      {"Ctrl-End", {0, 117}, kbflag::kCtrl},
      {"Ctrl-PgDn", {0, 118}, kbflag::kCtrl},
      {"Ctrl-Home", {0, 119}, kbflag::kCtrl},
      {"Ctrl-PgUp", {0, 132}, kbflag::kCtrl},
      {"Ctrl-A", {1, 0}, kbflag::kCtrl},
      {"Ctrl-Z", {26, 0}, kbflag::kCtrl},
      {"Alt-S", {0, 31}, kbflag::kAlt},
      {"Alt-M", {0, 50}, kbflag::kAlt},
      {"Alt-Q", {0, 16}, kbflag::kAlt},
      {"Alt-Z", {0, 44}, kbflag::kAlt},
      {"Alt-F1", {0, 104}, kbflag::kAlt},
      {"a", {'a', 0}, 0},
      {";", {';', 0}, 0},
  };
  for (const NameCase& c : cases) {
    PcKey key;
    // Starts with all bits set, so a key without modifiers passes only if KeyFromName really
    // writes 0.
    uint8_t flags = 0xFF;
    ASSERT_TRUE(KeyFromName(c.name, key, flags)) << c.name;
    EXPECT_EQ(key, c.key) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
  }
  PcKey key;
  // F0 and F11 lie just outside the known function keys; Enterr and ab show that the whole name
  // has to match, not just its beginning.
  for (const char* bad : {"", "F0", "F11", "Ctrl-1", "Alt-", "Enterr", "ab"}) {
    EXPECT_FALSE(KeyFromName(bad, key)) << bad;
  }
  // Every letter has a distinct Alt scan code.
  std::set<int> scans;
  // The set drops duplicates, so a size of 26 proves that no two letters share a code.
  for (char c = 'A'; c <= 'Z'; ++c) scans.insert(scan::AltLetter(c));
  EXPECT_EQ(scans.size(), 26u);
  EXPECT_EQ(scan::AltLetter('s'), 31);
  // 0 is the answer for a character that is not a letter.
  EXPECT_EQ(scan::AltLetter('1'), 0);
}

class HeadlessTest : public ::testing::Test {
 protected:
  zel::testing::TempDir temp_{"zel-headless"};
  const fs::path dir_ = temp_.path();
};

TEST_F(HeadlessTest, ScriptedKeysFlagsAndCapsLock) {
  HeadlessMachine pc(dir_);
  // The flags follow the key last taken: they show Ctrl after Ctrl-Esc and are clear again after
  // F1.
  pc.keyboard.Keys({"Ctrl-Esc", "F1"});
  pc.keyboard.Text("ab");
  Machine& m = pc.machine();
  EXPECT_EQ(m.WaitKey(), (PcKey{27, 0}));
  EXPECT_EQ(m.KeyboardFlags(), kbflag::kCtrl);
  EXPECT_EQ(m.WaitKey(), (PcKey{0, 59}));
  EXPECT_EQ(m.KeyboardFlags(), 0);
  EXPECT_EQ(m.WaitKey(), (PcKey{'a', 0}));
  // The b was scripted before this, yet it arrives as B: Caps Lock is applied when a key is taken,
  // not when it is queued.
  m.SetCapsLock(true);
  EXPECT_EQ(m.WaitKey(), (PcKey{'B', 0}));
  EXPECT_EQ(m.KeyboardFlags() & kbflag::kCapsLock, kbflag::kCapsLock);
  EXPECT_FALSE(m.KeyAvailable());
  // With the script used up, a wait throws instead of blocking, so a test that asks for too many
  // keys fails at once rather than hanging.
  EXPECT_THROW(m.WaitKey(), ScriptExhausted);
  EXPECT_THROW(pc.keyboard.Key("NoSuchKey"), std::invalid_argument);
}

TEST_F(HeadlessTest, ScreenReadBackAndVideoMemoryClipping) {
  // The second argument chooses the adapter: false gives the monochrome video segment, true the
  // colour one.
  HeadlessMachine pc(dir_, false);
  Machine& m = pc.machine();
  EXPECT_EQ(m.bios.VideoSegment(), kMonochromeSegment);
  EXPECT_EQ(HeadlessMachine(dir_, true).machine().bios.VideoSegment(), kColourSegment);
  m.video.Clear(0x07);
  m.video.Store(2, 78, "ABCDE", 0x70);  // clipped at column 80
  m.video.Store(0, 1, "X", 0x07);       // outside the page: nothing
  m.video.Store(26, 1, "X", 0x07);
  m.video.Store(3, -1, "xyZ", 0x0F);  // starts left of the page
  EXPECT_EQ(pc.Region(2, 77, 80), " ABC");
  // The text starts at column -1, so x and y fall on columns -1 and 0 and are cut; Z is the first
  // to land on the page, at column 1.
  EXPECT_EQ(pc.Region(3, 1, 2), "Z ");
  EXPECT_EQ(pc.Attribute(2, 80), 0x70);
  EXPECT_EQ(pc.Attribute(2, 77), 0x07);
  EXPECT_TRUE(pc.ScreenContains("ABC"));
  EXPECT_FALSE(pc.ScreenContains("ABCD"));
  // 25 rows of 80 columns with one separator between rows, 24 in all, make 2024 characters.
  EXPECT_EQ(pc.ScreenText().size(), 25u * 80 + 24);
  EXPECT_EQ(m.video.bytes[VideoMemory::Offset(2, 78)], 'A');
  // Each cell takes two bytes, the character first: ((25 - 1) x 80 + (80 - 1)) x 2 = 3998.
  EXPECT_EQ(VideoMemory::Offset(25, 80), 3998);
}

TEST_F(HeadlessTest, ToneAdvancesTheVirtualClockAndBeepsAreCounted) {
  HeadlessMachine pc(dir_);
  const double before = pc.machine().Seconds();
  pc.machine().Tone(440, 18.2);
  pc.machine().Beep();
  pc.machine().PauseTicks(9.1);
  // At 18.2 ticks a second the tone takes 1 second and the pause of 9.1 ticks half a second; the
  // beep adds no time.
  EXPECT_DOUBLE_EQ(pc.machine().Seconds() - before, 1.5);
  EXPECT_EQ(pc.sound.beeps, 1);
  ASSERT_EQ(pc.sound.tones.size(), 1u);
  EXPECT_EQ(pc.sound.tones[0], (std::pair<int, double>{440, 18.2}));
}

TEST_F(HeadlessTest, StarterRecordsOrRaises53AndDevicesBehave) {
  HeadlessMachine pc(dir_);
  Machine& m = pc.machine();
  try {
    m.StartProgram("C:zelkbaux", std::string("state"));
    FAIL() << "missing program started";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.number(), 53);
  }
  std::ofstream(dir_ / "zelkbaux") << "#!zel /bin/true\n";
  // The headless starter throws ProgramStarted where a real start would replace the process, so
  // the test can look at the name and state passed on.
  try {
    m.StartProgram("C:zelkbaux", std::string("state"));
    FAIL() << "no ProgramStarted";
  } catch (const ProgramStarted& started) {
    EXPECT_EQ(started.pcName, "C:zelkbaux");
    EXPECT_EQ(started.sharedState, "state");
  }
  // One entry after two attempts: the start that raised 53 was not recorded.
  ASSERT_EQ(pc.starter.started.size(), 1u);

  auto printer = m.printer().Open(m.drives(), "PRN");
  printer->Write("line\r\n");
  printer->Close();
  EXPECT_EQ(pc.printer.printed, "line\r\n");
  // The number set here is the error the printer raises; opening still works and the failure comes
  // at the write.
  pc.printer.failWith = 24;
  auto failing = m.printer().Open(m.drives(), "PRN");
  try {
    failing->Write("x");
    FAIL();
  } catch (const SystemError& e) {
    EXPECT_EQ(e.number(), 24);
  }
  try {
    // This machine was given no serial port, so opening one raises 68.
    m.serial().Open(LineParameters{});
    FAIL();
  } catch (const SystemError& e) {
    EXPECT_EQ(e.number(), 68);
  }
}

}  // namespace
}  // namespace zel::platform
