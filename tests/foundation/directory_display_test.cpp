/*
 * Runs DiskDirectoryDisplay on scripted file names, patterns and Space, and checks the listing,
 * the way back from a missing file and the titles afterwards. FileDocument takes the part of
 * document mode: the display hands it the chosen name through console.document, and the tests read
 * from it what was opened. Many runs end in ScriptExhausted while the display waits for a key; its
 * screen can then be read, but its title is left standing, so a test that needs the caller's title
 * sets it again. The Ctrl-D test reaches the same display from inside an input field.
 */
#include "foundation/directory_display.h"

#include "console_fixture.h"
#include "foundation/input_field.h"
#include "platform/files.h"

namespace zel::foundation::testing {
namespace {

// Opens the chosen file the way document mode does: a missing file raises 53.
class FileDocument : public DocumentHooks {
 public:
  bool DocumentOpen() const override { return !openedName.empty(); }
  void DrawPanel(Console& console) override { WriteScreenText(console, "PANEL", 5, 42); }
  bool HandleKey(Console&, int) override { return false; }
  void Open(Console& console, const std::string& pcName) override {
    ++openCalls;
    // A missing file throws here, before openedName is set, so DocumentOpen stays false after a
    // failed try, while openCalls has already counted it.
    platform::TextInput file(console.machine.drives(), pcName);
    openedName = pcName;
  }
  void Close(Console&) override { openedName.clear(); }
  std::string openedName;
  int openCalls = 0;
};

class DirectoryDisplayTest : public ConsoleTest {
 protected:
  DirectoryDisplayTest() {
    // The console gets a pointer, so the document is a member that lasts through the whole test.
    console.document = &document;
    console.screen.TitlePrefix = "ZEL/M";
    console.screen.ScreenTitle = ": Main";
  }
  FileDocument document;
};

TEST_F(DirectoryDisplayTest, MissingDocumentGoesBackToTheFileNamePrompt) {
  // No key follows the name, so the run stops while the message is shown. The next run adds a
  // second Enter, which answers the message and brings the prompt for a name back.
  headless.keyboard.Text("nofile.txt");
  headless.keyboard.Key("Enter");
  EXPECT_THROW(DiskDirectoryDisplay(console), platform::ScriptExhausted);
  EXPECT_NE(Row(11).find("C:nofile.txt not found, please correct and"), std::string::npos);

  headless.keyboard.Text("nofile.txt");
  headless.keyboard.Keys({"Enter", "Enter"});
  EXPECT_THROW(DiskDirectoryDisplay(console), platform::ScriptExhausted);  // waits for a name
  EXPECT_NE(Row(23).find("Enter file name:"), std::string::npos);
  EXPECT_FALSE(document.DocumentOpen());

  console.screen.ScreenTitle = ": Main";  // the runs above stopped inside the display
  Put("notes.txt", "text\r\n");
  // The same run now goes on after the failure: the wrong name, Enter for the message, then a name
  // that exists.
  headless.keyboard.Text("nofile.txt");
  headless.keyboard.Keys({"Enter", "Enter"});
  headless.keyboard.Text("notes.txt");
  headless.keyboard.Key("Enter");
  DiskDirectoryDisplay(console);
  EXPECT_EQ(document.openedName, "C:notes.txt");
  EXPECT_EQ(console.failure.DocumentFileName, "C:notes.txt");
  EXPECT_EQ(console.screen.ScreenTitle, ": Main");  // titles restored
}

TEST_F(DirectoryDisplayTest, ListsTheDriveAndFollowsPatterns) {
  Put("alpha.txt", "a");
  Put("beta.doc", "b");
  EXPECT_THROW(DiskDirectoryDisplay(console), platform::ScriptExhausted);
  EXPECT_TRUE(headless.ScreenContains("ALPHA.TXT"));
  EXPECT_TRUE(headless.ScreenContains("BETA.DOC"));
  EXPECT_NE(Row(2).find(": Disk Directory Display"), std::string::npos);

  // A name with a wildcard lists the matching files again instead of opening one.
  headless.keyboard.Text("*.doc");
  headless.keyboard.Key("Enter");
  EXPECT_THROW(DiskDirectoryDisplay(console), platform::ScriptExhausted);
  EXPECT_TRUE(headless.ScreenContains("BETA.DOC"));
  EXPECT_FALSE(headless.ScreenContains("ALPHA.TXT"));
}

// Space shows the next 108 names while the listing was cut, and the first page otherwise.
TEST_F(DirectoryDisplayTest, SpacePagesThroughMoreThan108Names) {
  for (int i = 1; i <= 120; ++i) Put("f" + std::to_string(1000 + i) + ".txt", "");
  // Counts the names on rows 4 to 21, several to a row; 18 rows of 6 columns hold 108.
  auto shownNames = [&] {
    int names = 0;
    for (int row = 4; row <= 21; ++row) {
      for (size_t at = Row(row).find(".TXT"); at != std::string::npos;
           at = Row(row).find(".TXT", at + 1)) {
        ++names;
      }
    }
    return names;
  };
  const int expected[] = {108, 12, 108};
  // Each round opens the display afresh and presses Space that many times: none shows names 1 to
  // 108, one shows the remaining 120 - 108 = 12, and two come round to the first page.
  for (size_t spaces = 0; spaces < std::size(expected); ++spaces) {
    SCOPED_TRACE(spaces);
    for (size_t i = 0; i < spaces; ++i) headless.keyboard.Key("Space");
    EXPECT_THROW(DiskDirectoryDisplay(console), platform::ScriptExhausted);
    EXPECT_EQ(shownNames(), expected[spaces]);
    console.screen.ScreenTitle = ": Main";
  }
}

TEST_F(DirectoryDisplayTest, EmptyNameBeepsAndEscLeavesWithoutChoice) {
  headless.keyboard.Keys({"Enter", "Esc"});
  DiskDirectoryDisplay(console);
  EXPECT_EQ(headless.sound.beeps, 1);
  EXPECT_EQ(document.openCalls, 0);
  EXPECT_EQ(console.screen.ScreenTitle, ": Main");
}

TEST_F(DirectoryDisplayTest, CtrlDInAFieldOpensAndThenClosesTheDocument) {
  Put("doc.txt", "x\r\n");
  // Stands where the directory draws over it, to show that the caller's screen is put back.
  WriteScreenText(console, "left side", 10, 3);
  headless.keyboard.Key("Ctrl-D");
  headless.keyboard.Text("doc.txt");
  headless.keyboard.Key("Enter");
  const FieldResult field = InputField(console, 10, 30, 4, 0, "dflt");
  // 4 is the code of Ctrl-D: the field ends with this key once the document is open, not with the
  // Enter typed after the file name.
  EXPECT_EQ(console.key.KeyCode, 4);
  EXPECT_EQ(field.KeyCode, 4);
  EXPECT_EQ(document.openedName, "C:doc.txt");
  // The state handed on records this field, not the directory's own.
  EXPECT_EQ(console.field.FieldDefault, "dflt");
  EXPECT_EQ(console.field.FieldRow, 10);
  EXPECT_EQ(headless.Region(10, 3, 11), "left side");  // the caller's screen is back
  EXPECT_EQ(headless.Region(5, 42, 46), "PANEL");

  // With a document open the same key closes it and asks for no name; the panel's cells become
  // blank.
  headless.keyboard.Key("Ctrl-D");
  InputField(console, 10, 30, 4);
  EXPECT_FALSE(document.DocumentOpen());
  EXPECT_EQ(headless.Region(5, 42, 46), "     ");
}

TEST_F(DirectoryDisplayTest, ListingCells) {
  // Names run down 18 rows from row 4, then on to the next column 13 places to the right. For k =
  // 72, 71 / 18 = 3 gives column 2 + 3 * 13 = 41, and the remainder 17 gives row 4 + 17 = 21.
  const std::tuple<int, int, int> cases[] = {{1, 4, 2},    {17, 20, 2},  {18, 21, 2},
                                             {19, 4, 15},  {36, 21, 15}, {72, 21, 41},
                                             {90, 21, 54}, {91, 4, 67},  {108, 21, 67}};
  for (const auto& [k, row, column] : cases) {
    EXPECT_EQ(DirectoryCell(k).row, row) << k;
    EXPECT_EQ(DirectoryCell(k).column, column) << k;
  }
}

}  // namespace
}  // namespace zel::foundation::testing
