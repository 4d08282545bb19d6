// The editor on a real terminal: a stand-in for kbmgr's comment step hands it two lines and
// gets back what was typed and pasted, through the real program start and hand-over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/common/shell.h"
#include "tests/common/temp_dir.h"
#include "tests/common/tmux_session.h"

namespace {

using zel::test_support::Quote;
using zel::test_support::TmuxSession;

// Each test runs a built program in a tmux session whose working directory is a temporary one, and
// waits for the exit status before it looks at returned.txt. SetUp puts zeleditr and zelkbmgr
// there, each holding a program's path after "#!zel ". Start brings up the caller and returns once
// the editor has taken over, so a test that edits text calls it before its first key.
class EditorOnTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    temp_.Put("zeleditr", std::string("#!zel ") + EDITR_PROGRAM + "\n");
    temp_.Put("zelkbmgr", std::string("#!zel ") + COMMENTS_CALLER + "\n");
  }
  void TearDown() override {
    if (HasFailure()) temp_.Keep();
  }
  void Start() {
    const std::string command =
        Quote(COMMENTS_CALLER) + " " + Quote("Iron deficiency.") + " " + Quote("Blood loss.");
    // The command is quoted here for sh -c and again inside TmuxSession::Start, so an argument
    // with a blank still arrives as one.
    ASSERT_TRUE(tmux_.Start(temp_.path(), "sh -c " + Quote(TmuxSession::ShowingExitStatus(command)),
                            "-e TERM=xterm-256color -e LANG=C.UTF-8"));
    // The caller draws no "Total lines:", so this text shows that the editor has replaced it and
    // drawn its screen.
    ASSERT_TRUE(tmux_.WaitFor("Total lines:"));
  }

  zel::testing::TempDir temp_{"zel-editr-e2e"};
  // Declared after temp_ and so destroyed before it: the server is killed while the directory
  // object still exists.
  TmuxSession tmux_{"editr"};
};

TEST_F(EditorOnTerminal, TypedAndPastedTextGoesBackToTheCaller) {
  Start();
  EXPECT_NE(tmux_.Row(5).find("Iron deficiency."), std::string::npos);
  EXPECT_NE(tmux_.Row(23).find("You may edit comments."), std::string::npos);
  tmux_.Type(std::string(40, 'w'));
  tmux_.Send("Enter");
  ASSERT_TRUE(tmux_.WaitFor("Line:   5"));
  // A paste in overwrite mode inserts; its line end ends a paragraph.
  tmux_.Tmux("set-buffer -b clip " + Quote("Pasted text\nand more"));
  tmux_.Tmux("paste-buffer -p -d -b clip -t " + tmux_.Session());
  ASSERT_TRUE(tmux_.WaitFor("and more"));
  tmux_.SendEsc();
  EXPECT_EQ(tmux_.WaitForExitStatus(), "0");
  EXPECT_EQ(temp_.Get("returned.txt"), "stored\nIron deficiency.#\nBlood loss.#\n" +
                                           std::string(35, 'w') +
                                           "\nwwwww#\nPasted text#\nopen:and more\n");
}

TEST_F(EditorOnTerminal, CtrlEscByThePrefixKeyDiscards) {
  Start();
  tmux_.Type("typed");
  ASSERT_TRUE(tmux_.WaitFor("typed"));
  tmux_.Send("C-]");
  tmux_.SendEsc();
  EXPECT_EQ(tmux_.WaitForExitStatus(), "0");
  // An abort still hands the text back, with the open line committed under a mark; Esc alone would
  // leave it open.
  EXPECT_EQ(temp_.Get("returned.txt"), "aborted\nIron deficiency.#\nBlood loss.#\ntyped#\nopen:\n");
}

TEST_F(EditorOnTerminal, StartedByHandItSaysSoAndEnds) {
  ASSERT_TRUE(tmux_.Start(temp_.path(),
                          "sh -c " + Quote(TmuxSession::ShowingExitStatus(Quote(EDITR_PROGRAM))),
                          "-e TERM=xterm-256color -e LANG=C.UTF-8"));
  EXPECT_EQ(tmux_.WaitForExitStatus(), "1");
  EXPECT_NE(tmux_.Pane().find("editr is entered from kbmgr or comms only"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "returned.txt"));  // nothing started
}

}  // namespace
