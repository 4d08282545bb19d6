/*
 * Runs the launcher inside the test process on a simulated machine: a test lays out the
 * configuration files, queues the keys, runs the launcher and then looks at screen, sound, clock
 * and files. A started program arrives as a platform::ProgramStarted exception, which RunToStart
 * turns into the program's name, while quitting and fatal errors come back as a LauncherOutcome.
 * The keys must be queued before the run, because a launcher that asks for more of them ends in
 * platform::ScriptExhausted. Tests that loop over cases take a new machine for each, so that beeps
 * do not add up from one to the next.
 */
#include "launcher/launcher.h"

#include <set>

#include "startup_fixture.h"

namespace zel::startup_test {
namespace {

using foundation::ProgramId;

class LauncherTest : public StartupTest {
 protected:
  launcher::LauncherOutcome Run() {
    foundation::Console& console = NewConsole(ProgramId::kLauncher);
    return launcher::RunLauncher(console);
  }
  // Runs the launcher expecting it to start a program; returns the name it started.
  std::string RunToStart() {
    try {
      Run();
    } catch (const platform::ProgramStarted& started) {
      EXPECT_FALSE(started.sharedState) << "the launcher starts programs anew";
      return started.pcName;
    }
    ADD_FAILURE() << "no program started\n" << pc().ScreenText();
    return "";
  }
  // Joins each name with its modification time, so a file rewritten with the same bytes shows up
  // as a change too.
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir())) {
      names.insert(
          entry.path().filename().string() + ":" +
          std::to_string(std::filesystem::last_write_time(entry).time_since_epoch().count()));
    }
    return names;
  }
  // Lays out a stub for each of the four selections. The prefix has to be the data base name in
  // spec: with "cardio", selection 1 looks for "cardioinfer".
  void InstallPrograms(const std::string& name = "zel") {
    for (const char* program : {"infer", "kbmgr", "comms", "chart"}) {
      Put(name + program, "#!zel /bin/true\n");
    }
  }
};

TEST_F(LauncherTest, TitleScreenStarTraceAndMenu) {
  const double start = pc().clock.Seconds();
  foundation::Console& console = NewConsole(ProgramId::kLauncher);
  launcher::DrawTitleScreen(console);
  EXPECT_EQ(pc().Region(1, 50, 52), "ZEL");
  EXPECT_EQ(pc().Attribute(1, 50), 0x0F);
  EXPECT_EQ(pc().Region(4, 50, 58), "Veridan's");
  EXPECT_EQ(pc().Attribute(4, 50), 0x07);
  EXPECT_EQ(pc().Region(8, 50, 60), "Version 5.0");
  // The horizontal axis: ten line characters in columns 1 to 10, the crossing with the vertical
  // axis in column 11, and one more line character in column 12.
  EXPECT_EQ(pc().Region(18, 1, 12), std::string(10, '\xC4') + "\xC5\xC4");
  EXPECT_EQ(pc().Region(5, 11, 11), "\xB3");
  EXPECT_EQ(pc().Region(23, 11, 11), "\xB3");
  // The vertical axis ends in row 23, so the row below it must be blank in that column.
  EXPECT_EQ(pc().Region(24, 11, 11), " ");
  for (auto [row, column] : {std::pair{16, 14}, {17, 24}, {1, 31}, {16, 70}}) {
    EXPECT_EQ(pc().Region(row, column, column), "*") << row << "," << column;
    EXPECT_EQ(pc().Attribute(row, column), 0x0F);
  }
  ASSERT_EQ(pc().sound.tones.size(), 1u);
  EXPECT_EQ(pc().sound.tones[0], std::make_pair(3000, 2.0));
  // 16 pauses of 2 ticks and the tone of 2 ticks.
  EXPECT_NEAR(pc().clock.Seconds() - start, 34 / platform::kTicksPerSecond, 1e-9);
  EXPECT_EQ(pc().Region(17, 38, 54), "Program selection");
  EXPECT_EQ(pc().Region(19, 32, 67), "1) Diagnostic decision-support-ZEL/D");
  EXPECT_EQ(pc().Region(23, 32, 38), "5) Quit");
  EXPECT_EQ(pc().Region(25, 26, 66), "Please press number of desired selection.");
  EXPECT_FALSE(pc().machine().video.cursorVisible);
}

TEST_F(LauncherTest, OnlyTheDigitsOneToFiveAct) {
  LayOutDataBase();
  InstallPrograms();
  pc().keyboard.Text("06aZ ");
  pc().keyboard.Keys({"F1", "Enter"});
  pc().keyboard.Text("3");
  EXPECT_EQ(RunToStart(), "zelcomms");
  // Five characters from "06aZ " and the two named keys are refused with one beep each, 5 + 2 = 7;
  // the 3 then acts without a beep.
  EXPECT_EQ(pc().sound.beeps, 7);
}

TEST_F(LauncherTest, EachSelectionStartsItsProgram) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "zelinfer"}, {"2", "zelkbmgr"}, {"3", "zelcomms"}, {"4", "zelchart"}};
  for (auto [key, program] : cases) {
    NewMachine(true);
    LayOutDataBase();
    InstallPrograms();
    pc().keyboard.Text(key);
    EXPECT_EQ(RunToStart(), program);
    EXPECT_EQ(Get("drives.zel"), "C:,C:\r\n") << "a sound configuration is kept";
  }
}

TEST_F(LauncherTest, QuitTouchesNoFile) {
  LayOutDataBase();
  // A selection would rewrite this invalid name to "zel", so an unchanged listing shows that
  // quitting comes before spec is put right.
  Put("spec", "9xx\r\n");
  const auto before = Listing();
  pc().keyboard.Text("5");
  const auto outcome = Run();
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_TRUE(outcome.fatalLine.empty());
  EXPECT_EQ(Listing(), before);
  EXPECT_EQ(pc().ScreenText().find_first_not_of(" \n"), std::string::npos) << "screen cleared";
}

TEST_F(LauncherTest, AnInvalidNameInSpecIsRewrittenToZel) {
  // In turn: a name that begins with a digit, an empty one, a blank one, and one with a hyphen
  // inside.
  const char* specs[] = {"9xx\r\n", "\r\n", " \r\n", "z-el\r\n"};
  for (const char* spec : specs) {
    SCOPED_TRACE(spec);
    NewMachine(true);
    LayOutDataBase();
    InstallPrograms();
    // Replaces just the spec that LayOutDataBase wrote. The other files already carry the name
    // "zel", so the launcher finds them once it has corrected the name.
    Put("spec", spec);
    pc().keyboard.Text("2");
    EXPECT_EQ(RunToStart(), "zelkbmgr");
    EXPECT_EQ(Get("spec"), "zel\r\n");
  }
  // A valid name stays as it is.
  NewMachine(true);
  LayOutDataBase("cardio");
  InstallPrograms("cardio");
  pc().keyboard.Text("1");
  EXPECT_EQ(RunToStart(), "cardioinfer");
  EXPECT_EQ(Get("spec"), "cardio\r\n");
}

TEST_F(LauncherTest, AMissingConfigurationPieceResetsTheDrives) {
  struct Case {
    const char* name;
    const char* removed;  // a file taken away, or nullptr
    const char* drives;   // a new drives file, or nullptr
  };
  const Case cases[] = {
      {"class file missing", "class.zel", nullptr},
      {"colour file missing", "color.zel", nullptr},
      {"drives file missing", "drives.zel", nullptr},
      {"drives file with one value", nullptr, "C:\r\n"},
      {"data base diskette missing", nullptr, "C:,B:\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewMachine(true);
    LayOutDataBase();
    InstallPrograms();
    // Applied after the full layout, so that each case differs from a working configuration in one
    // piece.
    if (c.removed) std::filesystem::remove(dir() / c.removed);
    if (c.drives) Put("drives.zel", c.drives);
    pc().keyboard.Text("1");
    EXPECT_EQ(RunToStart(), "zelinfer");
    // The reset is no fatal error: the selected program has started, and both drives now read "$".
    EXPECT_EQ(Get("drives.zel"), "$,$\r\n");
  }
}

TEST_F(LauncherTest, FailuresEndWithTheFatalLineAndANonZeroStatus) {
  struct Case {
    const char* name;
    bool spec;
    const char* line;
  };
  const Case cases[] = {
      {"spec missing", false, "Error 53  in line 8 ."},
      {"program file missing", true, "Error 53  in line 12 ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewMachine(true);
    // Emptied by hand, so that the first case finds no spec and the second finds no program file.
    std::filesystem::remove_all(dir());
    std::filesystem::create_directories(dir());
    if (c.spec) LayOutDataBase();
    pc().keyboard.Text("2");
    const auto outcome = Run();
    EXPECT_NE(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.fatalLine, c.line);
    EXPECT_EQ(pc().Region(24, 1, static_cast<int>(outcome.fatalLine.size())), outcome.fatalLine);
    EXPECT_EQ(pc().sound.beeps, 1);
    // The flag that lays the files out is also the expected result: without a spec the launcher
    // must not write one, nor a drives file.
    EXPECT_EQ(Exists("spec"), c.spec) << "nothing is created in a wrong directory";
    EXPECT_EQ(Exists("drives.zel"), c.spec);
  }
}

TEST_F(LauncherTest, MissingPatientFilerAsksForItsDiskette) {
  LayOutDataBase();
  pc().keyboard.Text("4");
  // No programs are installed, so selection 4 finds its file missing. Instead of error 53 it
  // prompts and waits for a key; the script is empty by then, which stops the run with the prompt
  // still on the screen.
  EXPECT_THROW(Run(), platform::ScriptExhausted);
  EXPECT_EQ(pc().Region(11, 7, 72),
            "Please insert ZEL Patient Filer diskette in the program drive, and");
  EXPECT_EQ(pc().Region(13, 13, 65), "press the <Enter> key when you are ready to continue.");

  // Any key but Esc tries again; Esc ends the launcher normally.
  NewMachine(true);
  pc().keyboard.Text("4x");
  pc().keyboard.Key("Esc");
  const auto outcome = Run();
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_TRUE(outcome.fatalLine.empty());
  // Nothing left over means that "x" was taken as a retry, which failed again, and that Esc
  // answered the second prompt.
  EXPECT_EQ(pc().keyboard.Remaining(), 0u);
}

}  // namespace
}  // namespace zel::startup_test
