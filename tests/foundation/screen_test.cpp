/*
 * Draws frames, prompts, colours and list areas on a simulated text page of 25 rows and 80
 * columns, then reads characters and attributes back. Rows and columns count from 1, and Region
 * includes both its end columns. The frame fills columns 1 to 79 down to row 24, with a title box
 * over its top edge and a prompt line on row 23. The drawing functions take their state from
 * console.screen and console.config, so tests set those members before drawing. Much of the
 * checking concerns clipping: text of any length must leave the borders standing.
 */
#include "foundation/screen.h"

#include "console_fixture.h"

namespace zel::foundation::testing {
namespace {

using ScreenTest = ConsoleTest;

// Row 2 must run unbroken from the left corner through the title box to the right corner.
TEST_F(ScreenTest, TitleBoxJoinsTheFrameForEveryTitleLength) {
  // The lengths are both odd and even, because centring a box rounds differently for each and
  // could leave a gap or an overlap in row 2.
  for (const std::string title : {"", ": A", ": Ab", ": Odd title", ": Even title",
                                  ": Selecting a disease", ": Selecting an attribute"}) {
    SCOPED_TRACE(title);
    console.screen.TitlePrefix = "ZEL/M";
    DrawScreenFrame(console, title);
    const std::string full = "ZEL/M" + title;
    // find counts from 0 and screen columns from 1.
    const int left = static_cast<int>(Row(1).find(static_cast<char>(glyph::kTopLeft))) + 1;
    const int right = static_cast<int>(Row(1).find(static_cast<char>(glyph::kTopRight))) + 1;
    // The box is four columns wider inside than its text: "ZEL/M: A" has 8 characters, so 12
    // columns lie between the corners.
    EXPECT_EQ(right - left - 1, static_cast<int>(full.size()) + 4);
    EXPECT_EQ(Code(2, left), glyph::kLeftJoin);
    EXPECT_EQ(Code(2, right), glyph::kRightJoin);
    EXPECT_EQ(Code(2, 1), glyph::kTopLeft);
    EXPECT_EQ(Code(2, 79), glyph::kTopRight);
    for (int column = 2; column < left; ++column) EXPECT_EQ(Code(2, column), glyph::kHorizontal);
    for (int column = right + 1; column < 79; ++column) {
      EXPECT_EQ(Code(2, column), glyph::kHorizontal) << "column " << column;
    }
    EXPECT_NE(Row(2).find(full), std::string::npos);
    EXPECT_EQ(Code(3, left), glyph::kBottomLeft);
    // The rule on row 22 meets the frame from the inside, so the joins are the other way round
    // from the title box: kRightJoin stands on the left edge and kLeftJoin on the right.
    EXPECT_EQ(Code(22, 1), glyph::kRightJoin);
    EXPECT_EQ(Code(22, 79), glyph::kLeftJoin);
    // The frame leaves column 80 free.
    EXPECT_EQ(Code(24, 80), ' ');
  }
}

TEST_F(ScreenTest, OverlongTitleIsClippedToThePage) {
  console.screen.TitlePrefix = "ZEL/M";
  // The full title is 5 + 2 + 120 = 127 characters, more than a row can hold.
  DrawScreenFrame(console, ": " + std::string(120, 'x'));
  EXPECT_EQ(Code(12, 1), glyph::kVertical);  // the rest of the frame is whole
  EXPECT_EQ(Code(23, 79), glyph::kVertical);
  EXPECT_EQ(Code(24, 79), glyph::kBottomRight);
}

// A prompt longer than its place (a message file's text) stays inside the frame, at its column
// or centred.
TEST_F(ScreenTest, OverlongPromptsStayInsideTheFrame) {
  DrawScreenFrame(console, ": Menu");
  const std::string text =
      " Use cursor arrows to highlight selection, then press " + std::string(40, 'E') + ".";
  // Columns 2 to 78 hold 77 of the 95 characters. The words before the E's take 54, so column 78
  // shows the 23rd E.
  DisplayPromptAtColumn(console, text, 2);
  EXPECT_EQ(Code(23, 79), glyph::kVertical);
  EXPECT_EQ(Code(23, 78), 'E');
  // Text too long to centre starts at column 2, just inside the left edge, instead of at a column
  // before it.
  DisplayPromptCentered(console, std::string(90, 'c'));
  EXPECT_EQ(Code(23, 1), glyph::kVertical);
  EXPECT_EQ(Code(23, 2), 'c');
  EXPECT_EQ(Code(23, 79), glyph::kVertical);
  EXPECT_EQ(console.screen.PromptText, std::string(90, 'c')) << "kept whole for a redraw";
}

// A stored legend of any length, written inside the frame, leaves its right edge standing.
TEST_F(ScreenTest, FramedTextStopsBeforeTheRightEdge) {
  DrawScreenFrame(console, ": Menu");
  // From column 3 there is room for 76 of the 90 characters.
  WriteFramedText(console, std::string(90, 'x'), 21, 3);
  EXPECT_EQ(Code(21, 78), 'x');
  EXPECT_EQ(Code(21, 79), glyph::kVertical);
  // "s", "h" and "o" take columns 76 to 78; the last two letters are dropped.
  WriteFramedText(console, "short", 10, 76);
  EXPECT_EQ(Code(10, 78), 'o');
  EXPECT_EQ(Code(10, 79), glyph::kVertical);
  // Starting on the edge itself leaves no room, so nothing may be written.
  WriteFramedText(console, "beyond", 11, 79);
  EXPECT_EQ(Code(11, 79), glyph::kVertical);
}

class FakeDocument : public DocumentHooks {
 public:
  bool DocumentOpen() const override { return open; }
  void DrawPanel(Console& console) override { WriteScreenText(console, "PANEL", 5, 42); }
  bool HandleKey(Console&, int) override { return false; }
  void Open(Console&, const std::string&) override { open = true; }
  void Close(Console&) override { open = false; }
  bool open = true;
};

TEST_F(ScreenTest, DocumentModeSplitsTheFrameUnlessNoSplit) {
  FakeDocument document;
  console.document = &document;
  DrawScreenFrame(console, ": T");
  EXPECT_EQ(Code(3, 40), glyph::kTeeDown);
  EXPECT_EQ(Code(12, 40), glyph::kVertical);
  EXPECT_EQ(Code(22, 40), glyph::kTeeUp);
  EXPECT_EQ(headless.Region(5, 42, 46), "PANEL");

  // NoSplit wins although the document is still open. The second drawing must also remove the
  // divider left by the first, hence the blank at row 12.
  console.screen.NoSplit = true;
  DrawScreenFrame(console, ": T");
  EXPECT_EQ(Code(12, 40), ' ');
  EXPECT_EQ(Code(22, 40), glyph::kHorizontal);
}

// The attribute byte holds the background in its high four bits and the foreground in its low
// four. Reverse swaps them, so 7 on 1 gives 0x71. Bright adds 8 to the foreground, so 3 on 1 gives
// 0x1B; 15 has no brighter form and is reversed to 0xF1. A colour out of range gives 0x07
// whichever setter is called, even SetReverseColors.
TEST_F(ScreenTest, ColourAttributes) {
  struct Case {
    int foreground, background;
    void (*set)(Console&);
    int expected;
  } cases[] = {
      {7, 0, SetNormalColors, 0x07},  {7, 1, SetReverseColors, 0x71},
      {3, 1, SetBrightColors, 0x1B},  {15, 1, SetBrightColors, 0xF1},  // reverse above 7
      {15, 0, SetNormalColors, 0x0F}, {16, 0, SetNormalColors, 0x07},  // out of range: 7 on 0
      {-1, 0, SetNormalColors, 0x07}, {7, 99, SetReverseColors, 0x07},
  };
  for (const Case& c : cases) {
    console.config.ForegroundColor = c.foreground;
    console.config.BackgroundColor = c.background;
    c.set(console);
    EXPECT_EQ(console.screen.TextAttribute, c.expected) << c.foreground << " on " << c.background;
  }
}

TEST_F(ScreenTest, BrightWritesWithForeground15UseReverseColours) {
  console.config.ForegroundColor = 15;
  console.config.BackgroundColor = 1;
  SetNormalColors(console);
  DisplayPromptCentered(console, "Prompt");
  const int column = static_cast<int>(Row(23).find("Prompt")) + 1;
  EXPECT_EQ(headless.Attribute(23, column), 0xF1);
  // The prompt changes the colours only for its own text: 15 on 1 is in force again.
  EXPECT_EQ(console.screen.TextAttribute, 0x1F);  // normal colours afterwards
  // The cursor waits right after the six letters of the prompt.
  EXPECT_EQ(headless.machine().video.cursorColumn, column + 6);
}

TEST_F(ScreenTest, WritesAreClippedToThePage) {
  ClearScreen(console);
  WriteScreenText(console, "abc", 1, 79);
  // The letters fall on columns -2, -1, 0 and 1, so only "z" is on the page.
  WriteScreenText(console, "wxyz", 2, -2);
  // Rows 26 and 0 lie just outside the page; these writes must do nothing.
  WriteScreenText(console, "lost", 26, 1);
  WriteScreenText(console, "lost", 0, 1);
  EXPECT_EQ(headless.Region(1, 79, 80), "ab");
  EXPECT_EQ(headless.Region(2, 1, 2), "z ");
  // A negative width counts as none, so a computed width may fall below zero.
  EXPECT_EQ(Blanks(-5), "");
  // The 11 characters fit columns 70 to 80 exactly.
  DisplayPleaseWait(console, 25, 70);
  EXPECT_EQ(headless.Region(25, 70, 80), "Please wait");
}

TEST_F(ScreenTest, SaveAndRestoreTheWholePageAndCursor) {
  // The text ends in the last cell of the page, so a save that stops short would lose part of it.
  // Its own attribute shows that colours are saved along with characters.
  WriteScreenText(console, "before", 25, 75, 0x1F);
  PlaceCursor(console, 7, 9);
  SaveScreen(console);
  ClearScreen(console);
  WriteScreenText(console, "after", 25, 75);
  PlaceCursor(console, 1, 1);
  RestoreScreen(console);
  EXPECT_EQ(headless.Region(25, 75, 80), "before");
  EXPECT_EQ(headless.Attribute(25, 80), 0x1F);
  EXPECT_EQ(headless.machine().video.cursorRow, 7);
  EXPECT_EQ(headless.machine().video.cursorColumn, 9);
}

// The list area is rows 4 to 21 in two halves of 38 columns, 2 to 39 and 41 to 78. The '#'
// background shows what the clearing leaves alone.
TEST_F(ScreenTest, ListAreaAndColumns) {
  for (int row = 1; row <= 25; ++row) WriteScreenText(console, std::string(80, '#'), row, 1);
  ClearListArea(console, true);
  EXPECT_EQ(headless.Region(4, 2, 39), std::string(38, ' '));
  EXPECT_EQ(At(4, 40), '#');  // the divider column stays
  EXPECT_EQ(headless.Region(21, 41, 78), std::string(38, ' '));
  EXPECT_EQ(At(22, 2), '#');
  EXPECT_EQ(ListColumnOffset(console), 0);
  // The offset is 0 for the first list column and 38 for the second, and a second toggle leads
  // back to the first.
  ToggleListColumn(console);
  EXPECT_EQ(ListColumnOffset(console), 38);
  ToggleListColumn(console);
  EXPECT_EQ(console.screen.ListColumn, 1);
}

}  // namespace
}  // namespace zel::foundation::testing
