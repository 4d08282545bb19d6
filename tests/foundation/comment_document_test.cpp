// Taking the shown document into a disease's comments, and the question before it.
#include "foundation/comment_document.h"

#include <gtest/gtest.h>

#include "console_fixture.h"

namespace zel::foundation::testing {
namespace {

// Lets the tables write the paragraph mark, byte 255, as a visible '#'. A text with a real '#'
// cannot be expressed this way.
std::string Marks(std::string line) {
  for (char& c : line)
    if (c == '#') c = '\xFF';
  return line;
}
std::vector<std::string> Marks(std::vector<std::string> lines) {
  for (auto& line : lines) line = Marks(line);
  return lines;
}

TEST(CommentDocument, LinesAreCutAtTheLastBlankAndParagraphsMarked) {
  struct Case {
    const char* what;
    std::vector<std::string> existing;
    std::string open;
    std::vector<std::string> document;
    std::vector<std::string> lines;
    std::string rest;
  } cases[] = {
      {"a short line stays pending as the open line", {}, "", {"Iron loss"}, {}, "Iron loss "},
      {"cut after the last blank among the first 35 characters",
       {},
       "",
       {"Chronic blood loss from the gut is the usual cause in adults"},
       {"Chronic blood loss from the gut is "},
       "the usual cause in adults "},
      {"a word of 40 characters is cut at 35",
       {},
       "",
       {std::string(40, 'w')},
       {std::string(35, 'w')},
       "wwwww "},
      {"an empty line ends the paragraph with a mark-only line after it",
       {},
       "",
       {"First.", "", "", "Second."},
       {"First. #", "#", "#"},
       "Second. "},
      {"the comment already there stays, its open line committed first",
       {"Typed before#"},
       "and kept",
       {"Taken"},
       {"Typed before#", "and kept#"},
       "Taken "},
      {"control characters, 127 and 255 are left out, a tab is a blank",
       {},
       "",
       {std::string("a\tb\x01\x7F\xFF"
                    "c")},
       {},
       "a bc "},
  };
  // The document goes in without Marks, so a byte 255 in it is plain input to be dropped, while
  // the existing and expected lines carry it as the mark. The cut keeps the blank: "Chronic blood
  // loss from the gut is " is exactly 35 characters long.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditingState editing;
    editing.CommentLines = Marks(c.existing);
    editing.OpenLine = c.open;
    // With 1e9 bytes free the space estimate cannot interfere; false means that the whole document
    // was taken.
    EXPECT_FALSE(TakeDocumentIntoComments(editing, c.document, 0, 1e9));
    EXPECT_EQ(editing.CommentLines, Marks(c.lines));
    EXPECT_EQ(editing.OpenLine, c.rest);
    // The open line is not yet among CommentLines, so the current line is one past them.
    EXPECT_EQ(editing.CurrentLine, static_cast<int>(editing.CommentLines.size()) + 1);
  }
}

TEST(CommentDocument, TakingStopsAtTheLineLimitAndTheSpaceEstimate) {
  const std::vector<std::string> paragraphs(1000, "");  // a mark-only line each
  EditingState editing;
  EXPECT_TRUE(TakeDocumentIntoComments(editing, paragraphs, 0, 1e9));
  EXPECT_EQ(editing.CommentLines.size(), 496u);  // it stops once more than 495 are held

  // 10 association lines and 20 comment lines need 34 * 10 + 40 * 20 + 1000 = 2140 bytes.
  EditingState small;
  // With 19 lines held the need is 340 + 760 + 1000 = 2100 bytes, so the 20th is still taken; then
  // the need reaches the 2140 free bytes and taking stops.
  EXPECT_TRUE(TakeDocumentIntoComments(small, paragraphs, 10, 2140));
  EXPECT_EQ(small.CommentLines.size(), 20u);
  EditingState enough;
  // The document ends at 19 lines, whose 2100 bytes stay below 2141, so the result is false.
  EXPECT_FALSE(TakeDocumentIntoComments(enough, std::vector<std::string>(19, ""), 10, 2141));
  EXPECT_EQ(enough.CommentLines.size(), 19u);
}

class DocumentQuestion : public ConsoleTest {};

TEST_F(DocumentQuestion, OnlyYNAndEscAnswer) {
  // The fixture leaves this text unset; the last check looks for it on row 23.
  console.messages.set2[3] = "Take comments from the document (y/n) ?";
  const struct {
    const char* keys;
    DocumentAnswer answer;
    int beeps;
  } cases[] = {{"xy", DocumentAnswer::kYes, 1}, {"N", DocumentAnswer::kNo, 0}};
  // In "xy" the x is refused with a beep and the y then answers; y and N together show that either
  // case of letter is accepted.
  for (const auto& c : cases) {
    headless.sound.beeps = 0;
    headless.keyboard.Text(c.keys);
    EXPECT_EQ(AskDocumentQuestion(console), c.answer);
    EXPECT_EQ(headless.sound.beeps, c.beeps);
  }
  headless.keyboard.Key("Esc");
  EXPECT_EQ(AskDocumentQuestion(console), DocumentAnswer::kEscape);
  EXPECT_NE(headless.Row(23).find("Take comments from the document (y/n) ?"), std::string::npos);
}

}  // namespace
}  // namespace zel::foundation::testing
