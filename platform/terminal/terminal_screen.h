#pragma once
// The screen adapter of a real terminal: cells become glyphs and SGR renditions, sent as
// few bytes as possible (no cursor move between neighbouring cells, no rendition repeated).
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "platform/terminal/attribute_table.h"
#include "platform/terminal/byte_sink.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/screen_adapter.h"

namespace zel::platform::terminal {

struct TerminalProfile {
  bool utf8 = true;
  ColourDepth colours = ColourDepth::kColours16;
  std::string hideCursor = "\x1b[?25l";
  std::string showCursor = "\x1b[?25h";
  std::string clearScreen = "\x1b[H\x1b[2J";
};

class TerminalScreen : public ScreenAdapter {
 public:
  // `size` gives the terminal's columns and rows.
  using SizeSource = std::function<std::pair<int, int>()>;
  TerminalScreen(ByteSink& sink, TerminalProfile profile, SizeSource size);

  bool FitsPage() override;
  void ShowTooSmall() override;
  void ClearAll() override;
  void PutCell(int row, int column, uint8_t character, uint8_t attribute) override;
  void PlaceCursor(int row, int column, bool visible) override;
  void Flush() override;
  // Forget what the terminal's cursor and rendition are (another program drew last).
  void ForgetState();
  const TerminalProfile& profile() const { return profile_; }

 private:
  void MoveTo(int row, int column);

  ByteSink& sink_;
  TerminalProfile profile_;
  SizeSource size_;
  const std::array<Glyph, 256>& glyphs_;
  std::array<std::string, 256> renditions_;
  std::string out_;
  int row_ = 0;  // terminal cursor, 0 = unknown
  int column_ = 0;
  int attribute_ = -1;    // current rendition, -1 = unknown
  int cursorShown_ = -1;  // -1 unknown, 0 hidden, 1 shown
};

}  // namespace zel::platform::terminal
