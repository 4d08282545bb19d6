/*
 * Runs the help viewer on a simulated console, both directly through ShowHelpFile and as the F1
 * overlay of InputField. A test stores a help file with Put, queues its keys, makes the call and
 * reads the screen back. The keys must be queued first, because a read from an empty script throws
 * ScriptExhausted. Several tests use that exception on purpose: it stops the viewer at its next
 * key read and leaves the page or message box on the screen for inspection.
 */
#include "foundation/help.h"

#include "console_fixture.h"
#include "foundation/input_field.h"

namespace zel::foundation::testing {
namespace {

class HelpTest : public ConsoleTest {
 protected:
  // 78-byte records: the kind, then the text padded to 77 characters.
  static std::string Records(const std::vector<std::pair<char, std::string>>& records) {
    // A text may have at most 77 characters, because the padding count is unsigned and would wrap
    // for a longer one. "help text" has 9, so it gets 68 blanks.
    std::string bytes;
    for (const auto& [kind, text] : records) {
      bytes += kind;
      bytes += text + std::string(77 - text.size(), ' ');
    }
    return bytes;
  }
  // Dots cover the whole page, so a cell the help box blanked can be told from one it never
  // touched.
  void Background() {
    ClearScreen(console);
    for (int row = 1; row <= 25; ++row) WriteScreenText(console, std::string(80, '.'), row, 1);
  }
};

// The 'S' in record 2 closes the topic, so the first page holds two texts and two empty rows.
// Space at the end of a topic goes back to its first record, not on to "next topic", which is why
// row 4 must be blank.
TEST_F(HelpTest, PagesAndWrapsAfterTheEndOfTopic) {
  Put("helpzelm",
      Records(
          {{'C', "first line"}, {'S', "end of topic"}, {'C', "next topic"}, {'S', "next end"}}));
  Background();
  headless.keyboard.Keys({"x", "Space"});  // "x" is ignored
  EXPECT_THROW(ShowHelpFile(console, 1), platform::ScriptExhausted);
  EXPECT_EQ(headless.Region(2, 2, 11), "first line");  // back at the topic's start
  EXPECT_EQ(headless.Region(3, 2, 13), "end of topic");
  EXPECT_EQ(headless.Region(4, 2, 78), std::string(77, ' '));
  // The hint is taken from the message table, so rewording it does not break the test. It sits on
  // row 6, the last row of the box, below the four text rows 2 to 5.
  const std::string& hint = console.messages.set2[7];
  EXPECT_EQ(headless.Region(6, 1, static_cast<int>(hint.size())), hint);
  EXPECT_EQ(headless.Attribute(6, 1), 0x70);  // reverse colours
  EXPECT_EQ(Code(1, 1), glyph::kTopLeft);
  EXPECT_EQ(At(7, 1), '.');  // nothing below the help box
}

TEST_F(HelpTest, PageHoldsFourLinesAndContinues) {
  std::vector<std::pair<char, std::string>> records;
  for (int i = 1; i <= 30; ++i) records.push_back({'C', "line " + std::to_string(i)});
  records.push_back({'S', "last"});
  Put("helpzelm", Records(records));
  Background();
  headless.keyboard.Key("Space");
  EXPECT_THROW(ShowHelpFile(console, 1), platform::ScriptExhausted);
  EXPECT_EQ(headless.Region(2, 2, 8), "line 5 ");
  EXPECT_EQ(headless.Region(5, 2, 8), "line 8 ");
  // A long topic must not make the box grow, so all rows from 7 down still show the background.
  for (int row = 7; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, '.')) << row;
}

// Esc closes only the overlay. The field then takes "a" and Enter as if F1 had not been pressed.
TEST_F(HelpTest, OverlayFromAFieldRestoresTheScreen) {
  Put("helpzelm", Records({{'S', "help text"}}));
  Background();
  console.screen.HelpRecord = 1;
  headless.keyboard.Keys({"F1", "Esc", "a", "Enter"});
  EXPECT_EQ(InputField(console, 10, 20, 3).FieldText, "a");
  // The help text stood on row 2, so dots there show that the page under the overlay came back.
  EXPECT_EQ(Row(2), std::string(80, '.'));
  EXPECT_TRUE(headless.machine().video.cursorVisible);
}

TEST_F(HelpTest, MissingFileOrRecordReturnsToTheField) {
  Background();
  console.screen.HelpRecord = 1;
  // No help file: the message, Esc, and the field goes on with its screen intact.
  headless.keyboard.Keys({"F1", "Esc", "b", "Enter"});
  EXPECT_EQ(InputField(console, 10, 20, 3).FieldText, "b");
  EXPECT_EQ(Row(2), std::string(80, '.'));

  // The same F1 without an Esc stops inside the message box, so that its wording can be read from
  // row 11.
  headless.keyboard.Key("F1");
  EXPECT_THROW(InputField(console, 10, 20, 3), platform::ScriptExhausted);
  EXPECT_NE(Row(11).find("File not found; insert correct diskette, and"), std::string::npos);

  Background();  // the run above stopped inside the message box
  Put("helpzelm", Records({{'S', "only record"}}));
  console.screen.HelpRecord = 40;  // beyond the file
  // No Esc is queued here: a record past the end of the file opens nothing that waits for a key,
  // so "c" goes straight to the field.
  headless.keyboard.Keys({"F1", "c", "Enter"});
  EXPECT_EQ(InputField(console, 10, 20, 3).FieldText, "c");
  EXPECT_EQ(Row(2), std::string(80, '.'));
}

// With "$" as the drive, the file name carries no drive prefix. Esc makes ShowHelpFile return
// normally, so no exception is expected.
TEST_F(HelpTest, UnconfiguredDriveReadsTheCurrentDirectoryWithoutCheck) {
  console.config.DataBaseDrive = "$";
  console.config.DataBaseDriveNumber = 0;  // would ask for a diskette if it were checked
  EXPECT_EQ(HelpFileName(console), "helpzelm");
  Put("helpzelm", Records({{'S', "from here"}}));
  headless.keyboard.Key("Esc");
  ShowHelpFile(console, 1);
  EXPECT_EQ(headless.Region(2, 2, 10), "from here");
}

// The drive is put in front of the name, and the last letter depends on the running program.
// kKbaux and kEditr share one file.
TEST_F(HelpTest, FileNamesByProgram) {
  console.config.DataBaseDrive = "B:";
  const std::pair<ProgramId, std::string> cases[] = {{ProgramId::kInfer, "B:helpzeld"},
                                                     {ProgramId::kKbaux, "B:helpzelm"},
                                                     {ProgramId::kComms, "B:helpzelt"},
                                                     {ProgramId::kEditr, "B:helpzelm"}};
  for (const auto& [program, name] : cases) {
    console.profile = &test_support::ProfileOf(program);
    EXPECT_EQ(HelpFileName(console), name);
  }
}

TEST_F(HelpTest, DisketteHelpAsksForTheTelecommunicationsDiskette) {
  UseDisketteDataBaseDrive();
  Put("B/dsknam.zel", "Data Base\r\n");
  Put("B/helpzelm", Records({{'S', "on diskette"}}));
  headless.keyboard.Key("Esc");  // bypasses the check
  // The Esc is used up by the diskette prompt, so the viewer draws its page and then finds no key.
  EXPECT_THROW(ShowHelpFile(console, 1), platform::ScriptExhausted);
  EXPECT_EQ(headless.Region(2, 2, 12), "on diskette");
}

// The diskette name already fits, so no key is needed before the file is looked up. The single Esc
// leaves the error message, and the script runs dry at the request for the Data Base diskette.
// That request must come even though no help was shown.
TEST_F(HelpTest, MissingHelpOnTheDisketteStillAsksForTheDataBaseDisketteBack) {
  UseDisketteDataBaseDrive();
  Put("B/dsknam.zel", "Telecommunications\r\n");  // no help file on it
  headless.keyboard.Key("Esc");                   // leaves the file-not-found message
  EXPECT_THROW(ShowHelpFile(console, 1), platform::ScriptExhausted);
  EXPECT_NE(Row(10).find("Insert Data Base diskette in drive B"), std::string::npos);
}

}  // namespace
}  // namespace zel::foundation::testing
