#include "console_fixture.h"
#include "foundation/errors.h"

namespace zel::foundation::testing {
namespace {

class DisketteTest : public ConsoleTest {
 protected:
  DisketteTest() { UseDisketteDataBaseDrive(); }
  void Label(const std::string& text) { Put("B/dsknam.zel", text + "\r\n"); }
};

TEST_F(DisketteTest, AcceptedLabelsNeedNoPrompt) {
  for (const std::string label : {"Data Base", "B:"}) {
    Label(label);
    CheckDataBaseDiskette(console);  // no keys: a prompt would run out of script
    EXPECT_EQ(console.failure.LabelRead, label);
  }
  Label("B:");
  CheckDiskette(console, "Program", 2);
  EXPECT_EQ(headless.sound.beeps, 0);
}

TEST_F(DisketteTest, HardDiskDataBaseDriveIsNotChecked) {
  console.config.DataBaseDriveNumber = 3;
  CheckDataBaseDiskette(console);
  CheckTelecomDiskette(console);
  EXPECT_EQ(console.failure.LabelRead, "");
}

TEST_F(DisketteTest, EscAtTheInsertPromptBypassesWithoutReadingAgain) {
  Label("Program");
  WriteScreenText(console, "work", 5, 5);
  headless.keyboard.Key("Esc");
  CheckDataBaseDiskette(console);
  EXPECT_EQ(headless.sound.beeps, 1);
  EXPECT_EQ(headless.Region(5, 5, 8), "work");  // the screen comes back

  headless.keyboard.Key("Enter");  // read again: still wrong
  EXPECT_THROW(CheckDataBaseDiskette(console), platform::ScriptExhausted);
  EXPECT_EQ(Trimmed(10).substr(26), "Incorrect diskette inserted,");
  EXPECT_EQ(Trimmed(14).substr(19), "Or, press <Esc> to bypass diskette check.");
}

TEST_F(DisketteTest, InsertPromptText) {
  Label("Telecommunications");
  EXPECT_THROW(CheckDataBaseDiskette(console), platform::ScriptExhausted);
  EXPECT_EQ(Trimmed(10).substr(18), "Insert Data Base diskette in drive B, and");
  EXPECT_EQ(Trimmed(12).substr(26), "press <Enter> to continue.");
}

TEST_F(DisketteTest, SecondReadAcceptsOnlyTheExactLabel) {
  Label("Program");
  headless.keyboard.Keys({"Enter", "Enter"});
  // Label still wrong after Enter: the incorrect prompt, Enter, the insert prompt again.
  EXPECT_THROW(CheckDataBaseDiskette(console), platform::ScriptExhausted);
  EXPECT_NE(Row(10).find("Insert Data Base diskette"), std::string::npos);
}

TEST_F(DisketteTest, MissingLabelFileOffersTheIncorrectDisketteWayOut) {
  headless.keyboard.Key("Enter");  // "Not a ZEL diskette": Enter reads again
  EXPECT_THROW(CheckDataBaseDiskette(console), platform::ScriptExhausted);
  EXPECT_NE(Row(11).find("Not a ZEL diskette; insert correct diskette, and"), std::string::npos);

  headless.keyboard.Keys({"Esc", "Esc"});  // Esc: the incorrect prompt, Esc bypasses
  CheckDataBaseDiskette(console);
  EXPECT_EQ(headless.keyboard.Remaining(), 0u);
}

TEST_F(DisketteTest, EscOutOfAPermanentDiskNotReady) {
  // Drive A: has no directory at all: every read is "disk not ready".
  headless.keyboard.Keys({"Enter", "Enter", "Esc"});
  CheckDiskette(console, "Program", 1);
  EXPECT_EQ(console.failure.ErrorNumber, platform::kDiskNotReady);
  EXPECT_EQ(headless.keyboard.Remaining(), 0u);
}

TEST_F(DisketteTest, GeneralFailureOfTheLabelReadLeavesForTheMainMenuExceptInEditr) {
  // A directory in place of the label file cannot be read: a failure with the general message.
  std::filesystem::create_directories(directory / "B" / "dsknam.zel");
  for (ProgramId program : {ProgramId::kKbmgr, ProgramId::kInfer}) {
    SCOPED_TRACE(static_cast<int>(program));
    console.profile = &test_support::ProfileOf(program);
    headless.keyboard.Key("Enter");
    EXPECT_THROW(CheckDataBaseDiskette(console), ReturnToMainMenu);
    EXPECT_EQ(headless.keyboard.Remaining(), 0u);
  }
  console.profile = &test_support::ProfileOf(ProgramId::kEditr);
  headless.keyboard.Keys({"Enter", "Esc"});  // the message, then Esc at the incorrect prompt
  CheckDataBaseDiskette(console);
  EXPECT_EQ(console.key.KeyCode, 27);
  EXPECT_EQ(headless.keyboard.Remaining(), 0u);
  headless.keyboard.Key("Enter");
  EXPECT_THROW(CheckDataBaseDiskette(console), platform::ScriptExhausted);
  EXPECT_EQ(Trimmed(10).substr(26), "Incorrect diskette inserted,");
}

TEST_F(DisketteTest, LabelFileName) {
  EXPECT_EQ(LabelFileName(console, 2), "B:dsknam.zel");
  EXPECT_EQ(LabelFileName(console, 1), "A:dsknam.zel");
}

}  // namespace
}  // namespace zel::foundation::testing
