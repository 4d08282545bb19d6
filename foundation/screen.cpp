/*
 * Draws text, frames and prompts by storing character and attribute pairs in the machine's video
 * memory. Most drawing goes through WriteScreenText, which clips to the screen and takes the
 * current TextAttribute unless given one. Functions that need another colour for a moment change
 * TextAttribute and put it back. Rows and columns count from 1; the frame uses columns 1 and 79,
 * leaving 2 to 78 for content. Only DisplayPleaseWait presents the result itself; elsewhere that
 * is left to the caller.
 */
#include "foundation/screen.h"

#include <algorithm>

namespace zel::foundation {

namespace {

constexpr int kPromptRow = 23;

// Half a length rounded, as the centring of prompts and messages uses it.
int HalfRounded(int length) {
  // An odd length rounds up: 5 gives 3, 4 gives 2.
  return (length + 1) / 2;
}

}  // namespace

// A value out of range in either colour replaces both with 7 on 0. The background goes into the
// upper four bits: 14 on 1 gives 14 + 16 = 30.
uint8_t ColorAttribute(int foreground, int background) {
  if (foreground < 0 || foreground > 15 || background < 0 || background > 15) {
    foreground = 7;
    background = 0;
  }
  return static_cast<uint8_t>((foreground & 15) + (foreground & 16) * 8 + background * 16);
}

void SetColors(Console& console, int foreground, int background) {
  console.screen.TextAttribute = ColorAttribute(foreground, background);
}

void SetNormalColors(Console& console) {
  SetColors(console, console.config.ForegroundColor, console.config.BackgroundColor);
}

void SetReverseColors(Console& console) {
  SetColors(console, console.config.BackgroundColor, console.config.ForegroundColor);
}

void SetBrightColors(Console& console) {
  // Colours 8 to 15 have no brighter partner, so they are set off by reversal. Adding 8 to 12
  // would give 20, which ColorAttribute replaces with 7 on 0.
  if (console.config.ForegroundColor > 7) {
    SetReverseColors(console);
  } else {
    SetColors(console, console.config.ForegroundColor + 8, console.config.BackgroundColor);
  }
}

std::string Repeated(uint8_t code, int count) {
  // A negative count gives an empty string; converted to size_t unclamped, it would become a huge
  // length.
  return std::string(static_cast<size_t>(std::max(count, 0)), static_cast<char>(code));
}

// A terminal shows the video memory as a whole when the machine presents it, so there is no
// retrace to wait for: the characters are simply stored.
void WriteScreenText(Console& console, const std::string& text, int row, int column,
                     uint8_t attribute) {
  if (row < 1 || row > platform::kScreenRows) return;
  // The cells of the row the text covers; what lies left or right of the row is cut off.
  const long first = std::max(1L, static_cast<long>(column));
  // Text may begin left of the screen: "HELLO" at column -1 covers -1 to 3, so the loop starts at
  // column 1 with its third character.
  const long last = std::min(static_cast<long>(platform::kScreenColumns),
                             static_cast<long>(column) + static_cast<long>(text.size()) - 1);
  // Also catches empty text, whose last column lies before its first, before a cell address is
  // formed.
  if (first > last) return;
  uint8_t* cell =
      &console.machine.video.bytes[platform::VideoMemory::Offset(row, static_cast<int>(first))];
  for (long c = first; c <= last; ++c) {
    *cell++ = static_cast<uint8_t>(text[static_cast<size_t>(c - column)]);
    *cell++ = attribute;
  }
}

void WriteScreenText(Console& console, const std::string& text, int row, int column) {
  WriteScreenText(console, text, row, column, static_cast<uint8_t>(console.screen.TextAttribute));
}

void WriteFramedText(Console& console, const std::string& text, int row, int column) {
  constexpr int kLastInside = 78;
  // Keeps the length below at 1 or more, as a negative one would turn into a huge size and cut
  // nothing. Column 75 leaves room for four characters.
  if (column > kLastInside) return;
  WriteScreenText(console, text.substr(0, static_cast<size_t>(kLastInside - column + 1)), row,
                  column);
}

void ClearScreen(Console& console) {
  const auto attribute = static_cast<uint8_t>(console.screen.TextAttribute);
  auto& bytes = console.machine.video.bytes;
  // Each cell is two bytes, the character and then its attribute.
  for (size_t i = 0; i < bytes.size(); i += 2) {
    bytes[i] = ' ';
    bytes[i + 1] = attribute;
  }
  PlaceCursor(console, 1, 1, console.machine.video.cursorVisible);
}

void PlaceCursor(Console& console, int row, int column, bool visible) {
  auto& video = console.machine.video;
  video.cursorRow = std::clamp(row, 1, platform::kScreenRows);
  video.cursorColumn = std::clamp(column, 1, platform::kScreenColumns);
  video.cursorVisible = visible;
}

void HideCursor(Console& console) {
  console.machine.video.cursorVisible = false;
}

void RedrawScreenFrame(Console& console) {
  using namespace glyph;
  // Rows 1 and 3 may hold the edges of a wider title box drawn earlier. Row 2 needs no blanking,
  // as box and lines cover it from 1 to 79.
  WriteScreenText(console, Blanks(77), 1, 2);
  WriteScreenText(console, Blanks(77), 3, 2);

  const std::string title =
      console.screen.TitlePrefix + console.screen.ScreenTitle + console.screen.ScreenSubtitle;
  const int length = static_cast<int>(title.size());
  const int half = (length + 1) / 2;
  const int odd = length % 2;

  // The box is six columns wider than the title. For 11 characters half is 6, the box covers 31 to
  // 47 and the title 34 to 44.
  const int boxColumn = 37 - half;
  WriteScreenText(
      console, Repeated(kTopLeft, 1) + Repeated(kHorizontal, length + 4) + Repeated(kTopRight, 1),
      1, boxColumn);
  WriteScreenText(console, Repeated(kLeftJoin, 1) + Blanks(length + 4) + Repeated(kRightJoin, 1), 2,
                  boxColumn);
  WriteScreenText(
      console,
      Repeated(kBottomLeft, 1) + Repeated(kHorizontal, length + 4) + Repeated(kBottomRight, 1), 3,
      boxColumn);

  // Saved because the rest of the frame is to be drawn in the caller's colour, not the title's.
  const int normal = console.screen.TextAttribute;
  SetBrightColors(console);
  WriteScreenText(console, title, 2, 40 - half);
  console.screen.TextAttribute = normal;

  // These two lines meet the box on both sides. With 11 characters the left one covers 1 to 30 and
  // the right one 48 to 79; odd takes up the column that rounding shifts.
  WriteScreenText(console, Repeated(kTopLeft, 1) + Repeated(kHorizontal, 35 - half), 2, 1);
  WriteScreenText(console, Repeated(kHorizontal, 36 + odd - half) + Repeated(kTopRight, 1), 2,
                  43 - odd + half);

  for (int row = 3; row <= 23; ++row) {
    WriteScreenText(console, Repeated(kVertical, 1), row, 1);
    WriteScreenText(console, Repeated(kVertical, 1), row, 79);
  }
  WriteScreenText(console,
                  Repeated(kBottomLeft, 1) + Repeated(kHorizontal, 77) + Repeated(kBottomRight, 1),
                  24, 1);
  // Drawn after the side lines, because its joins replace the vertical bars at both ends of row
  // 22.
  WriteScreenText(
      console, Repeated(kRightJoin, 1) + Repeated(kHorizontal, 77) + Repeated(kLeftJoin, 1), 22, 1);

  if (console.DocumentMode() && !console.screen.NoSplit) {
    // The tees go over the box's lower edge and the line on row 22, so both must already be drawn.
    WriteScreenText(console, Repeated(kTeeDown, 1), 3, 40);
    for (int row = 4; row <= 21; ++row) WriteScreenText(console, Repeated(kVertical, 1), row, 40);
    WriteScreenText(console, Repeated(kTeeUp, 1), 22, 40);
    console.document->DrawPanel(console);
  }
}

void DrawScreenFrame(Console& console) {
  ClearScreen(console);
  RedrawScreenFrame(console);
}

void DrawScreenFrame(Console& console, const std::string& title, const std::string& subtitle) {
  // Kept in the screen state so that a later RedrawScreenFrame shows the same title without being
  // given it.
  console.screen.ScreenTitle = title;
  console.screen.ScreenSubtitle = subtitle;
  DrawScreenFrame(console);
}

void ClearPromptLine(Console& console) {
  WriteScreenText(console, Blanks(77), kPromptRow, 2);
}

void DisplayPromptAtColumn(Console& console, const std::string& text, int column) {
  // Holds the full text, even where the row shows only part of it.
  console.screen.PromptText = text;
  ClearPromptLine(console);
  // The prompt stays inside the frame (columns 2-78), also when a message file's text is
  // longer than its place.
  column = std::clamp(column, 2, 78);
  // Column 2 leaves room for 77 characters, column 78 for one.
  const std::string shown = text.substr(0, static_cast<size_t>(79 - column));
  const int normal = console.screen.TextAttribute;
  SetBrightColors(console);
  WriteScreenText(console, shown, kPromptRow, column);
  console.screen.TextAttribute = normal;
  PlaceCursor(console, kPromptRow, column + static_cast<int>(shown.size()));
}

void DisplayPromptAtColumn(Console& console, const std::string& text) {
  DisplayPromptAtColumn(console, text, console.screen.PromptColumn);
}

void DisplayPromptCentered(Console& console, const std::string& text) {
  // A 31-character prompt starts at 39 - 16 = 23. One of 90 characters gives -6, which is clamped
  // to 2 and then cut to 77.
  DisplayPromptAtColumn(console, text, 39 - HalfRounded(static_cast<int>(text.size())));
}

// With halves, columns 2 to 39 and 41 to 78 are blanked and the dividing line at 40 survives;
// otherwise the blanks run across it.
void ClearListArea(Console& console, bool halves) {
  for (int row = 4; row <= 21; ++row) {
    if (halves) {
      WriteScreenText(console, Blanks(38), row, 2);
      WriteScreenText(console, Blanks(38), row, 41);
    } else {
      WriteScreenText(console, Blanks(77), row, 2);
    }
  }
}

void ToggleListColumn(Console& console) {
  // Any value other than 2 counts as the first column, here and in ListColumnOffset.
  console.screen.ListColumn = console.screen.ListColumn == 2 ? 1 : 2;
}

int ListColumnOffset(const Console& console) {
  return console.screen.ListColumn == 2 ? 38 : 0;
}

void DisplayPleaseWait(Console& console, int row, int column) {
  WriteScreenText(console, "Please wait...", row, column);
  console.machine.Present();  // shown before the wait it announces
}

// There is a single slot, so a second save before RestoreScreen replaces the first. Cursor
// visibility is not part of it, and restoring leaves that as it stands.
void SaveScreen(Console& console) {
  console.screen.SavedCursorRow = console.machine.video.cursorRow;
  console.screen.SavedCursorColumn = console.machine.video.cursorColumn;
  console.screen.SavedScreen = console.machine.video.bytes;
}

void RestoreScreen(Console& console) {
  console.machine.video.bytes = console.screen.SavedScreen;
  console.machine.video.cursorRow = console.screen.SavedCursorRow;
  console.machine.video.cursorColumn = console.screen.SavedCursorColumn;
}

}  // namespace zel::foundation

namespace zel::foundation {

// The caller holds this copy, so several can exist at once, unlike the slot of SaveScreen; it
// includes the cursor's visibility.
ScreenCopy CopyScreen(const Console& console) {
  const auto& video = console.machine.video;
  return ScreenCopy{video.bytes, video.cursorRow, video.cursorColumn, video.cursorVisible};
}

// The copy is left unchanged and can be put back again.
void PutScreen(Console& console, const ScreenCopy& copy) {
  auto& video = console.machine.video;
  video.bytes = copy.bytes;
  video.cursorRow = copy.cursorRow;
  video.cursorColumn = copy.cursorColumn;
  video.cursorVisible = copy.cursorVisible;
}

}  // namespace zel::foundation
