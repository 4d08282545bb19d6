// What creating and changing a disease share, on a headless console: the two questions of
// every attribute placed, the association-list editor of a new disease and the hand-over of
// the comments to the document editor and back.
#include <gtest/gtest.h>

#include "foundation/screen.h"
#include "kb_editor/attribute_entry/association_list.h"
#include "kb_editor/attribute_entry/attribute_questions.h"
#include "kb_editor/attribute_entry/disease_draft.h"
#include "kb_editor/comments/comment_handover.h"
#include "knowledge_base/message_files.h"
#include "tests/common/machine_fixture.h"

namespace zel::kb_editor {
namespace {
namespace kb = zel::knowledge_base;
using foundation::ProgramId;

class ConsoleTest : public test_support::MachineTest {
 protected:
  ConsoleTest() : MachineTest("kb_editor_entry"), console(NewConsole(ProgramId::kKbmgr)) {
    console.messages.set1[kb::kMsgBackUpHint] = "<Esc>=BU";
    console.messages.set1[kb::kMsgAcceptKey] = "<Enter>";
    console.messages.set1[kb::kMsgEnterWord] = "Enter ";
    console.messages.set1[kb::kMsgListPrompt] = "<Esc>=BU  <Enter>=End of list";
    foundation::ClearScreen(console);
  }
  void Type(const std::string& text) { pc().keyboard.Text(text); }
  void Key(const std::string& name) { pc().keyboard.Key(name); }
  int Beeps() const { return pc().sound.beeps; }
  std::string Region(int row, int first, int last) const { return pc().Region(row, first, last); }
  foundation::Console& console;
};

TEST_F(ConsoleTest, EssentialQuestionTakesYesNoAndEmptyEnterOnly) {
  struct Case {
    const char* keys;
    std::optional<bool> answer;
    int beeps;
  };
  const Case cases[] = {
      {"y\r", true, 0},    {"Y\r", true, 0},     {"n\r", false, 0},         {"\r", false, 0},
      {"x\ry\r", true, 1}, {"1\rN\r", false, 1}, {"\x1b", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const int before = Beeps();
    Type(c.keys);
    EXPECT_EQ(AskEssential(console), c.answer);
    EXPECT_EQ(Beeps() - before, c.beeps);
  }
  EXPECT_EQ(Trimmed(14), "    essential for diagnosis (y/n) ?" + std::string(" ") + "n");
}

TEST_F(ConsoleTest, SensitivityIsOneToTenAndOneWhenEmptyOrBelow) {
  struct Case {
    const char* keys;
    std::optional<int> answer;
    int beeps;
  };
  const Case cases[] = {
      {"7\r", 7, 0},
      {"10\r", 10, 0},
      {"\r", 1, 0},
      {"0\r", 1, 0},
      {"11"
       "3\r",
       3, 1},          // 11 is refused as it is typed
      {" 4\r", 4, 1},  // a leading space beeps
      {"\x1b", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const int before = Beeps();
    Type(c.keys);
    EXPECT_EQ(AskSensitivity(console), c.answer);
    EXPECT_EQ(Beeps() - before, c.beeps);
  }
}

TEST_F(ConsoleTest, NewListStoresRunsOfBlanksAsOneAndEndsOnEmptyEnter) {
  std::vector<std::string> lines;
  Type("Heart  failure   of   age \r");
  Type("Gout\r\r");
  EXPECT_EQ(EditNewAssociationList(console, "Predisposing condition", 47, lines),
            ListEditEnd::kDone);
  EXPECT_EQ(lines, (std::vector<std::string>{"Heart failure of age", "Gout"}));
  EXPECT_EQ(Trimmed(4),
            "   Predisposing condition"
            "s:");
  EXPECT_EQ(Trimmed(6), "     1: Heart failure of age");
  EXPECT_EQ(Trimmed(7), "     2: Gout");
}

TEST_F(ConsoleTest, NewListKeepsItsLinesOnEscAndStopsAtTwenty) {
  std::vector<std::string> lines;
  Type("First\r");
  Key("Esc");
  EXPECT_EQ(EditNewAssociationList(console, "Complication", 51, lines), ListEditEnd::kBack);
  EXPECT_EQ(lines, std::vector<std::string>{"First"});
  // Coming back: the kept line is shown and the next lines follow it, up to 20.
  for (int n = 2; n <= 20; ++n) Type("Line " + std::to_string(n) + "\r");
  Type("x");  // beeps: a full list takes only Enter or Esc
  Type("\r");
  const int before = Beeps();
  EXPECT_EQ(EditNewAssociationList(console, "Complication", 51, lines), ListEditEnd::kDone);
  EXPECT_EQ(Beeps() - before, 1);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[19], "Line 20");
  EXPECT_EQ(Trimmed(6).substr(0, 12), "     1: Firs");
  EXPECT_EQ(Region(15, 41, 56), "  20: Line 20   ");
  EXPECT_EQ(Trimmed(23).find("<Esc> or <Enter> key now.") != std::string::npos, true);
}

// The editor's side is played by the test: it changes the shared state as the document editor
// does before it continues in its caller.
TEST_F(ConsoleTest, CommentsComeBackWithTheOpenLineAndGoBackReopensIt) {
  foundation::SharedState state;
  CommentsToEdit comments;
  comments.lines = {"Seen in winter.\xff"};
  comments.predisposingCount = 2;
  comments.editMode = kCreatingComments;
  PrepareCommentEditing(console, state, comments);
  EXPECT_TRUE(state.handover.ReturnFromEditor);
  EXPECT_EQ(state.handover.EditMode, "1");
  EXPECT_EQ(state.editing.WindowLeft, 23);
  EXPECT_EQ(state.editing.WindowRightLimit, 58);
  EXPECT_EQ(state.editing.WindowWidth, 36);
  EXPECT_EQ(state.editing.PredisposingCount, 2);
  EXPECT_EQ(Region(4, 23, 31), "Comments:");
  EXPECT_EQ(Region(5, 23, 37), "Seen in winter.");

  // Esc with text still on the open line: the line is committed with its mark.
  state.editing.OpenLine = "Rare in summer";
  ReturnedComments back = TakeReturnedComments(state);
  EXPECT_EQ(back.how, CommentReturn::kStore);
  EXPECT_EQ(back.lines, (std::vector<std::string>{"Seen in winter.\xff", "Rare in summer\xff"}));
  EXPECT_TRUE(back.openLineCommitted);
  EXPECT_TRUE(state.editing.OpenLine.empty());

  // Going back into the comments reopens that line, marks taken off, nothing dropped.
  const CommentsToEdit again = ReopenComments(back.lines, back.openLineCommitted);
  EXPECT_EQ(again.lines, std::vector<std::string>{"Seen in winter.\xff"});
  EXPECT_EQ(again.openLine, "Rare in summer");
  // Without an open line committed the last line stays a line.
  EXPECT_EQ(ReopenComments(back.lines, false).lines, back.lines);

  // An open line of the full width gets no mark.
  state.editing.OpenLine = std::string(36, 'w');
  EXPECT_EQ(TakeReturnedComments(state).lines.back(), std::string(36, 'w'));

  // Ctrl+Esc: back one step, the flag cleared; the editor committed the open line itself.
  state.editing.CommentLines = {"Kept\xff"};
  state.handover.EditorAborted = true;
  back = TakeReturnedComments(state);
  EXPECT_EQ(back.how, CommentReturn::kBack);
  EXPECT_FALSE(state.handover.EditorAborted);
  EXPECT_EQ(back.lines, std::vector<std::string>{"Kept\xff"});
}

TEST_F(ConsoleTest, CommentWindowMovesLeftBesideADocument) {
  EXPECT_EQ(CommentWindowFor(false).left, 23);
  EXPECT_EQ(CommentWindowFor(true).left, 3);
  EXPECT_EQ(CommentWindowFor(true).rightLimit, 38);
}

TEST(DiseaseDraft, SurvivesTheSharedState) {
  DiseaseDraft draft;
  draft.name = "Gamma cold";
  draft.prevalenceText = ".0005";
  draft.icd = "460.00";
  draft.drg = "069";
  draft.entries = {{1, 3, true}, {4, 10, false}};
  draft.associations[0] = {"Winter"};
  draft.associations[2] = {"Otitis"};
  draft.comments = {"Catches on.\xff"};
  draft.committedOpenLine = "Catches on.";
  foundation::SharedState state;
  StoreDraft(draft, state);
  const foundation::SharedState travelled = *foundation::Deserialize(foundation::Serialize(state));
  EXPECT_EQ(LoadDraft(travelled), draft);
}

}  // namespace
}  // namespace zel::kb_editor
