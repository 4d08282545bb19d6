/*
 * Writes characters straight into the console's video memory, two bytes a cell, and moves the
 * cursor to follow. The cursor kept there is the position shared between calls: the methods start
 * from it and leave their result in it. Show hands row changes to NewRow, which scrolls when the
 * cursor is on row 24. A cursor below row 24 is taken as on it, so the status line is neither
 * written nor scrolled.
 */
#include "telecom/command_mode/terminal_window.h"

#include <algorithm>
#include <cstring>

#include "foundation/screen.h"

namespace zel::telecom {

namespace {
constexpr int kRowBytes = platform::kScreenColumns * 2;
}

void TerminalWindow::Scroll() {
  platform::VideoMemory& video = console_.machine.video;
  // Source and target overlap, hence memmove. 23 rows move up, row 2 to row 1 and row 24 to row
  // 23.
  std::memmove(video.bytes.data(), video.bytes.data() + kRowBytes,
               static_cast<size_t>(kRowBytes) * (kTerminalRows - 1));
  uint8_t* last = video.bytes.data() + static_cast<size_t>(kRowBytes) * (kTerminalRows - 1);
  for (int column = 0; column < platform::kScreenColumns; ++column) {
    last[column * 2] = ' ';
    last[column * 2 + 1] = static_cast<uint8_t>(console_.screen.TextAttribute);
  }
}

void TerminalWindow::NewRow() {
  platform::VideoMemory& video = console_.machine.video;
  int row = std::min(video.cursorRow, kTerminalRows);
  if (row == kTerminalRows) {
    Scroll();
  } else {
    ++row;
  }
  foundation::PlaceCursor(console_, row, 1);
}

void TerminalWindow::Show(std::string_view text) {
  platform::VideoMemory& video = console_.machine.video;
  const uint8_t attribute = static_cast<uint8_t>(console_.screen.TextAttribute);
  int row = std::min(video.cursorRow, kTerminalRows);
  int column = video.cursorColumn;
  bool rang = false;
  for (const char c : text) {
    const auto code = static_cast<uint8_t>(c);
    if (code == '\r') {
      // NewRow takes its row from the cursor in video memory, so that is brought up to date first.
      foundation::PlaceCursor(console_, row, column);
      NewRow();
      row = video.cursorRow;
      column = 1;
      continue;
    }
    if (code == 8) {
      if (column > 1) --column;
      continue;
    }
    if (code == 7) {
      if (!rang) console_.machine.Beep();
      rang = true;
      continue;
    }
    const int offset = platform::VideoMemory::Offset(row, column);
    video.bytes[offset] = code;
    video.bytes[offset + 1] = attribute;
    if (++column > platform::kScreenColumns) {
      // `column` is now one past the edge; the cursor goes to the last cell before the row
      // changes.
      foundation::PlaceCursor(console_, row, column - 1);
      NewRow();
      row = video.cursorRow;
      column = 1;
    }
  }
  foundation::PlaceCursor(console_, row, column);
}

void TerminalWindow::EraseLeft() {
  platform::VideoMemory& video = console_.machine.video;
  if (video.cursorColumn <= 1) return;
  const int row = std::min(video.cursorRow, kTerminalRows);
  const int column = video.cursorColumn - 1;
  const int offset = platform::VideoMemory::Offset(row, column);
  video.bytes[offset] = ' ';
  video.bytes[offset + 1] = static_cast<uint8_t>(console_.screen.TextAttribute);
  foundation::PlaceCursor(console_, row, column);
}

}  // namespace zel::telecom
