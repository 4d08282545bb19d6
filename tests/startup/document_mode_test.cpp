/*
 * Exercises the document panel from file to screen. Opening a document reads one portion into a
 * DocumentState as pieces of at most 75 characters; drawing wraps these pieces to the panel's
 * width, and the key handler scrolls within the portion or replaces it with the next. The state
 * also holds the place where reading stopped, so it can be serialized and continued by another
 * program. DocumentMode objects put the same functions behind a console and work on a state owned
 * by the caller.
 */
#include "foundation/document_mode.h"

#include "foundation/configuration.h"
#include "foundation/screen.h"
#include "platform/keyboard.h"
#include "platform/system_error.h"
#include "startup_fixture.h"

namespace zel::startup_test {
namespace {

using foundation::DocumentBudget;
using foundation::DocumentState;
using foundation::ProgramId;
namespace scan = platform::scan;

class DocumentModeTest : public StartupTest {
 protected:
  foundation::Console& Editor(ProgramId program = ProgramId::kKbmgr) {
    foundation::Console& console = NewConsole(program);
    console.config.DataBaseName = "zel";
    console.config.ProgramDrive = "C:";
    console.config.DataBaseDrive = "C:";
    // The numbers are derived from the drive letters, so this has to follow the two assignments
    // above.
    foundation::ComputeDriveNumbers(console.config);
    return console;
  }
  // Lines are numbered from 1, so the text of a line tells its position in the file.
  static std::string Lines(int count, const std::string& prefix = "line ") {
    std::string text;
    for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
    return text;
  }
  // Both columns are included: 42 to 77 is the panel's full width of 36.
  std::string Panel(int row) { return pc().Region(row, 42, 77); }
};

TEST_F(DocumentModeTest, LongLinesBecomePiecesOf75WrappedIntoThePanel) {
  Put("doc.txt", std::string(200, 'x') + "\r\nend\r\n");
  foundation::Console& console = Editor();
  DocumentState document;
  foundation::OpenDocument(console, document, "C:doc.txt");
  // 200 characters split into 75 + 75 + 50, and "end" makes the fourth piece.
  ASSERT_EQ(document.DocumentLines.size(), 4u);
  EXPECT_EQ(document.DocumentLines[0], std::string(75, 'x'));
  EXPECT_EQ(document.DocumentLines[1], std::string(75, 'x'));
  EXPECT_EQ(document.DocumentLines[2], std::string(50, 'x'));
  EXPECT_EQ(document.DocumentLines[3], "end");
  EXPECT_FALSE(document.MoreAvailable);
  EXPECT_EQ(document.DocumentMode, 20);

  foundation::DrawDocumentPanel(console, document);
  EXPECT_EQ(pc().Region(4, 42, 50), "C:doc.txt");
  EXPECT_EQ(pc().Attribute(4, 42), 0x70) << "the heading in reverse colours";
  // 75 characters without a break: 36 + 36 + 3.
  EXPECT_EQ(Panel(5), std::string(36, 'x'));
  // Every piece starts a row of its own. The first two fill rows 5 to 7 and 8 to 10, the
  // 50-character one takes 36 + 14 on rows 11 and 12, and "end" follows on row 13.
  EXPECT_EQ(Panel(6), std::string(36, 'x'));
  EXPECT_EQ(Panel(7), "xxx" + std::string(33, ' '));
  EXPECT_EQ(Panel(11), std::string(36, 'x'));
  EXPECT_EQ(Panel(12), std::string(14, 'x') + std::string(22, ' '));
  EXPECT_EQ(Panel(13), "end" + std::string(33, ' '));
  EXPECT_EQ(Panel(14), std::string(36, ' '));
}

TEST(DocumentWrap, RowsEndAfterTheLastBreakThatFits) {
  struct Case {
    std::string line;
    std::vector<std::string> rows;
  };
  // The break character stays at the end of its row, so the rows joined together give the line
  // again. "The patient reports chest pain, " is 32 characters and the next word would pass 36. A
  // line that fits isn't broken at its slashes or hyphens, and an empty line still takes one row.
  const Case cases[] = {
      {std::string(40, 'w'), {std::string(36, 'w'), "wwww"}},
      {"The patient reports chest pain, radiating to the left arm.",
       {"The patient reports chest pain, ", "radiating to the left arm."}},
      {"see http://example/path-to/x", {"see http://example/path-to/x"}},
      {std::string(30, 'a') + "/bbbbbbbbbb", {std::string(30, 'a') + "/", "bbbbbbbbbb"}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(foundation::WrapDocumentLine(c.line, 36), c.rows) << c.line;
}

TEST_F(DocumentModeTest, F9ReplacesThePortionWithTheNextOne) {
  struct Case {
    const char* name;
    std::string text;
    std::string firstOfNext;
    size_t nextCount;
  };
  // A portion holds 990 pieces. Of 1000 lines, 991 to 1000 are left. In the second case 989 lines
  // and the 75 a's fill the portion, so the next one starts inside the same line with the b's,
  // then "cc" and "last".
  const Case cases[] = {
      {"whole lines", Lines(1000), "line 991", 10},
      {"a line cut by the limit goes on with its rest",
       Lines(989) + std::string(75, 'a') + std::string(75, 'b') + "cc\r\nlast\r\n",
       std::string(75, 'b'), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("big.txt", c.text);
    foundation::Console& console = Editor();
    DocumentState document;
    foundation::OpenDocument(console, document, "C:big.txt");
    ASSERT_EQ(document.DocumentLines.size(), 990u);
    EXPECT_TRUE(document.MoreAvailable);
    foundation::DrawDocumentPanel(console, document);
    EXPECT_EQ(pc().Region(4, 42, 70), "F9=Retrieve more of C:big.txt");

    // Moved away from the top so that the return to 1 after F9 can be seen.
    document.FirstShownLine = 500;
    ASSERT_TRUE(foundation::HandleDocumentKey(console, document, scan::kF9));
    ASSERT_EQ(document.DocumentLines.size(), c.nextCount);
    EXPECT_EQ(document.DocumentLines[0], c.firstOfNext);
    EXPECT_EQ(document.FirstShownLine, 1);
    EXPECT_FALSE(document.MoreAvailable);
    // The blank after the name shows that the longer F9 heading has been erased.
    EXPECT_EQ(pc().Region(4, 42, 51), "C:big.txt ");
  }
}

// Portions cut by the character budget as well as by the line count follow one another
// without losing or repeating a byte, whatever the line ends.
TEST_F(DocumentModeTest, PortionsTogetherHoldTheWholeDocument) {
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 700; ++i) {
    // Lengths run from 1 to 80, so some lines exceed 75 and give two pieces. The bar marks the
    // true end of a line, and no line is empty.
    const std::string line = std::string(static_cast<size_t>(i % 80), 'a' + i % 26) + "|";
    text += line + (i % 3 == 0 ? "\n" : "\r\n");
    for (size_t at = 0; at < line.size(); at += 75) expected.push_back(line.substr(at, 75));
  }
  Put("doc.txt", text);
  // The 700 lines give 740 pieces: the first budget takes them in one portion, the second is cut
  // by lines, the third by characters, and in the last either limit may come first.
  for (const DocumentBudget budget : {DocumentBudget{990, 1 << 20}, DocumentBudget{50, 1 << 20},
                                      DocumentBudget{990, 2000}, DocumentBudget{7, 300}}) {
    SCOPED_TRACE(std::to_string(budget.maxLines) + " lines, " +
                 std::to_string(budget.maxCharacters) + " characters");
    DocumentState document;
    // Only the name is set; a fresh state starts reading at the beginning of the file.
    document.DocumentFileName = "C:doc.txt";
    std::vector<std::string> read;
    // The bound ends the loop even if MoreAvailable never clears; one piece per portion would
    // still need only 740 rounds.
    for (int portion = 0; portion < 1000; ++portion) {
      foundation::RetrieveDocumentPortion(pc().machine().drives(), document, budget);
      read.insert(read.end(), document.DocumentLines.begin(), document.DocumentLines.end());
      if (!document.MoreAvailable) break;
    }
    EXPECT_EQ(read, expected);
  }
}

TEST_F(DocumentModeTest, F9GoesOnAfterTheStateTravelledToAnotherProgram) {
  Put("big.txt", Lines(2000));
  foundation::Console& console = Editor();
  foundation::SharedState sent;
  foundation::OpenDocument(console, sent.document, "C:big.txt");
  ASSERT_TRUE(foundation::HandleDocumentKey(console, sent.document, scan::kF9));
  auto received = foundation::Deserialize(foundation::Serialize(sent));
  ASSERT_TRUE(received);

  foundation::Console& next = Editor(ProgramId::kKbaux);
  foundation::DocumentMode hooks(received->document);
  // The hooks work on the received state itself, so the results of F9 are read from it below.
  next.document = &hooks;
  EXPECT_TRUE(next.DocumentMode());
  ASSERT_TRUE(hooks.HandleKey(next, scan::kF9));
  EXPECT_EQ(received->document.DocumentLines.front(), "line 1981");
  EXPECT_EQ(received->document.DocumentLines.size(), 20u);
}

TEST_F(DocumentModeTest, F9OnADisketteAsksForItFirst) {
  Put("B/notes.txt", Lines(995));
  foundation::Console& console = Editor();
  DocumentState document;
  foundation::OpenDocument(console, document, "B:notes.txt");
  EXPECT_EQ(document.DocumentDriveNumber, 2);
  // Written after opening and outside the panel, so redrawing the panel can't bring it back; the
  // prompt has to restore it.
  foundation::WriteScreenText(console, "work", 10, 5);
  pc().keyboard.Key("Enter");
  ASSERT_TRUE(foundation::HandleDocumentKey(console, document, scan::kF9));
  EXPECT_EQ(pc().keyboard.Remaining(), 0u) << "the prompt waited for Enter";
  EXPECT_EQ(document.DocumentLines.front(), "line 991");
  EXPECT_EQ(pc().Region(10, 5, 8), "work") << "the screen is restored";
}

TEST_F(DocumentModeTest, ScrollKeysStayWithinTheDocument) {
  Put("doc.txt", Lines(40));
  foundation::Console& console = Editor();
  DocumentState document;
  foundation::OpenDocument(console, document, "C:doc.txt");
  foundation::PlaceCursor(console, 23, 60);
  struct Step {
    uint8_t key;
    int first;
  };
  const Step steps[] = {{scan::kCtrlPgUp, 1},   {scan::kCtrlLeft, 1}, {scan::kCtrlPgDn, 17},
                        {scan::kCtrlRight, 18}, {scan::kCtrlEnd, 40}, {scan::kCtrlPgDn, 40},
                        {scan::kCtrlHome, 1}};
  for (const Step& step : steps) {
    ASSERT_TRUE(foundation::HandleDocumentKey(console, document, step.key));
    EXPECT_EQ(document.FirstShownLine, step.first) << int(step.key);
    EXPECT_EQ(Panel(5).substr(0, 8), "line " + std::to_string(step.first) +
                                         std::string(3 - std::to_string(step.first).size(), ' '));
  }
  // Scrolling redraws the panel but must leave the cursor where it was set before the first key.
  EXPECT_EQ(pc().machine().video.cursorRow, 23);
  EXPECT_EQ(pc().machine().video.cursorColumn, 60);
  // False means the key isn't the panel's, and the caller may use it.
  EXPECT_FALSE(foundation::HandleDocumentKey(console, document, scan::kUp));
  EXPECT_FALSE(foundation::HandleDocumentKey(console, document, scan::kF1));
}

TEST_F(DocumentModeTest, AnEmptyDocumentShowsItsHeadingAndBlankRows) {
  Put("empty.txt", "");
  foundation::Console& console = Editor();
  // Fills the panel with Z first, so blank rows afterwards prove they were drawn and not merely
  // untouched.
  for (int row = 4; row <= 21; ++row)
    foundation::WriteScreenText(console, std::string(36, 'Z'), row, 42);
  DocumentState document;
  foundation::OpenDocument(console, document, "C:empty.txt");
  ASSERT_TRUE(foundation::HandleDocumentKey(console, document, scan::kCtrlEnd));
  // With no lines, going to the end must still give 1, not 0.
  EXPECT_EQ(document.FirstShownLine, 1);
  EXPECT_EQ(pc().Region(4, 42, 52), "C:empty.txt");
  for (int row = 5; row <= 21; ++row) EXPECT_EQ(Panel(row), std::string(36, ' ')) << row;
}

TEST_F(DocumentModeTest, OpeningAMissingFileLeavesTheStateAlone) {
  foundation::Console& console = Editor();
  DocumentState document;
  try {
    foundation::OpenDocument(console, document, "C:nothere.txt");
    ADD_FAILURE();
  } catch (const platform::SystemError& failure) {
    EXPECT_EQ(failure.number(), platform::kFileNotFound);
  }
  // The file must be found before any field is changed; a failed opening leaves the state equal to
  // a new one.
  EXPECT_EQ(document, DocumentState{});
}

TEST_F(DocumentModeTest, CommsUsesTheFullWidthAndCtrlDCloses) {
  Put("doc.txt", std::string(60, 'y') + "\r\n");
  foundation::Console& console = Editor(ProgramId::kComms);
  DocumentState document;
  foundation::DocumentMode hooks(document);
  console.document = &hooks;
  hooks.Open(console, "C:doc.txt");
  hooks.DrawPanel(console);
  // Sixty characters fit on one row from column 1 here; the 36-column panel would have wrapped
  // them.
  EXPECT_EQ(pc().Region(5, 1, 60), std::string(60, 'y'));
  hooks.Close(console);
  EXPECT_FALSE(console.DocumentMode());
  EXPECT_FALSE(document.MoreAvailable);
}

}  // namespace
}  // namespace zel::startup_test
