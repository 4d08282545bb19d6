// The text handed to the document editor in pieces of its window, and joined back.
#include "telecom/file_management/editor_lines.h"

#include <gtest/gtest.h>

namespace zel::telecom {
namespace {

// Checks that CutForEditor splits document lines into pieces that fit the editor's window and that
// JoinFromEditor puts them together again. A piece that closes a line ends with the paragraph
// mark, character 255, and a piece without it runs on into the next. Marks that belong to the text
// itself are therefore the hard case: one left at the end of a cut piece would read as the end of
// a line.
const std::string kMark(1, kParagraphMark);

TEST(EditorLines, LinesAreCutAtBlanksIntoPiecesTheWindowHolds) {
  struct Case {
    std::string line;
    std::vector<std::string> pieces;
  };
  const std::string word40(40, 'w');
  // A piece holds up to 35 characters of text, and the mark may come as a 36th. The fox line is
  // cut right after a blank at exactly 35, and the blank stays with the left piece.
  const Case cases[] = {
      {"", {kMark}},
      {"short line", {"short line" + kMark}},
      {std::string(35, 'a'), {std::string(35, 'a') + kMark}},
      {std::string(36, 'a'), {std::string(35, 'a'), "a" + kMark}},
      {"The quick brown fox jumps over the lazy dog again",
       {"The quick brown fox jumps over the ", "lazy dog again" + kMark}},
      {word40, {std::string(35, 'w'), "wwwww" + kMark}},
      // A cut that would leave character 255 at a piece's end moves one to the left.
      {std::string(34, 'b') + kMark + "cc", {std::string(34, 'b'), kMark + "cc" + kMark}},
      // ... past a whole run of them (a captured line of raw bytes may hold several).
      {std::string(30, 'b') + std::string(6, kParagraphMark) + "cc",
       {std::string(30, 'b'), std::string(6, kParagraphMark) + "cc" + kMark}},
  };
  for (const Case& c : cases) {
    const auto pieces = CutForEditor({c.line});
    ASSERT_TRUE(pieces);
    EXPECT_EQ(*pieces, c.pieces) << c.line;
    for (const std::string& piece : *pieces) EXPECT_LE(piece.size(), 36u);
    EXPECT_EQ(JoinFromEditor(*pieces), std::vector<std::string>{c.line}) << c.line;
  }
}

TEST(EditorLines, ThirtyFiveCharacters255EndTheirPieceWithABlank) {
  const std::string marks(40, kParagraphMark);
  const auto pieces = CutForEditor({marks});
  ASSERT_TRUE(pieces);
  // No cut further left would avoid a mark at the end, so a blank takes the place of the 35th: 34
  // marks and the blank, then the other 5 and the closing mark.
  EXPECT_EQ(*pieces, (std::vector<std::string>{std::string(34, kParagraphMark) + " ",
                                               std::string(5, kParagraphMark) + kMark}));
}

TEST(EditorLines, AnUneditedTextComesBackUnchanged) {
  std::vector<std::string> lines;
  for (int i = 0; i < 60; ++i) {
    std::string line;
    // Gives 0 to 8 words of 1 to 14 letters, so the lines run from empty to several pieces.
    for (int w = 0; w < i % 9; ++w) line += std::string(1 + (i * 7 + w) % 14, 'a' + w) + " ";
    lines.push_back(line);
  }
  lines.push_back("  leading and trailing blanks  ");
  const auto pieces = CutForEditor(lines);
  ASSERT_TRUE(pieces);
  EXPECT_EQ(JoinFromEditor(*pieces), lines);
}

TEST(EditorLines, MoreThanTheEditorsLinesIsRefusedAndAnOpenLastPieceStillCounts) {
  EXPECT_TRUE(CutForEditor(std::vector<std::string>(499, "x")));
  EXPECT_FALSE(CutForEditor(std::vector<std::string>(500, "x")));
  // The limit counts pieces, not lines: 250 lines of 40 letters make 500.
  EXPECT_FALSE(CutForEditor(std::vector<std::string>(250, std::string(40, 'y'))));
  EXPECT_EQ(JoinFromEditor({"one " + kMark, "two ", "three"}),
            (std::vector<std::string>{"one ", "two three"}));
}

}  // namespace
}  // namespace zel::telecom
