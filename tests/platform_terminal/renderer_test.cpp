// The renderer and the terminal screen adapter, writing into memory.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_screen.h"

namespace zel::platform::terminal {
namespace {

TEST(ScreenRenderer, SendsOnlyChangedCellsAndTheCursor) {
  MemoryScreenAdapter adapter;
  ScreenRenderer renderer(adapter, true);
  VideoMemory video;
  video.Clear(0x07);
  renderer.Present(video);
  // The first Present sends the whole page, 80 x 25 = 2000 cells, blank ones included, because
  // nothing is known yet about what the screen shows.
  EXPECT_EQ(adapter.cellsWritten, 2000);
  EXPECT_EQ(adapter.cells.bytes, video.bytes);

  // Set back by hand, or the 2000 of the first page would still stand when the next Present sends
  // nothing.
  adapter.cellsWritten = 0;
  renderer.Present(video);
  EXPECT_EQ(adapter.cellsWritten, 0);

  // Rows and columns count from 1. The two letters fill columns 30 and 31, so the cursor set below
  // stands right after them.
  video.Store(12, 30, "Hi", 0x1E);
  video.cursorRow = 12;
  video.cursorColumn = 32;
  renderer.Present(video);
  EXPECT_EQ(adapter.cellsWritten, 2);
  EXPECT_EQ(adapter.cells.bytes, video.bytes);
  EXPECT_EQ(adapter.cells.cursorRow, 12);
  EXPECT_EQ(adapter.cells.cursorColumn, 32);

  // A cell whose attribute alone changed is sent too.
  adapter.cellsWritten = 0;
  video.Store(12, 30, "H", 0x70);
  video.cursorVisible = false;
  renderer.Present(video);
  // Only the H differs, by its attribute; the i in column 31 is untouched. The hidden cursor
  // reaches the adapter without counting as a cell.
  EXPECT_EQ(adapter.cellsWritten, 1);
  EXPECT_FALSE(adapter.cells.cursorVisible);
}

TEST(ScreenRenderer, TooSmallTerminalGetsANoteUntilResized) {
  MemoryScreenAdapter adapter;
  ScreenRenderer renderer(adapter, true);
  VideoMemory video;
  video.Store(1, 1, "X", 0x07);
  adapter.fits = false;
  renderer.Present(video);
  renderer.Present(video);
  // Two pages were presented but the note is shown once, so a program that keeps drawing does not
  // repeat it.
  EXPECT_EQ(adapter.tooSmallShown, 1);
  EXPECT_EQ(adapter.cellsWritten, 0);
  adapter.fits = true;
  // Repaint takes no page: it draws the one last given to Present, which was kept although it did
  // not fit. That is why the X turns up below.
  renderer.Repaint();
  EXPECT_EQ(adapter.cellsWritten, 2000);
  EXPECT_EQ(adapter.cells.CharAt(1, 1), 'X');
}

TEST(ScreenRenderer, AssumedScreenIsNotDrawnAgain) {
  MemoryScreenAdapter adapter;
  ScreenRenderer renderer(adapter, true);
  VideoMemory video;
  video.Clear(0x17);
  // Records the page as already on the terminal, so Present finds no difference. Without this call
  // all 2000 cells would be sent.
  renderer.AssumeShown(video);
  renderer.Present(video);
  EXPECT_EQ(adapter.cellsWritten, 0);
}

// Chains the renderer, the terminal screen and a string that collects the output. The size
// callback captures this and reads width and height when it is called, so a test resizes the
// terminal by assigning to them, and the object must stay where it was built.
struct Terminal {
  explicit Terminal(TerminalProfile profile = {}, int columns = 80, int rows = 25)
      : screen(sink, profile, [this] { return std::make_pair(width, height); }),
        renderer(screen, profile.colours != ColourDepth::kMonochrome),
        width(columns),
        height(rows) {}
  // Returns only the bytes of this one Present, as a copy that later calls do not change.
  std::string Present(const VideoMemory& video) {
    sink.sent.clear();
    renderer.Present(video);
    return sink.sent;
  }
  // Members are initialised in the order declared here: the screen is given the sink, and the
  // renderer the screen, so this order must stay.
  StringSink sink;
  TerminalScreen screen;
  ScreenRenderer renderer;
  int width, height;
};

VideoMemory BlankPage(uint8_t attribute = 0x07) {
  VideoMemory video;
  video.Clear(attribute);
  return video;
}

// In a PC attribute bits 0-2 are the foreground, bit 3 intensity, bits 4-6 the background and bit
// 7 blinking. PC and ANSI colours swap the red and blue bits. 0x1E is thus intensity with colour
// 6, ANSI 3, sent as 93, on background 1, ANSI 4, sent as 44.
TEST(TerminalScreen, PcColoursBecomeAnsiColours) {
  struct ColourCase {
    uint8_t attribute;
    ColourDepth depth;
    const char* sgr;
  };
  const ColourCase cases[] = {
      {0x01, ColourDepth::kColours16, "\x1b[0;34;40m"},    // PC blue is ANSI 4
      {0x04, ColourDepth::kColours16, "\x1b[0;31;40m"},    // PC red is ANSI 1
      {0x1E, ColourDepth::kColours16, "\x1b[0;93;44m"},    // bright yellow on blue
      {0x6B, ColourDepth::kColours16, "\x1b[0;96;43m"},    // bright cyan on brown
      {0x8C, ColourDepth::kColours16, "\x1b[0;5;91;40m"},  // blinking bright red
      {0x1E, ColourDepth::kColours8, "\x1b[0;1;33;44m"},   // intensity as bold
      {0x70, ColourDepth::kMonochrome, "\x1b[0;7m"},       // reverse
      {0x01, ColourDepth::kMonochrome, "\x1b[0;4m"},       // underline
      {0x0F, ColourDepth::kMonochrome, "\x1b[0;1m"},       // bright
  };
  for (const ColourCase& c : cases) {
    TerminalProfile profile;
    profile.colours = c.depth;
    Terminal terminal(profile);
    // Puts a plain page on the screen first, so the second Present has just the A to send.
    terminal.Present(BlankPage(0x07));
    VideoMemory video = BlankPage(0x07);
    video.Store(5, 5, "A", c.attribute);
    const std::string sent = terminal.Present(video);
    EXPECT_NE(sent.find(std::string(c.sgr) + "A"), std::string::npos)
        << "attribute " << int(c.attribute) << " sent " << sent;
  }
}

TEST(TerminalScreen, GlyphsInUtf8AndAsciiAndNoControlBytes) {
  VideoMemory video = BlankPage();
  // Every byte value once, in rows 1-4.
  for (int i = 0; i < 256; ++i) {
    // 64 values go in each row: 0xC9 is 201, so it lands in row 1 + 3 and column 1 + 9. The string
    // is built with a length so that byte 0 counts as a character too.
    video.Store(1 + i / 64, 1 + i % 64, std::string(1, static_cast<char>(i)), 0x07);
  }
  for (bool utf8 : {true, false}) {
    TerminalProfile profile;
    profile.utf8 = utf8;
    Terminal terminal(profile);
    const std::string sent = terminal.Present(video);
    // Outside escape sequences no control byte may appear.
    for (size_t i = 0; i < sent.size(); ++i) {
      // char may be signed, and then bytes from 0x80 up would be negative and fail the comparisons
      // below.
      const uint8_t b = static_cast<uint8_t>(sent[i]);
      if (b == 0x1b) {
        ASSERT_EQ(sent[i + 1], '[') << "at " << i;
        // Steps over ESC and '[' to the parameters. The loop stops on the final byte, such as the
        // m of ESC [0;7m, and the for loop's own step moves past it.
        i += 2;
        while (i < sent.size() && !(sent[i] >= 0x40 && sent[i] <= 0x7e)) ++i;
        continue;
      }
      ASSERT_TRUE(b >= 0x20 && b != 0x7f) << "control byte " << int(b) << " at " << i;
      if (!utf8) {
        ASSERT_LT(b, 0x80) << "non-ASCII byte at " << i;
      }
    }
    if (utf8) {
      for (const char* glyph : {"\xe2\x95\x94", "\xe2\x95\x90", "\xe2\x96\x91", "\xc3\xa9",
                                "\xe2\x98\xba", "\xe2\x8c\x82"}) {  // ╔ ═ ░ é ☺ ⌂
        EXPECT_NE(sent.find(glyph), std::string::npos) << glyph;
      }
    } else {
      EXPECT_NE(sent.find("+=+"), std::string::npos);  // ╔ (0xC9) ═ (0xCD) between tees
    }
  }
}

TEST(TerminalScreen, AsciiFallbackIsReadable) {
  // Indexed by the code page 437 byte: 0x82 is é and falls back to its base letter, while 0x03, a
  // heart, has no likeness and becomes a question mark.
  const auto& ascii = AsciiGlyphs();
  EXPECT_EQ(ascii[0xC9].View(), "+");
  EXPECT_EQ(ascii[0xCD].View(), "=");
  EXPECT_EQ(ascii[0xBA].View(), "|");
  EXPECT_EQ(ascii[0xC4].View(), "-");
  EXPECT_EQ(ascii[0xB0].View(), "#");
  EXPECT_EQ(ascii[0x82].View(), "e");
  EXPECT_EQ(ascii[0x03].View(), "?");
  EXPECT_EQ(ascii['A'].View(), "A");
}

TEST(TerminalScreen, TypedCharacterIsAFewBytesAndCursorFollows) {
  Terminal terminal;
  VideoMemory video = BlankPage(0x07);
  video.cursorRow = 23;
  video.cursorColumn = 74;
  terminal.Present(video);
  video.Store(23, 74, "7", 0x70);
  video.cursorColumn = 75;
  const std::string sent = terminal.Present(video);
  EXPECT_EQ(sent, "\x1b[0;30;47m7");  // the cursor stood there already and moves on by itself
  EXPECT_LT(sent.size(), 64u);
  // Neighbouring cells need no cursor moves, a repeated rendition is not sent again.
  video.Store(10, 10, "abc", 0x70);
  // The rendition is still 0x70 from the 7, so the output is a move, three letters and a move back
  // to the cursor's place.
  EXPECT_EQ(terminal.Present(video), "\x1b[10;10Habc\x1b[23;75H");
  video.cursorVisible = false;
  EXPECT_EQ(terminal.Present(video), "\x1b[?25l");
}

TEST(TerminalScreen, SmallTerminalShowsAMessage) {
  Terminal terminal({}, 70, 20);
  const std::string sent = terminal.Present(BlankPage());
  EXPECT_NE(sent.find("Needs 80 x 25"), std::string::npos);
  EXPECT_NE(sent.find("70 x 20"), std::string::npos);
  terminal.width = 100;
  terminal.height = 30;
  // Repaint is called on the renderer directly, so the note's bytes must be cleared here or the
  // checks below would count them.
  terminal.sink.sent.clear();
  terminal.renderer.Repaint();
  EXPECT_NE(terminal.sink.sent.find("\x1b[2J"), std::string::npos);
  // Each of the 2000 cells takes at least one byte, and the escape sequences come on top, so a
  // larger total means a full page.
  EXPECT_GT(terminal.sink.sent.size(), 2000u);
}

}  // namespace
}  // namespace zel::platform::terminal
