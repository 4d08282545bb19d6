// The main menu of comms: its screen, the keys it refuses and the ways out of the program.
#include "comms_fixture.h"

namespace zel::telecom::testing {
namespace {

using MainMenuTest = CommsTest;

// Each of the three keys is refused with one beep and the menu stays. The run ends when the keys
// are used up, which leaves the screen to be compared; small k then ends it with kQuit instead.
TEST_F(MainMenuTest, StartsAtTheMainMenuRefusesOtherKeysAndQuitsWithSmallK) {
  Keys({"x", "<F10>", "1"});
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  EXPECT_EQ(Region(2, 32, 47), "ZEL/T: Main Menu") << Screen();
  EXPECT_EQ(Region(9, 9, 24), "A)  Command mode");
  EXPECT_EQ(Region(19, 43, 50), "K)  Quit");
  EXPECT_EQ(Code(22, 1), 204);
  EXPECT_EQ(Code(24, 79), 188);
  EXPECT_EQ(Beeps(), 3);
  Keys({"k"});
  EXPECT_EQ(Run(CommsScreen::kMainMenu), Ended::kQuit);
  EXPECT_FALSE(Shows("Main Menu"));
}

TEST_F(MainMenuTest, LeavesForTheOtherProgramsByTheirProgramFiles) {
  struct Case {
    const char* key;
    const char* program;
  };
  for (const Case& c : {Case{"h", "zelkbmgr"}, Case{"I", "zelinfer"}, Case{"j", "zelchart"}}) {
    SCOPED_TRACE(c.key);
    // A file of that name is put in place first, so that the menu finds a program to start.
    Put(c.program, "#!/bin/sh\n");
    Keys({c.key});
    ASSERT_EQ(Start(), Ended::kStartedProgram) << Screen();
    EXPECT_NE(startedProgram.find(c.program), std::string::npos) << startedProgram;
  }
}

}  // namespace
}  // namespace zel::telecom::testing
