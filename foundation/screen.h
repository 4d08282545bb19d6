#pragma once
// The text-screen conventions every program shares: colours, direct writes into the video
// memory, the double-line frame with its title box, the prompt line, the list area and the
// saving and restoring of the whole screen.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/console.h"

namespace zel::foundation {

// Frame and fill characters (CP437 codes).
namespace glyph {
constexpr uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr uint8_t kHorizontal = 205, kVertical = 186, kLeftJoin = 185, kRightJoin = 204;
constexpr uint8_t kTeeDown = 203, kTeeUp = 202, kFill = 176, kFullBlock = 219;
}  // namespace glyph

// The attribute byte of foreground f on background b: (f AND 15) + (f AND 16) * 8 + b * 16.
// A colour outside 0-15 reads as 7 on 0, so the attribute always stays one byte.
uint8_t ColorAttribute(int foreground, int background);

// Colour changes; each recomputes screen.TextAttribute.
void SetColors(Console& console, int foreground, int background);
void SetNormalColors(Console& console);   // ForegroundColor on BackgroundColor
void SetReverseColors(Console& console);  // BackgroundColor on ForegroundColor
void SetBrightColors(Console& console);   // ForegroundColor + 8, or reverse when it is above 7

// `count` copies of a character; a count below 0 gives nothing.
std::string Repeated(uint8_t code, int count);
inline std::string Blanks(int count) {
  return Repeated(' ', count);
}

// Stores CP437 text at a 1-based cell with the current attribute (or the one given), clipped
// to the 80 x 25 page. The cursor does not move.
void WriteScreenText(Console& console, const std::string& text, int row, int column);
void WriteScreenText(Console& console, const std::string& text, int row, int column,
                     uint8_t attribute);
// A text inside the standard frame: what would reach the frame's right edge (column 79) or
// beyond is not written. For texts that come from a file and may be of any length.
void WriteFramedText(Console& console, const std::string& text, int row, int column);

void ClearScreen(Console& console);  // blanks in the current attribute, cursor to 1,1
void PlaceCursor(Console& console, int row, int column, bool visible = true);
void HideCursor(Console& console);

// The standard frame with the title box made of TitlePrefix + ScreenTitle + ScreenSubtitle;
// in document mode (unless NoSplit) with the divider and the document panel.
void DrawScreenFrame(Console& console);
void RedrawScreenFrame(Console& console);  // the same without clearing the screen first
// Sets the title parts and draws the frame.
void DrawScreenFrame(Console& console, const std::string& title, const std::string& subtitle = "");

// Prompt line (row 23): bright text, visible cursor just after it.
void DisplayPromptCentered(Console& console, const std::string& text);
void DisplayPromptAtColumn(Console& console, const std::string& text);  // at PromptColumn
void DisplayPromptAtColumn(Console& console, const std::string& text, int column);
void ClearPromptLine(Console& console);

// List area rows 4-21; with halves the two halves of a split screen are cleared separately.
void ClearListArea(Console& console, bool halves = false);
void ToggleListColumn(Console& console);
int ListColumnOffset(const Console& console);  // 0 for column 1, 38 for column 2

void DisplayPleaseWait(Console& console, int row, int column);

// The whole text page (4000 bytes) and the cursor; one copy, a second save overwrites it.
void SaveScreen(Console& console);
void RestoreScreen(Console& console);

// A private copy of the page and cursor for overlays that may nest (message boxes, help,
// diskette prompts), so they never overwrite the caller's SavedScreen.
struct ScreenCopy {
  std::array<uint8_t, platform::kVideoBytes> bytes{};
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = true;
};
ScreenCopy CopyScreen(const Console& console);
void PutScreen(Console& console, const ScreenCopy& copy);

}  // namespace zel::foundation
