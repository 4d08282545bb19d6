// The launcher as the user meets it: the title screen and menu, keys it ignores, quitting, and
// the repairs it makes to the configuration before it starts the workstation.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "terminal_fixture.h"

namespace zel::system_e2e {
namespace {

// Every file of the working directory with its bytes and time of last change.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> Snapshot(
    const std::filesystem::path& dir) {
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    files[entry.path().filename().string()] = {
        entry.is_regular_file() ? ReadFile(entry.path()) : std::string(),
        std::filesystem::symlink_status(entry.path()).type() == std::filesystem::file_type::symlink
            ? std::filesystem::file_time_type()
            : entry.last_write_time()};
  }
  return files;
}

using LauncherSystem = SystemOnTerminal;

TEST_F(LauncherSystem, OtherKeysBeepAndFiveQuitsTouchingNoFile) {
  const auto before = Snapshot(work_);
  StartLauncher();
  ASSERT_TRUE(WaitFor("Please press number of desired selection."));
  const std::string menu = Pane();
  for (const char* text : {"ZEL", "Veridan's", "Data Base", "Version 5.0", "Program selection",
                           "1) Diagnostic decision-support-ZEL/D", "2) Data base management-ZEL/M",
                           "3) Telecommunications-ZEL/T", "4) Patient Filer", "5) Quit", "\u253c"})
    EXPECT_NE(menu.find(text), std::string::npos) << text << " missing from\n" << menu;

  // The star trace's tone rings the bell once; it must be logged before beeps are counted.
  ASSERT_TRUE(WaitUntil([&] { return Beeps() >= 1; }, "the tone of the star trace"));
  for (const char* key : {"0", "6", "a", "Q"}) {
    const long beeps = Beeps();
    Send(key);
    EXPECT_TRUE(WaitUntil([&] { return Beeps() > beeps; }, std::string("a beep for ") + key));
    EXPECT_EQ(Pane(), menu) << "after " << key;
  }

  Send("5");
  EXPECT_EQ(WaitForEnd(), "0");
  EXPECT_EQ(Snapshot(work_), before) << "quitting changed the working directory";
}

struct Repair {
  const char* what;
  std::function<void(const std::filesystem::path& work)> prepare;
  const char* screen;  // what the started workstation shows
  const char* file;
  const char* content;  // the file's bytes afterwards
};

void PrintTo(const Repair& repair, std::ostream* out) {
  *out << repair.what;
}

class LauncherRepairs : public SystemOnTerminal, public ::testing::WithParamInterface<Repair> {};

void WriteSpec(const std::filesystem::path& work, const std::string& bytes) {
  std::ofstream(work / "spec", std::ios::binary) << bytes;
}

TEST_P(LauncherRepairs, BeforeStartingTheWorkstation) {
  const Repair& repair = GetParam();
  repair.prepare(work_);
  StartLauncher();
  ASSERT_TRUE(WaitFor("5) Quit"));
  Send("1");
  EXPECT_TRUE(WaitFor(repair.screen));
  EXPECT_EQ(Read(repair.file), repair.content);
}

INSTANTIATE_TEST_SUITE_P(
    , LauncherRepairs,
    ::testing::Values(
        // Without the class file the data base drive is not where the drives file says.
        Repair{"ClassFileMissing",
               [](const auto& work) { std::filesystem::remove(work / "class.zel"); },
               "ZEL/D: System Configuration Menu", "drives.zel", "$,$\r\n"},
        Repair{"SpecBeginsWithADigit", [](const auto& work) { WriteSpec(work, "9xx\r\n"); },
               "ZEL/D: Main Menu", "spec", "zel\r\n"},
        Repair{"SpecEmpty", [](const auto& work) { WriteSpec(work, ""); }, "ZEL/D: Main Menu",
               "spec", "zel\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

// Without a drives file the launcher writes the unconfigured line; the workstation then asks
// for the drives and works with the answers.
TEST_F(LauncherSystem, TheWorkstationAsksForTheDrivesTheLauncherCouldNotFind) {
  std::filesystem::remove(work_ / "drives.zel");
  StartLauncher();
  ASSERT_TRUE(WaitFor("5) Quit"));
  Send("1");
  ASSERT_TRUE(WaitFor("ZEL/D: System Configuration Menu"));
  EXPECT_EQ(Read("drives.zel"), "$,$\r\n");
  ASSERT_TRUE(WaitFor("Enter letter of program drive (A or C):"));
  Send("C Enter");
  ASSERT_TRUE(WaitFor("Enter letter of data base drive (B or C):"));
  Send("C Enter");
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  EXPECT_EQ(Read("drives.zel"), "C:,C:\r\n");
}

TEST_F(LauncherSystem, KeysTypedAheadReachTheStartedProgram) {
  StartLauncher();
  ASSERT_TRUE(WaitFor("5) Quit"));
  Type("1A");  // A reaches the workstation's main menu, started by the 1
  EXPECT_TRUE(WaitFor("Classifications Menu"));
}

}  // namespace
}  // namespace zel::system_e2e
