// The main menu: its layout, the keys carried out here, the keys that continue in kbaux, the
// programs started anew, and the end with P.
#include "foundation/program_switch.h"
#include "foundation/shared_state.h"
#include "kbmgr_fixture.h"

namespace zel::kb_editor::testing {
namespace {

using MenuTest = KbmgrTest;

// The whole session is scripted before Run starts, so the lambda given to Then executes later, at
// its place among the keys, and reads ed and the screen as they stand at that moment.
TEST_F(MenuTest, ShowsTheMenuAsTabledBeepsOutsideAToRAndQuitsWithP) {
  AddDisease("Alpha", {{1}});
  Write();
  NewMachine();
  Then([this] {
    EXPECT_NE(Row(2).find("ZEL/M: Main Menu"), std::string::npos) << Screen();
    EXPECT_EQ(Region(4, 8, 15), "DISEASES");
    EXPECT_EQ(Region(8, 10, 29), "C)  DELETE a disease");
    EXPECT_EQ(Region(16, 10, 32), "H)  DELETE an attribute");
    EXPECT_EQ(Region(21, 10, 36), "J)  DELETE a classification");
    EXPECT_EQ(Region(6, 43, 73), "K)  DISEASES     L)  ATTRIBUTES");
    EXPECT_EQ(Region(12, 43, 72), "O)  PATIENT FILER     P)  QUIT");
    EXPECT_EQ(Region(17, 47, 74), "Adjusted Standardized Amount");
    EXPECT_EQ(Region(21, 43, 52), "R)  COLORS");
    // Headings bright, items in the normal colours.
    EXPECT_EQ(Attribute(4, 8), 15);
    EXPECT_EQ(Attribute(6, 10), 7);
    EXPECT_EQ(ed->console.config.OwnProgramName, "zelkbmgr");
  });
  // z lies past R and 9 is no letter, so neither is a menu item; the p that follows still has to
  // work, which shows the menu kept waiting.
  ExpectBeeps(2, {"z", "9"});
  Keys({"p"});
  Run();
  EXPECT_TRUE(quit);
  // Quitting has to leave all 25 rows of 80 columns blank.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
}

TEST_F(MenuTest, TheOtherProgramsItemsContinueInKbauxWithTheKey) {
  Write();
  PutProgramFile("zelkbaux");
  // E, K and Q come again as capitals to cover both cases of a key.
  for (const char key : std::string("efghijklqrEKQ")) {
    SCOPED_TRACE(key);
    // started outlives a round; without the reset, a key that starts nothing would pass on the
    // previous key's result.
    started.reset();
    NewMachine();
    Keys({std::string(1, key)});
    Run();
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->pcName, "C:zelkbaux");
    ASSERT_TRUE(started->sharedState.has_value());
    const auto state = foundation::Deserialize(*started->sharedState);
    ASSERT_TRUE(state.has_value());
    // The key is handed over as a capital whichever case was typed: both e and E arrive as 'E'.
    EXPECT_EQ(state->key.KeyCode, std::toupper(key));
    EXPECT_EQ(state->config.OwnProgramName, "zelkbmgr");
    EXPECT_EQ(state->config.DataBaseName, "zel");
  }
}

TEST_F(MenuTest, TelecommunicationsDiagnosticsAndPatientFilerStartAnew) {
  Write();
  const struct {
    const char* key;
    const char* program;
  } cases[] = {{"m", "C:zelcomms"}, {"N", "C:zelinfer"}, {"o", "C:zelchart"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Dropping the two characters of "C:" gives the bare file name, so "C:zelcomms" needs the file
    // zelcomms.
    PutProgramFile(std::string(c.program).substr(2));
    started.reset();
    NewMachine();
    Keys({c.key});
    Run();
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->pcName, c.program);
    // No state handed over is what tells a fresh start from the continuation in kbaux.
    EXPECT_FALSE(started->sharedState.has_value());
  }
}

TEST_F(MenuTest, AMissingProgramFileIsReportedAndTheMenuStays) {
  Write();
  NewMachine();
  // No program file was put in the directory, so N has nothing to start.
  Keys({"n"});
  Then([this] { EXPECT_TRUE(Shows("File not found; insert correct diskette, and")) << Screen(); });
  Keys({"<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("ZEL/M: Main Menu")) << Screen(); });
  Keys({"P"});
  Run();
  EXPECT_TRUE(quit);
  EXPECT_FALSE(started.has_value());
}

}  // namespace
}  // namespace zel::kb_editor::testing
