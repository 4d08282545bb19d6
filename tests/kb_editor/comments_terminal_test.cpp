// A disease's comments on a real terminal under tmux, from the launcher's 2: kbmgr continues in
// the document editor and is entered again from it, the screen never drawn anew in between.
// The comments of an existing disease are changed (a word longer than the window, Enter, a
// sentence left on the open line, Esc); then a new disease is created through its comment step
// with a cut-and-paste and a find in its comments.
#include <cstdio>
#include <string>

#include "tests/system_e2e/terminal_fixture.h"

namespace zel::system_e2e {
namespace {

using CommentsOnTerminal = SystemOnTerminal;

// A comment record as stored: the four bytes of the next record's number, then the line padded
// with character 127 to the window's 36 columns.
std::string Padded(const std::string& line) {
  return line + std::string(36 - line.size(), '\x7f');
}

// The exit status of `zelkb check` on the working directory.
int CheckStatus(const std::filesystem::path& work) {
  const std::string command = Quote(std::string(ZEL_BINARY_DIR) + "/tools/zelkb/zelkb") +
                              " check " + Quote(work.string()) + " > /dev/null 2>&1";
  return std::system(command.c_str());
}

TEST_F(CommentsOnTerminal, ChangedAndNewCommentsAreStoredAsTyped) {
  StartLauncher();
  ASSERT_TRUE(WaitFor("5) Quit"));
  Send("2");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));
  ASSERT_TRUE(WaitFor("Press the letter of your choice."));

  // B, disease 2, H: its five lines in the editor; down to the open line below them.
  Send("b");
  ASSERT_TRUE(WaitFor("NUMBER or up to 3 LETTERS of the disease:"));
  Type("2");
  Send("Enter");
  ASSERT_TRUE(WaitFor("H)  Change COMMENTS"));
  Send("h");
  ASSERT_TRUE(WaitFor("Total lines:   5"));
  ASSERT_TRUE(WaitFor("dopamine blocking drug."));
  Send("Down Down Down Down Down");
  const std::string word = "Pneumonoultramicroscopicsilicovolcano";  // 37 characters
  const std::string longWord = word + "sis";                         // 40
  Type(longWord);
  Send("Enter");
  Type("Seen after long journeys");
  ASSERT_TRUE(WaitFor("Total lines:   7"));
  SendEsc();
  ASSERT_TRUE(WaitFor("H)  Change COMMENTS"));
  ASSERT_TRUE(WaitFor("Changing"));

  // The 40-character word cut at 35, its rest ended by Enter, the open line stored with its
  // mark: three new records after the five old ones.
  const std::string comments = Read("cmts.zel");
  EXPECT_NE(comments.find(Padded(longWord.substr(0, 35))), std::string::npos);
  EXPECT_NE(comments.find(Padded(longWord.substr(35) + "\xff")), std::string::npos);
  EXPECT_NE(comments.find(Padded("Seen after long journeys\xff")), std::string::npos);

  // Back to the main menu; A: a new disease with empty lists, then its comments.
  SendEsc();
  ASSERT_TRUE(WaitFor("NUMBER or up to 3 LETTERS of the disease:"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));
  Send("a");
  ASSERT_TRUE(WaitFor("Enter disease name:"));
  Type("Zz harbour fever");
  Send("Enter");
  // The defaults of prevalence, ICD-9-CM code and DRG, and three empty lists.
  Send("Enter Enter Enter");
  Send("Enter Enter Enter");
  ASSERT_TRUE(WaitFor("Comments regarding"));
  ASSERT_TRUE(WaitFor("Total lines:   0"));
  Type("Second line comes first");
  Send("Enter");
  Type("Harbour workers in summer");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Total lines:   2"));
  // Up to line 1, cut it, down to the open line and paste it after the last line.
  Send("Up Up");
  Send("C-x");
  ASSERT_TRUE(WaitFor("Total lines:   1"));
  Send("Down");
  Send("C-v");
  ASSERT_TRUE(WaitFor("Total lines:   2"));
  // A find from line 1 reaches the pasted line; a word not there says so.
  Send("Home");
  ASSERT_TRUE(WaitFor("Line:   1"));
  Send("C-f");
  ASSERT_TRUE(WaitFor("Find:"));
  Type("comes");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Line:   2"));
  Send("C-f");
  ASSERT_TRUE(WaitFor("Find:"));
  Type("zebra");
  Send("Enter");
  ASSERT_TRUE(WaitFor("zebra not found;"));
  Send("Enter");
  SendEsc();
  ASSERT_TRUE(WaitFor("S)ave"));
  Type("s");
  Send("Enter");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));
  Send("p");
  EXPECT_EQ(WaitForEnd(), "0");

  const std::string after = Read("cmts.zel");
  const size_t harbour = after.find(Padded("Harbour workers in summer\xff"));
  const size_t second = after.find(Padded("Second line comes first\xff"));
  ASSERT_NE(harbour, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(harbour, second);  // a new chain runs forward
  EXPECT_EQ(CheckStatus(work_), 0);
}

}  // namespace
}  // namespace zel::system_e2e
