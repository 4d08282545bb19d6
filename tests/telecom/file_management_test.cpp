// File management on the sample data base: the line commands at their edges, saving over
// the working file, and the way to the document editor and back into a file or a disease's
// comments.
#include <gtest/gtest.h>

#include "comms_fixture.h"
#include "foundation/shared_state.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/text_chains.h"
#include "telecom/file_management/editor_lines.h"

namespace zel::telecom::testing {
namespace {

// Works the file management screen on the sample data base: lines are put into
// comms->DocumentLines, keys are scripted, and the results are read from those lines, the files,
// the printer and the beeps. T ends the run by starting the editor, with the text travelling in a
// serialized SharedState. The tests take the editor's place: they deserialize that state, change
// it where needed and give it to a new comms. Coming back needs this order: NewComms, the shared
// state, ApplyToConsole, BindKnowledgeBase, then Run at kReturnFromEditor.
std::vector<std::string> Numbered(int count, const std::string& stem = "line ") {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(stem + std::to_string(i));
  return lines;
}

class FileManagementTest : public CommsTest {
 protected:
  // comms at its main menu, the captured lines given.
  void StartWith(std::vector<std::string> lines) {
    ASSERT_EQ(Start(), Ended::kKeysUsedUp);
    comms->DocumentLines = std::move(lines);
  }
  // Enters the screen directly instead of through the main menu, on whatever lines the current
  // comms holds.
  Ended Manage(std::initializer_list<std::string> keys) {
    Keys(keys);
    return Run(CommsScreen::kFileManagement);
  }
};

TEST_F(FileManagementTest, LineCommandsAtTheirEdges) {
  struct Case {
    const char* what;
    int lines;
    std::vector<std::string> keys;
    std::vector<std::string> expected;  // empty: the lines stay as they were
    int beeps;
  };
  const std::vector<std::string> five = Numbered(5);
  const Case cases[] = {
      {"delete 2-3", 5, {"D", "2", "<Enter>", "3", "<Enter>"}, {"line 1", "line 4", "line 5"}, 0},
      {"delete the last", 5, {"D", "5", "<Enter>", "5", "<Enter>"}, Numbered(4), 0},
      {"an end before its start", 5, {"D", "3", "<Enter>", "2", "<Enter>", "<Esc>"}, {}, 1},
      {"line 0 and line 6", 5, {"D", "0", "<Enter>", "6", "<Enter>", "<Esc>"}, {}, 2},
      {"append",
       5,
       {"A", "new", "<Enter>"},
       [] {
         auto l = Numbered(5);
         l.push_back("new");
         return l;
       }(),
       0},
      {"insert before 1",
       5,
       {"I", "1", "<Enter>", "first", "<Enter>"},
       [] {
         auto l = Numbered(5);
         l.insert(l.begin(), "first");
         return l;
       }(),
       0},
      {"change 5",
       5,
       {"C", "5", "<Enter>", "x y", "<Enter>"},
       {"line 1", "line 2", "line 3", "line 4", "x y"},
       0},
      {"a 991st line by A", 990, {"A", "<Enter>"}, {}, 1},
      {"a 991st line by I", 990, {"I", "<Enter>"}, {}, 1},
      {"an unknown key", 5, {"Z"}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new machine for each case keeps lines and leftover keys of the last one out of the next.
    NewMachine(true);
    StartWith(Numbered(c.lines));
    const int before = Beeps();
    // With lines in memory the screen first wants a Y before it takes line commands; with none it
    // starts at the directory display.
    std::vector<std::string> keys = {"Y"};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    // Manage takes a braced list, which a vector from the table cannot become, so the keys go in
    // one at a time.
    for (const std::string& key : keys) Keys({key});
    EXPECT_EQ(Run(CommsScreen::kFileManagement), Ended::kKeysUsedUp);
    // An empty list stands for unchanged lines, so this table cannot express a command that
    // deletes the whole text.
    EXPECT_EQ(comms->DocumentLines, c.expected.empty() ? Numbered(c.lines) : c.expected);
    EXPECT_EQ(Beeps() - before, c.beeps);
    EXPECT_TRUE(Shows("D)el  A)pp  C)hng  I)ns  P)rnt  S)ave  T)edit")) << Screen();
  }
}

TEST_F(FileManagementTest, PrintingARangeAndSavingAppendOrOverwrite) {
  StartWith(Numbered(5));
  Put("OLD.TXT", "old\r\n");
  // A name not yet on the disk is saved without a further question; an existing one takes A to
  // append or O to overwrite. The last save meets new.txt again as c:new.txt, and since O replaces
  // it, the text is there once and not twice. Names match whatever their case: old.txt finds
  // OLD.TXT.
  EXPECT_EQ(Manage({"Y", "P", "2", "<Enter>", "3", "<Enter>", "S", "new.txt", "<Enter>", "S",
                    "old.txt", "<Enter>", "A", "S", "c:new.txt", "<Enter>", "O"}),
            Ended::kKeysUsedUp);
  EXPECT_EQ(pc().printer.printed, "line 2\r\nline 3\r\n");
  const std::string text = "line 1\r\nline 2\r\nline 3\r\nline 4\r\nline 5\r\n";
  EXPECT_EQ(Get("new.txt"), text);
  EXPECT_EQ(Get("OLD.TXT"), "old\r\n" + text);
}

TEST_F(FileManagementTest, SavingOverTheWorkingFileKeepsWhatMemoryDoesNotHold) {
  std::string file;
  for (const std::string& line : Numbered(1000)) file += line + "\r\n";
  Put("LONG.TXT", file);
  StartWith({});
  // No lines: the directory display chooses the document; then line 1 changes and the text
  // is saved over its own file.
  EXPECT_EQ(Manage({"long.txt", "<Enter>", "C", "1", "<Enter>", "first", "<Enter>", "S", "long.txt",
                    "<Enter>", "<Enter>", "O"}),
            Ended::kKeysUsedUp);
  EXPECT_EQ(comms->DocumentLines.size(), 990u);
  std::string expected = file;
  // Replaces just the first six characters, so the expected text still has all 1000 lines.
  expected.replace(0, std::string("line 1").size(), "first");
  // Compared as a bool so that a failure prints 40 characters instead of two long files.
  EXPECT_TRUE(Get("LONG.TXT") == expected) << Get("LONG.TXT").substr(0, 40);
}

TEST_F(FileManagementTest, TGoesToTheEditorWithThePiecesAndAnUneditedTextComesBackUnchanged) {
  // An empty file is enough, because the starter records the program and does not run it.
  Put("zeleditr", "");
  const std::vector<std::string> text = {
      "A line long enough to be cut into more than one piece at its blanks, twice over.", "",
      "short"};
  StartWith(text);
  ASSERT_EQ(Manage({"Y", "T"}), Ended::kStartedProgram);
  EXPECT_EQ(startedProgram, "C:zeleditr");
  const std::optional<std::string> bytes = pc().starter.started.back().sharedState;
  ASSERT_TRUE(bytes);
  const std::optional<foundation::SharedState> handed = foundation::Deserialize(*bytes);
  ASSERT_TRUE(handed);
  EXPECT_TRUE(handed->handover.ReturnFromEditor);
  // The editor gets the pieces cut for its window, not the document's lines.
  EXPECT_EQ(handed->editing.CommentLines, *CutForEditor(text));
  EXPECT_EQ(handed->config.OwnProgramName, "zelcomms");

  // The editor left with Esc, nothing changed: N saves to a file and no disease is touched.
  const std::string commentsBefore = Get("cmts.zel");
  NewComms();
  // The state must be in place before ApplyToConsole, which takes the console's settings from it.
  comms->shared = *handed;
  foundation::ApplyToConsole(comms->shared, comms->console);
  comms->BindKnowledgeBase();
  Keys({"N", "back.txt", "<Enter>"});
  EXPECT_EQ(Run(CommsScreen::kReturnFromEditor), Ended::kKeysUsedUp);
  // The first line, cut for the editor, is whole again, and the empty line survives as a bare CR
  // LF.
  EXPECT_EQ(Get("back.txt"), text[0] + "\r\n\r\nshort\r\n");
  EXPECT_EQ(Get("cmts.zel"), commentsBefore);
  EXPECT_TRUE(Shows("ZEL/T: Main Menu")) << Screen();
}

TEST_F(FileManagementTest, BackFromTheEditorTheTextBecomesTheCommentsOfADisease) {
  Put("zeleditr", "");
  StartWith({"Comment text from the line, long enough to need two pieces of the window."});
  ASSERT_EQ(Manage({"Y", "T"}), Ended::kStartedProgram);
  const foundation::SharedState handed =
      *foundation::Deserialize(*pc().starter.started.back().sharedState);
  NewComms();
  comms->shared = handed;
  // The line still being typed is kept apart from CommentLines. It has to be stored too, as the
  // last one.
  comms->shared.editing.OpenLine = "typed in the editor";
  foundation::ApplyToConsole(comms->shared, comms->console);
  comms->BindKnowledgeBase();
  Keys({"Y", "1", "<Enter>"});
  EXPECT_EQ(Run(CommsScreen::kReturnFromEditor), Ended::kKeysUsedUp);
  EXPECT_TRUE(Shows("ZEL/T: Main Menu")) << Screen();
  const knowledge_base::Counts counts = knowledge_base::ReadCounts(comms->Kb());
  // Comments are stored as the editor's pieces, paragraph marks included, and are not joined into
  // lines as they are for a file. The copy in handed has no open line, so it is added here.
  std::vector<std::string> stored = handed.editing.CommentLines;
  stored.push_back("typed in the editor");
  EXPECT_EQ(
      knowledge_base::ReadDiseaseChain(comms->Kb(), counts, 1, knowledge_base::Chain::kComment),
      stored);
  // The checker returns a list of findings; an empty one means the files still agree after the new
  // chain was written.
  EXPECT_EQ(zelkb::CheckKnowledgeBase(dir(), "zel"), std::vector<std::string>{});
}

TEST_F(FileManagementTest, TheEditorIsRefusedTooLongATextAndAGivenUpEditKeepsTheLines) {
  Put("zeleditr", "");
  // Each line of 40 letters without a blank needs two pieces, and 500 is one more than the editor
  // takes.
  StartWith(std::vector<std::string>(250, std::string(40, 'x')));
  const int before = Beeps();
  EXPECT_EQ(Manage({"Y", "T", "<Enter>"}), Ended::kKeysUsedUp);
  EXPECT_TRUE(pc().starter.started.empty());
  EXPECT_EQ(Beeps() - before, 1);

  NewMachine(true);
  Put("zeleditr", "");
  StartWith(Numbered(3));
  ASSERT_EQ(Manage({"Y", "T"}), Ended::kStartedProgram);
  foundation::SharedState handed =
      *foundation::Deserialize(*pc().starter.started.back().sharedState);
  handed.handover.EditorAborted = true;
  // Differs from the original on purpose: were the pieces used in spite of the abort, this text
  // would show up in the lines.
  handed.editing.CommentLines = {"edited away"};
  NewComms();
  comms->shared = handed;
  foundation::ApplyToConsole(comms->shared, comms->console);
  comms->BindKnowledgeBase();
  // No keys are scripted, so a given-up edit must lead back to the line commands without a
  // question.
  EXPECT_EQ(Run(CommsScreen::kReturnFromEditor), Ended::kKeysUsedUp);
  EXPECT_EQ(comms->DocumentLines, Numbered(3));
  EXPECT_TRUE(Shows("D)el  A)pp")) << Screen();
}

}  // namespace
}  // namespace zel::telecom::testing
