/*
 * Cell writes become escape sequences and glyphs gathered in out_, which reaches the sink only
 * through Flush. The row, column, attribute and cursor fields mirror what the terminal will hold
 * once those bytes arrive, so a move or rendition it already has is left out. ForgetState voids
 * the mirror, so the next cell is sent with its full position and rendition.
 */
#include "platform/terminal/terminal_screen.h"

namespace zel::platform::terminal {

// glyphs_ and renditions_ read the member profile_, as the parameter has been moved from; profile_
// must stay declared before them.
TerminalScreen::TerminalScreen(ByteSink& sink, TerminalProfile profile, SizeSource size)
    : sink_(sink),
      profile_(std::move(profile)),
      size_(std::move(size)),
      glyphs_(profile_.utf8 ? Utf8Glyphs() : AsciiGlyphs()),
      renditions_(BuildAttributeTable(profile_.colours)) {
  out_.reserve(32 * 1024);
}

bool TerminalScreen::FitsPage() {
  auto [columns, rows] = size_();
  return columns >= kScreenColumns && rows >= kScreenRows;
}

void TerminalScreen::ShowTooSmall() {
  auto [columns, rows] = size_();
  out_ += "\x1b[0m";
  out_ += profile_.clearScreen;
  // One short line each: automatic wrap is off, so a narrow terminal cuts long lines.
  const std::string lines[] = {
      "Terminal too small.", "Needs 80 x 25,",
      "has " + std::to_string(columns) + " x " + std::to_string(rows) + ".", "Please enlarge it."};
  int row = 1;
  for (const std::string& line : lines) {
    out_ += "\x1b[" + std::to_string(row++) + ";1H";
    out_ += line;
  }
  out_ += profile_.hideCursor;
  ForgetState();
  // Set after ForgetState, which would leave it unknown.
  cursorShown_ = 0;
  Flush();
}

void TerminalScreen::ClearAll() {
  out_ += "\x1b[0m";
  out_ += profile_.clearScreen;
  ForgetState();
}

void TerminalScreen::ForgetState() {
  row_ = column_ = 0;
  attribute_ = -1;
  cursorShown_ = -1;
}

void TerminalScreen::MoveTo(int row, int column) {
  // After a cell at 5,10 the mirror holds 5,11, so writing 5,11 next sends no move.
  if (row == row_ && column == column_) return;
  out_ += "\x1b[";
  out_ += std::to_string(row);
  out_ += ';';
  out_ += std::to_string(column);
  out_ += 'H';
  row_ = row;
  column_ = column;
}

void TerminalScreen::PutCell(int row, int column, uint8_t character, uint8_t attribute) {
  MoveTo(row, column);
  if (attribute != attribute_) {
    out_ += renditions_[attribute];
    attribute_ = attribute;
  }
  out_ += glyphs_[character].View();
  // After the last column the terminal waits to wrap; its position is then not to be trusted.
  column_ = column < kScreenColumns ? column + 1 : 0;
}

void TerminalScreen::PlaceCursor(int row, int column, bool visible) {
  if (visible) {
    MoveTo(row, column);
    if (cursorShown_ != 1) out_ += profile_.showCursor;
    cursorShown_ = 1;
  } else if (cursorShown_ != 0) {
    out_ += profile_.hideCursor;
    cursorShown_ = 0;
  }
}

void TerminalScreen::Flush() {
  if (out_.empty()) return;
  sink_.Send(out_);
  out_.clear();
}

}  // namespace zel::platform::terminal
