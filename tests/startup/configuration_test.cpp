/*
 * Runs the configuration menus and the startup reader on a simulated machine. A test puts files in
 * the machine's directory, queues keystrokes, makes one call and then looks at the console's
 * settings, the written files, the beeps and the screen. The keys have to be queued before the
 * call, because the menu reads them while it runs; a menu that wants more keys than the script
 * holds ends with ScriptExhausted. The start reads the name in spec first, then the drives, and
 * the colours last, with the drive menu stepping in when the drives are unusable.
 */
#include "foundation/configuration.h"

#include "foundation/configuration_menus.h"
#include "foundation/screen.h"
#include "platform/system_error.h"
#include "startup_fixture.h"

namespace zel::startup_test {
namespace {

using foundation::ProgramId;

class ConfigurationTest : public StartupTest {};

TEST_F(ConfigurationTest, DriveLettersAreStoredAsTypedAndOnlyLettersPass) {
  for (ProgramId program : {ProgramId::kInfer, ProgramId::kKbmgr, ProgramId::kComms}) {
    SCOPED_TRACE(foundation::ProgramName(program));
    // Each program gets a new machine, so the beeps are counted from zero and the same total holds
    // in every round.
    NewMachine(true);
    Put("A/dsknam.zel", "Program\r\n");  // drive A: exists as a directory of its own
    foundation::Console& console = NewConsole(program);
    console.config.DataBaseName = "zel";
    console.screen.TitlePrefix = test_support::ProfileOf(program).titlePrefix;
    auto& keys = pc().keyboard;
    // Refused at the program drive: space, empty field, Esc, Ctrl-D, a digit, a slash.
    keys.Keys({"Space", "Enter", "Esc", "Ctrl-D"});
    keys.Text("1\r/\ra\r");
    keys.Text("b\r");
    foundation::SystemConfigurationMenu(console);

    // One beep for each refusal: four for the single keys, then one for "1" with its Enter and one
    // for "/" with its Enter. The letters a and b pass silently.
    EXPECT_EQ(pc().sound.beeps, 6);
    EXPECT_EQ(console.config.ProgramDrive, "a:");
    EXPECT_EQ(console.config.DataBaseDrive, "b:");
    // Drives are numbered from A = 1, whatever the case of the stored letter.
    EXPECT_EQ(console.config.ProgramDriveNumber, 1);
    EXPECT_EQ(console.config.DataBaseDriveNumber, 2);
    EXPECT_EQ(console.failure.CheckDrive, 2);
    EXPECT_EQ(Get("drives.zel"), "a:,b:\r\n");
    EXPECT_EQ(Get("A/drives.zel"), "a:,b:\r\n") << "also written on the program drive";
    EXPECT_TRUE(pc().ScreenContains(test_support::ProfileOf(program).titlePrefix +
                                    ": System Configuration Menu"));
    // Both copies go, so the next program's checks can't be met by files this round wrote.
    std::filesystem::remove_all(dir() / "A");
    std::filesystem::remove(dir() / "drives.zel");
  }
}

// Esc is a valid answer at the second question, so it makes no beep, unlike Esc at the program
// drive. The "a" already accepted is thrown away and both questions are asked again, taking "C"
// and then "c".
TEST_F(ConfigurationTest, EscAtTheDataBaseDriveStartsTheMenuAgain) {
  foundation::Console& console = NewConsole(ProgramId::kKbmgr);
  console.config.DataBaseName = "zel";
  pc().keyboard.Text("a\r");
  pc().keyboard.Key("Esc");
  pc().keyboard.Text("C\rc\r");
  foundation::SystemConfigurationMenu(console);
  EXPECT_EQ(pc().sound.beeps, 0);
  EXPECT_EQ(console.config.ProgramDrive, "C:");
  EXPECT_EQ(console.config.DataBaseDrive, "c:");
  EXPECT_EQ(console.config.DataBaseDriveNumber, 3);
  EXPECT_EQ(Get("drives.zel"), "C:,c:\r\n");
  // Nothing is written until both drives are answered, so the abandoned "a" leaves no file behind.
  EXPECT_FALSE(Exists("A/drives.zel"));
}

TEST_F(ConfigurationTest, ColourFileHoldsBothNumbersInPrintForm) {
  foundation::Console& console = NewConsole(ProgramId::kComms);
  console.config.DataBaseName = "zel";
  console.config.ProgramDrive = "C:";
  pc().keyboard.Text("7\r1\r");
  foundation::ColorReconfigurationMenu(console);
  // Each number has a blank on both sides; ReadColorFile must accept this same form, as the last
  // check shows.
  EXPECT_EQ(Get("color.zel"), " 7 , 1 \r\n");
  EXPECT_EQ(console.config.ForegroundColor, 7);
  EXPECT_EQ(console.config.BackgroundColor, 1);
  // The attribute holds the background in the high four bits and the foreground in the low four: 1
  // * 16 + 7 = 0x17.
  EXPECT_EQ(console.screen.TextAttribute, 0x17);
  EXPECT_EQ(pc().sound.beeps, 0);
  EXPECT_EQ(foundation::ReadColorFile(pc().machine().drives(), "color.zel"), std::make_pair(7, 1));
}

// The one colour reader serves the start, the colour menu's rule and the data-base check.
TEST_F(ConfigurationTest, ColourFilesBreakingTheRuleAreDamaged) {
  // Range and wholeness are judged before equality: " 0 , 0 " passes the first test and fails the
  // second, while a missing second number or an empty file already fails the first.
  struct Case {
    const char* bytes;
    const char* problem;  // empty: read as (3, 1)
  } cases[] = {
      {" 3 , 1 \r\n", ""},
      {" 3 , 3 \r\n", "its foreground and background are the same colour"},
      {" 0 , 0 \r\n", "its foreground and background are the same colour"},
      {" 8 , 1 \r\n", "its colours are not whole numbers from 0 to 7"},
      {" 2.5 , 1 \r\n", "its colours are not whole numbers from 0 to 7"},
      {" 3 \r\n", "its colours are not whole numbers from 0 to 7"},
      {"", "its colours are not whole numbers from 0 to 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Put("color.zel", c.bytes);
    if (std::string(c.problem).empty()) {
      EXPECT_EQ(foundation::ReadColorFile(pc().machine().drives(), "color.zel"),
                std::make_pair(3, 1));
      continue;
    }
    try {
      foundation::ReadColorFile(pc().machine().drives(), "color.zel");
      // Reached only when the reader returns normally; the message then names the missing refusal
      // instead of letting the case pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const platform::SystemError& e) {
      EXPECT_EQ(e.number(), platform::kDamagedFile);
      EXPECT_EQ(std::string(e.what()),
                std::string("The file color.zel is damaged: ") + c.problem + ".");
    }
  }
  EXPECT_FALSE(foundation::AreColorsUsable(5, 5));
  EXPECT_TRUE(foundation::AreColorsUsable(5, 6));
}

TEST_F(ConfigurationTest, EqualColoursStopTheStartWithError100) {
  Put("spec", "zel\r\n");
  // The drives are usable, so the start doesn't turn to the menu and gets as far as the colours.
  Put("drives.zel", "C:,C:\r\n");
  Put("color.zel", " 7 , 7 \r\n");
  foundation::Console& console = NewConsole(ProgramId::kInfer);
  pc().keyboard.Key("Esc");
  EXPECT_ANY_THROW(foundation::ReadStartupConfiguration(console));
  // The throw alone proves little, since an exhausted key script throws too. The recorded number
  // ties the stop to the damaged colour file.
  EXPECT_EQ(console.failure.ErrorNumber, platform::kDamagedFile);
}

TEST_F(ConfigurationTest, MonochromeTakesOnlyBlackAndWhiteAndTheColoursMustDiffer) {
  NewMachine(false);
  foundation::Console& console = NewConsole(ProgramId::kKbaux);
  console.config.DataBaseName = "zel";
  console.config.ProgramDrive = "C:";
  // Foreground: 3 refused on monochrome, 7 taken. Background: 7 equals the foreground,
  // 2 refused on monochrome, a leading space refused, 0 taken.
  pc().keyboard.Text("3\r7\r7\r2\r ");
  // The space before this had no Enter after it: it is refused as it is typed and leaves the field
  // empty, so the 0 stands alone.
  pc().keyboard.Text("0\r");
  foundation::ColorReconfigurationMenu(console);
  EXPECT_EQ(pc().sound.beeps, 4);
  EXPECT_EQ(Get("color.zel"), " 7 , 0 \r\n");
}

TEST_F(ConfigurationTest, EscapeLeavesTheColoursAsTheyWere) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
  };
  // In the second case 4 is accepted as foreground, the first Esc goes back to that question and
  // the second leaves the menu. The 4 must not survive, although it had been accepted.
  const Case cases[] = {
      {"Esc at the foreground", {"Esc"}},
      {"Esc at the background restores the foreground", {"4", "Enter", "Esc", "Esc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewMachine(true);
    foundation::Console& console = NewConsole(ProgramId::kInfer);
    console.config.DataBaseName = "zel";
    console.config.ProgramDrive = "C:";
    // The starting colours differ from the typed 4, so a value that wasn't restored would show.
    console.config.ForegroundColor = 2;
    console.config.BackgroundColor = 1;
    for (const std::string& key : c.keys) pc().keyboard.Key(key);
    foundation::ColorReconfigurationMenu(console);
    EXPECT_EQ(console.config.ForegroundColor, 2);
    EXPECT_EQ(console.config.BackgroundColor, 1);
    EXPECT_FALSE(Exists("color.zel"));
  }
}

TEST_F(ConfigurationTest, UnconfiguredDrivesLeadToTheMenuInWhiteOnBlack) {
  // Four ways to be unconfigured: placeholders instead of letters, only one drive, an empty file,
  // and digits where letters belong. Each must lead to the menu rather than to an error.
  const char* drivesFiles[] = {"$,$\r\n", "C:\r\n", "", "1:,2:\r\n"};
  for (const char* drives : drivesFiles) {
    SCOPED_TRACE(drives);
    NewMachine(true);
    Put("spec", "zel\r\n");
    Put("drives.zel", drives);
    Put("color.zel", " 3 , 1 \r\n");
    foundation::Console& console = NewConsole(ProgramId::kInfer);
    // Differs from the 3 in color.zel, so the later check shows that the file was really read.
    console.config.ForegroundColor = 2;
    pc().keyboard.Text("c\rc\r");
    foundation::ReadStartupConfiguration(console);
    EXPECT_EQ(Get("drives.zel"), "c:,c:\r\n");
    EXPECT_EQ(console.config.OwnProgramName, "zelinfer");
    EXPECT_EQ(console.config.ForegroundColor, 3) << "colours read after the menu";
    EXPECT_EQ(pc().Row(24).substr(0, 30), "Loading data...please standby.");
  }
}

TEST_F(ConfigurationTest, TheMenuOfAnUnconfiguredStartIsWhiteOnBlack) {
  Put("spec", "zel\r\n");
  Put("drives.zel", "$,$\r\n");
  foundation::Console& console = NewConsole(ProgramId::kComms);
  console.config.ForegroundColor = 4;
  console.config.BackgroundColor = 1;
  // No keys are queued, so the menu stops at its first read and the screen stays as it was drawn,
  // ready to be examined.
  EXPECT_THROW(foundation::ReadStartupConfiguration(console), platform::ScriptExhausted);
  EXPECT_TRUE(pc().ScreenContains("ZEL/T: System Configuration Menu"));
  // 0x07 is white (7) on black (0). The configured 4 on 1 would have given 0x14.
  EXPECT_EQ(pc().Attribute(24, 1), 0x07);
  EXPECT_EQ(pc().Attribute(10, 18), 0x07);
}

TEST_F(ConfigurationTest, AMissingOrInvalidSpecStopsTheStart) {
  struct Case {
    const char* spec;  // nullptr: no file
    const char* message;
  };
  // A missing file gives error 53. A name that starts with a digit, is empty or contains a dot
  // gives error 64.
  const Case cases[] = {
      {nullptr, "Error 53  in line 3 ."},
      {"9xx\r\n", "Error 64  in line 3 ."},
      {"\r\n", "Error 64  in line 3 ."},
      {"a.b\r\n", "Error 64  in line 3 ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec ? c.spec : "(missing)");
    // Takes away the previous round's file; without this, a case with no spec would find an old
    // one.
    std::filesystem::remove(dir() / "spec");
    if (c.spec) Put("spec", c.spec);
    foundation::Console& console = NewConsole(ProgramId::kKbmgr);
    try {
      foundation::ReadStartupConfiguration(console);
      ADD_FAILURE() << "start went on";
    } catch (const foundation::FatalStartup& fatal) {
      EXPECT_EQ(fatal.message, c.message);
    }
    // The start ends before the drive menu, which would have written this file.
    EXPECT_FALSE(Exists("drives.zel"));
  }
}

TEST(Naming, FileAndProgramNames) {
  foundation::Configuration config;
  config.DataBaseName = "cardio";
  config.ProgramDrive = "A:";
  EXPECT_EQ(foundation::ProgramFileName(config, ProgramId::kKbaux), "A:cardiokbaux");
  EXPECT_EQ(foundation::ProgramBaseName("zel", ProgramId::kChart), "zelchart");
  // The dot belongs to the stem that is passed in; the function only joins drive, stem and data
  // base name.
  EXPECT_EQ(foundation::DataFileName("B:", "disease.", "zel"), "B:disease.zel");
  EXPECT_EQ(foundation::DriveNumber("a:"), 1);
  EXPECT_EQ(foundation::DriveNumber("C:"), 3);
  // A digit is allowed after the first character but not as the first, and a blank is refused.
  EXPECT_TRUE(foundation::IsValidDataBaseName("zel2"));
  EXPECT_FALSE(foundation::IsValidDataBaseName("2zel"));
  EXPECT_FALSE(foundation::IsValidDataBaseName("ze l"));
}

}  // namespace
}  // namespace zel::startup_test
