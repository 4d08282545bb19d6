#pragma once
// The terminal's text area, rows 1-24 above the status line: characters at the cursor, CR to
// the start of the next row, the rows scrolled up one at the bottom. Every byte from the line
// becomes a character cell (CP437), so nothing received reaches the user's terminal as a
// control sequence.
#include <string_view>

#include "foundation/console.h"

namespace zel::telecom {

inline constexpr int kTerminalRows = 24;

class TerminalWindow {
 public:
  explicit TerminalWindow(foundation::Console& console) : console_(console) {}
  // Shows `text` from the cursor on: CR starts a new row, Backspace steps left, Bell beeps
  // (once per call), every other byte is shown as its character.
  void Show(std::string_view text);
  // Backspace over a typed character: left, a blank, left.
  void EraseLeft();
  // Moves on to a fresh row (used before a prompt of command mode's own).
  void NewRow();

 private:
  void Scroll();

  foundation::Console& console_;
};

}  // namespace zel::telecom
