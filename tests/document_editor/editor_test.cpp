// The editor program headless: entered with the state a caller hands over, driven by scripted
// keys, the record it hands back read as the caller reads it.
#include "document_editor/editor.h"

#include <gtest/gtest.h>

#include "foundation/configuration.h"
#include "foundation/directory_display.h"
#include "foundation/document_mode.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "tests/common/machine_fixture.h"
#include "tests/document_editor/mark_notation.h"

namespace zel::document_editor {
namespace {

using foundation::ProgramId;
using foundation::SharedState;

using testing::M;
using testing::Ms;

class EditorTest : public test_support::MachineTest {
 protected:
  EditorTest() : MachineTest("zel-editr") {
    Put("zelkbmgr", "program file");
    Put("zelcomms", "program file");
  }

  // What kbmgr hands over for a disease's comments.
  static SharedState Handed(std::vector<std::string> lines = {}, std::string open = "") {
    SharedState s;
    s.config.DataBaseName = "zel";
    s.config.ProgramDrive = "C:";
    s.config.DataBaseDrive = "C:";
    s.config.ProgramDriveNumber = 3;
    s.config.DataBaseDriveNumber = 3;
    s.config.OwnProgramName = "zelkbmgr";
    s.handover.ReturnFromEditor = true;
    s.handover.EditMode = "2";
    s.screen.PromptText = "<Ctrl>-<Esc>=BU      <Esc>=End         You may edit comments.";
    s.failure.FreeBytes = 1e7;
    s.editing.CommentLines = Ms(std::move(lines));
    s.editing.OpenLine = std::move(open);
    s.editing.CurrentLine = static_cast<int>(s.editing.CommentLines.size()) + 1;
    s.editing.TopLine = std::max(1, static_cast<int>(s.editing.CommentLines.size()) - 15);
    return s;
  }

  // Enters the editor with `state` and runs the keys scripted before; returns the record it
  // handed on, or nothing when it was still waiting for a key.
  std::optional<SharedState> Enter(const SharedState& state, ProgramId caller = ProgramId::kKbmgr) {
    // The screen the caller drew: here only its prompt.
    pc().machine().video.Clear(7);
    pc().machine().video.Store(23, 2, state.screen.PromptText, 7);
    const int row = kFirstWindowRow + state.editing.CurrentLine - state.editing.TopLine;
    pc().machine().video.cursorRow = row;
    pc().machine().video.cursorColumn =
        state.editing.WindowLeft +
        (state.editing.CurrentLine > static_cast<int>(state.editing.CommentLines.size())
             ? static_cast<int>(state.editing.OpenLine.size())
             : 0);
    editor_ = std::make_unique<Editor>(pc().machine(), state, caller);
    try {
      RunEditor(*editor_);
    } catch (const platform::ScriptExhausted&) {
      return std::nullopt;
    } catch (const platform::ProgramStarted& started) {
      starts_.push_back(started.pcName);
      return foundation::Deserialize(*started.sharedState);
    }
    return std::nullopt;
  }

  platform::ScriptedKeyboard& keys() { return pc().keyboard; }
  Editor& editor() { return *editor_; }
  void CtrlEsc() { keys().Push({27, 0}, platform::kbflag::kCtrl); }
  void Ctrl(char letter) { keys().Push({static_cast<uint8_t>(letter - 'A' + 1), 0}); }
  void Box(const std::string& text) {
    EXPECT_NE(Row(11).find(text), std::string::npos) << "row 11: " << Row(11);
  }

  std::vector<std::string> starts_;
  std::unique_ptr<Editor> editor_;
};

TEST_F(EditorTest, TypedLinesGoBackToTheCallerOnEsc) {
  keys().Text(std::string(40, 'w'));
  keys().Key("Enter");
  keys().Text("A sentence left open");
  keys().Key("Esc");
  const auto back = Enter(Handed());
  ASSERT_TRUE(back);
  EXPECT_EQ(starts_, std::vector<std::string>{"C:zelkbmgr"});
  EXPECT_EQ(back->editing.CommentLines, Ms({std::string(35, 'w'), "wwwww#"}));
  EXPECT_EQ(back->editing.OpenLine, "A sentence left open");
  EXPECT_FALSE(back->handover.EditorAborted);
  EXPECT_EQ(back->config.OwnProgramName, "zelkbmgr");  // the caller's name is left alone
  EXPECT_TRUE(back->handover.ReturnFromEditor);
  // The editor writes no file: the caller's transaction alone stores the comments.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir())) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"zelcomms", "zelkbmgr"}));
}

TEST_F(EditorTest, CtrlEscCommitsTheOpenLineAndAborts) {
  SharedState handed = Handed({"kept#"}, "typed");
  handed.handover.EditorAborted = true;  // a leftover: cleared on entry
  CtrlEsc();
  const auto back = Enter(handed);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->handover.EditorAborted);
  EXPECT_EQ(back->editing.CommentLines, Ms({"kept#", "typed#"}));
  EXPECT_EQ(back->editing.OpenLine, "");

  keys().Key("Esc");
  const auto plain = Enter(handed);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->handover.EditorAborted);
}

TEST_F(EditorTest, EveryEditingItemSurvivesTheDirectoryRoundTrip) {
  SharedState handed = Handed({"one#", "two#"}, "open text");
  handed.editing.PredisposingCount = 2;
  handed.editing.SimilarCount = 3;
  handed.editing.ComplicationCount = 4;
  handed.editing.CopiedLines = Ms({"copied#"});
  handed.disease.CurrentDiseaseName = "Anemia";
  handed.knowledgeBase.ClassNames = {"Signs"};
  Ctrl('D');
  const auto toDirectory = Enter(handed);
  ASSERT_TRUE(toDirectory);
  // The request travels in the key item; document mode is the caller's to set.
  EXPECT_EQ(toDirectory->key.KeyCode, foundation::kKeyCtrlD);
  EXPECT_EQ(toDirectory->document.DocumentMode, 0);
  EXPECT_EQ(toDirectory->editing.SavedOpenLine, "open text");

  // The caller comes back without a choice: the editor goes on as it was.
  SharedState again = *toDirectory;
  again.key = {};
  keys().Key("Esc");
  const auto back = Enter(again);
  ASSERT_TRUE(back);
  foundation::EditingState want = handed.editing;
  want.SavedOpenLine = "open text";
  EXPECT_EQ(back->editing, want);
  EXPECT_EQ(back->disease, handed.disease);
  EXPECT_EQ(back->knowledgeBase, handed.knowledgeBase);
  EXPECT_EQ(back->document, handed.document);
  EXPECT_EQ(back->telecom, handed.telecom);
}

TEST_F(EditorTest, StatusLineShowsLineColumnCountAndMode) {
  keys().Text("abc");
  keys().Key("Ins");
  Enter(Handed({"one#", "two#"}));
  EXPECT_EQ(Row(25).substr(8, 5), "Line:");
  EXPECT_EQ(Row(25).substr(14, 3), "  3");
  EXPECT_EQ(Row(25).substr(23, 7), "Column:");
  EXPECT_EQ(Row(25).substr(31, 2), " 3");
  EXPECT_EQ(Row(25).substr(39, 12), "Total lines:");
  EXPECT_EQ(Row(25).substr(52, 3), "  2");
  EXPECT_EQ(Row(25).substr(61, 10), "Insert    ");
  EXPECT_EQ(pc().Attribute(25, 9), foundation::ColorAttribute(0, 7));
  EXPECT_EQ(Row(5).substr(22, 4), "one\xFF");
  EXPECT_EQ(Row(7).substr(22, 3), "abc");
  EXPECT_EQ(pc().machine().video.cursorRow, 7);
  EXPECT_EQ(pc().machine().video.cursorColumn, 26);
}

TEST_F(EditorTest, ARedrawWritesOnlyTheRowsThatChanged) {
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i) lines.push_back("line " + std::to_string(i) + "#");
  keys().Text("x");
  Enter(Handed(lines));
  const long afterEntry = editor().rowsWritten;
  EXPECT_EQ(afterEntry, kWindowRows + 1);  // the first drawing and the typed open line
  // Down from the open line does nothing; Up moves within the window: no row changes.
  keys().Keys({"Up", "Up"});
  try {
    RunEditor(editor());
  } catch (const platform::ScriptExhausted&) {
  }
  EXPECT_EQ(editor().rowsWritten, afterEntry);
}

TEST_F(EditorTest, AtTheLineLimitEveryKeyShowsTheMessage) {
  std::vector<std::string> lines(kMaxLines, "x#");
  SharedState handed = Handed(lines);
  // Each key waits behind the message: Enter answers it, then the key acts or is ignored.
  keys().Keys({"Enter"});
  keys().Text("a");
  keys().Keys({"Enter", "Backspace", "Backspace"});
  keys().Keys({"Esc"});
  const auto back = Enter(handed);
  ASSERT_TRUE(back);
  // 'a' was ignored; Backspace at the open line's start joined the last line and deleted its x.
  std::vector<std::string> want(kMaxLines - 1, M("x#"));
  EXPECT_EQ(back->editing.CommentLines, want);
  EXPECT_EQ(back->editing.OpenLine, "");
}

TEST_F(EditorTest, AtTheLimitBlocksAndFindStillActButPasteDoesNot) {
  SharedState handed = Handed(std::vector<std::string>(kMaxLines, "x#"));
  handed.editing.CopiedLines = Ms({"pasted#"});
  handed.editing.CurrentLine = 1;
  handed.editing.TopLine = 1;
  keys().Key("Enter");
  Ctrl('V');  // refused: the text stays at the limit
  keys().Key("Enter");
  Ctrl('C');  // copies line 1
  keys().Key("Enter");
  keys().Key("Esc");
  const auto back = Enter(handed);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->editing.CommentLines.size(), static_cast<size_t>(kMaxLines));
  EXPECT_EQ(back->editing.CopiedLines, Ms({"x#"}));
}

TEST_F(EditorTest, MoreThanTheLimitIsKeptWhileTheMessageHolds) {
  // A chain stored by comms may hold more lines than the editor makes.
  SharedState handed = Handed(std::vector<std::string>(520, "y#"));
  keys().Keys({"Enter"});
  keys().Text("z");
  keys().Keys({"Enter", "Esc"});
  const auto back = Enter(handed);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->editing.CommentLines.size(), 520u);
  Enter(handed);
  Box(kSpaceMessage);
}

TEST_F(EditorTest, TheBudgetAgainstFreeBytesShowsTheMessage) {
  SharedState handed = Handed({"a#", "b#"});
  handed.editing.ComplicationCount = 5;
  // Needed: 34 * 5 + 40 * 2 + 1000 = 1250 bytes.
  handed.failure.FreeBytes = 1250;
  keys().Text("q");
  Enter(handed);
  EXPECT_EQ(Row(7).substr(22, 1), "q");
  handed.failure.FreeBytes = 1249;
  keys().Text("q");
  Enter(handed);
  Box(kSpaceMessage);
}

TEST_F(EditorTest, KeysWithoutAMeaningBeep) {
  const struct {
    const char* what;
    uint8_t code;
    ProgramId caller;
  } cases[] = {
      {"a tab", 9, ProgramId::kKbmgr},
      {"Ctrl-L", 12, ProgramId::kKbmgr},
      {"Ctrl-\\", 28, ProgramId::kKbmgr},
      {"Ctrl-A", 1, ProgramId::kKbmgr},
      {"character 127", 127, ProgramId::kKbmgr},
      {"the mark 255", 255, ProgramId::kKbmgr},
      {"Ctrl-D for comms", 4, ProgramId::kComms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SharedState handed = Handed();
    if (c.caller == ProgramId::kComms) handed.config.OwnProgramName = "zelcomms";
    pc().sound.beeps = 0;
    keys().Push({c.code, 0});
    keys().Key("Esc");
    const auto back = Enter(handed, c.caller);
    ASSERT_TRUE(back);
    EXPECT_EQ(pc().sound.beeps, 1);
    EXPECT_EQ(back->editing.OpenLine, "");
    EXPECT_TRUE(back->editing.CommentLines.empty());
  }
}

TEST_F(EditorTest, BlocksAreMarkedCutAndPastedAcrossParagraphs) {
  SharedState handed = Handed({"alpha beta gamma ", "delta epsilon#", "#", "one two#"});
  keys().Keys({"Home"});
  Ctrl('T');
  keys().Key("Down");
  // The marked lines are shown in reverse colours.
  Enter(handed);
  EXPECT_EQ(pc().Attribute(5, 23), foundation::ColorAttribute(0, 7));
  EXPECT_EQ(pc().Attribute(6, 23), foundation::ColorAttribute(0, 7));
  EXPECT_EQ(pc().Attribute(7, 23), foundation::ColorAttribute(7, 0));

  Ctrl('X');
  keys().Key("Down");  // onto "one two#", which is line 2 after the cut
  Ctrl('V');
  keys().Key("Esc");
  auto run = [&] {
    try {
      RunEditor(editor());
    } catch (const platform::ProgramStarted& started) {
      return foundation::Deserialize(*started.sharedState);
    }
    return std::optional<SharedState>();
  };
  const auto back = run();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->editing.CommentLines,
            Ms({"#", "alpha beta gamma ", "delta epsilon#", "one two#"}));
  EXPECT_EQ(back->editing.CopiedLines, Ms({"alpha beta gamma ", "delta epsilon#"}));
}

TEST_F(EditorTest, CopiedLinesServeTheNextEditAndPasteStopsAtTheLimit) {
  SharedState handed = Handed({"z#"});
  handed.editing.CopiedLines = Ms({"copied one#", "copied two#"});
  pc().sound.beeps = 0;
  Ctrl('T');  // on the open line: beeps
  Ctrl('V');  // after the last committed line
  keys().Key("Esc");
  auto back = Enter(handed);
  ASSERT_TRUE(back);
  EXPECT_EQ(pc().sound.beeps, 1);
  EXPECT_EQ(back->editing.CommentLines, Ms({"z#", "copied one#", "copied two#"}));

  SharedState full = Handed(std::vector<std::string>(kMaxLines - 1, "x#"));
  full.editing.CopiedLines = Ms({"a#", "b#"});
  Ctrl('V');
  keys().Key("Enter");  // the space message
  keys().Key("Esc");
  back = Enter(full);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->editing.CommentLines.size(), static_cast<size_t>(kMaxLines - 1));
}

TEST_F(EditorTest, FindShowsTheMatchOrSaysItIsMissing) {
  std::vector<std::string> lines(30, "filler#");
  lines.push_back("the quick brown fox jumps over the ");
  lines.push_back("lazy dog#");
  SharedState handed = Handed(lines);
  handed.editing.CurrentLine = 1;
  handed.editing.TopLine = 1;
  Ctrl('F');
  Enter(handed);
  EXPECT_EQ(Row(23).substr(3, 5), "Find:");

  Ctrl('F');
  keys().Text("the LAZY");
  keys().Key("Enter");
  Enter(handed);
  // Found across the soft end: the window shows the line, the cursor stands on the match.
  EXPECT_EQ(editor().text.currentLine, 31);
  EXPECT_EQ(editor().text.column, 31);
  EXPECT_EQ(pc().machine().video.cursorColumn, 23 + 31);
  EXPECT_NE(Row(pc().machine().video.cursorRow).find("the quick brown"), std::string::npos);
  EXPECT_EQ(Row(23).find("Find:"), std::string::npos);  // the caller's prompt is back

  // Enter on the empty field repeats the last search: it wraps round to the same match.
  Ctrl('F');
  keys().Key("Enter");
  try {
    RunEditor(editor());
  } catch (const platform::ScriptExhausted&) {
  }
  EXPECT_EQ(editor().text.currentLine, 31);
  EXPECT_EQ(editor().text.column, 31);

  Ctrl('F');
  keys().Text("cat");
  keys().Key("Enter");
  try {
    RunEditor(editor());
  } catch (const platform::ScriptExhausted&) {
  }
  Box("cat not found;");
}

TEST_F(EditorTest, PastedTextIsInsertedEvenInOverwriteMode) {
  keys().Key("Home");
  keys().Paste("ab\tc\x01\nd");
  keys().Key("Esc");
  const auto back = Enter(Handed({"xyz#"}));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->editing.CommentLines, Ms({"ab c#", "dxyz#"}));
  EXPECT_EQ(pc().sound.beeps, 0);
}

TEST_F(EditorTest, AFailureShowsItsNumberAndTheTextFromLineOne) {
  std::vector<std::string> lines(40, "l#");
  SharedState handed = Handed(lines);
  std::filesystem::remove(dir() / "zelkbmgr");  // the caller cannot be started
  keys().Key("Esc");
  Enter(handed);
  Box("Error 53 in line 300, please");
  keys().Keys({"Esc", "Enter"});
  Enter(handed);
  EXPECT_EQ(editor().text.topLine, 1);
  EXPECT_EQ(pc().machine().video.cursorRow, kFirstWindowRow);
  EXPECT_EQ(pc().machine().video.cursorColumn, 23);
}

TEST_F(EditorTest, HelpShowsTopicFiftyThreeAndPutsTheScreenBack) {
  std::string help(57 * 78, ' ');
  help[52 * 78] = 'S';
  help.replace(52 * 78 + 1, 16, "Editor help text");
  Put("helpzelm", help);
  keys().Key("F1");
  Enter(Handed({"one#"}));
  EXPECT_TRUE(pc().ScreenContains("Editor help text"));
  keys().Keys({"F1", "Esc"});
  Enter(Handed({"one#"}));
  EXPECT_FALSE(pc().ScreenContains("Editor help text"));
  EXPECT_EQ(Row(5).substr(22, 4), "one\xFF");

  // Inside the space message too; the message holds after the help.
  SharedState full = Handed(std::vector<std::string>(kMaxLines, "x#"));
  keys().Key("F1");
  Enter(full);
  EXPECT_TRUE(pc().ScreenContains("Editor help text"));
  keys().Keys({"F1", "Esc"});
  Enter(full);
  Box(kSpaceMessage);
  EXPECT_FALSE(pc().ScreenContains("Editor help text"));
}

TEST_F(EditorTest, TheDirectoryDisplayOpensADocumentBetweenTwoVisits) {
  Put("notes.txt", "Reference line\r\n");
  SharedState handed = Handed({"one#"}, "open text");
  handed.editing.CopiedLines = Ms({"copied#"});
  Ctrl('D');
  auto record = Enter(handed);
  ASSERT_TRUE(record);

  // kbmgr: the directory display with the record's document state, a file chosen, then the
  // window beside the panel and the open line restored.
  foundation::Console caller(pc().machine(), test_support::ProfileOf(ProgramId::kKbmgr));
  foundation::ApplyToConsole(*record, caller);
  foundation::DocumentMode document(record->document);
  caller.document = &document;
  keys().Text("notes.txt");
  keys().Key("Enter");
  foundation::DiskDirectoryDisplay(caller);
  ASSERT_EQ(record->document.DocumentMode, foundation::kDocumentShown);
  record->editing.OpenLine = record->editing.SavedOpenLine;
  record->editing.WindowLeft = 3;
  record->editing.WindowRightLimit = 38;
  caller.key = {};
  foundation::CaptureConsole(caller, *record);

  keys().Key("Esc");
  const auto back = Enter(*record);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->document.DocumentLines, std::vector<std::string>{"Reference line"});
  EXPECT_EQ(back->editing.CommentLines, Ms({"one#"}));
  EXPECT_EQ(back->editing.OpenLine, "open text");
  EXPECT_EQ(back->editing.CopiedLines, Ms({"copied#"}));
  EXPECT_EQ(back->editing.WindowLeft, 3);
}

TEST_F(EditorTest, CtrlDWithADocumentClosesThePanelAndMovesTheWindow) {
  Put("notes.txt", "Reference line\r\n");
  SharedState handed = Handed({"one#"}, "ab");
  handed.editing.WindowLeft = 3;
  handed.editing.WindowRightLimit = 38;
  handed.document.DocumentMode = foundation::kDocumentShown;
  handed.document.DocumentFileName = "C:notes.txt";
  handed.document.DocumentLines = {"Reference line"};
  Ctrl('D');
  Enter(handed);
  EXPECT_EQ(editor().state.document.DocumentMode, 0);
  EXPECT_EQ(editor().state.editing.WindowLeft, 23);
  EXPECT_EQ(Row(4).substr(22, 9), "Comments:");
  EXPECT_EQ(Row(5).substr(22, 4), "one\xFF");
  EXPECT_EQ(pc().machine().video.cursorColumn, 23 + 2);
  EXPECT_NE(Row(23).find("You may edit comments."), std::string::npos);
  EXPECT_TRUE(starts_.empty());
}

TEST_F(EditorTest, DocumentKeysScrollThePanelAndLeaveTheText) {
  SharedState handed = Handed({"one#"});
  handed.editing.WindowLeft = 3;
  handed.editing.WindowRightLimit = 38;
  handed.document.DocumentMode = foundation::kDocumentShown;
  handed.document.DocumentFileName = "C:notes.txt";
  for (int i = 1; i <= 40; ++i) handed.document.DocumentLines.push_back("Doc " + std::to_string(i));
  keys().Key("Ctrl-PgDn");
  keys().Key("Esc");
  const auto back = Enter(handed);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->document.FirstShownLine, 17);
  EXPECT_EQ(back->editing.CommentLines, Ms({"one#"}));
  EXPECT_EQ(back->editing.CurrentLine, 2);
}

TEST_F(EditorTest, AHandedStateOutOfRangeIsTakenSoundly) {
  const struct {
    const char* what;
    int currentLine, topLine, width;
    std::vector<std::string> lines;
  } cases[] = {
      {"lines before the first and far after the last", -5, 9999, 36, {"a#", "b#"}},
      {"a window too narrow", 1, 1, 0, {"abc#"}},
      {"a window wider than the screen", 1, 1, 5000, {"abc#"}},
      {"control characters and a mark inside a line", 1, 1, 36, {std::string("a") + "bÿ" + "c#"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SharedState handed = Handed(c.lines);
    handed.editing.CurrentLine = c.currentLine;
    handed.editing.TopLine = c.topLine;
    handed.editing.WindowWidth = c.width;
    keys().Text("xyz ");
    keys().Keys({"Up", "Enter", "End", "Backspace", "Esc"});
    const auto back = Enter(handed);
    ASSERT_TRUE(back);
    for (const std::string& line : back->editing.CommentLines) {
      EXPECT_LE(line.size(), 79u);
      for (size_t k = 0; k < line.size(); ++k) {
        const auto code = static_cast<unsigned char>(line[k]);
        EXPECT_TRUE(code >= 32 && code != 127) << line;
        if (code == 255) {
          EXPECT_EQ(k + 1, line.size()) << line;
        }
      }
    }
  }
}

TEST(EditorEntry, RefusesWithoutACallerOfItsDataBase) {
  EXPECT_THROW(RequireCaller(std::nullopt), foundation::FatalStartup);
  SharedState stale;
  stale.config.DataBaseName = "zel";
  stale.config.OwnProgramName = "zelinfer";
  platform::Handover handover;
  handover.sharedState = foundation::Serialize(stale);
  EXPECT_THROW(RequireCaller(handover), foundation::FatalStartup);
  stale.config.OwnProgramName = "zelcomms";
  handover.sharedState = foundation::Serialize(stale);
  EXPECT_EQ(RequireCaller(handover), ProgramId::kComms);
}

}  // namespace
}  // namespace zel::document_editor
