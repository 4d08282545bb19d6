/*
 * Draws the terminal's status line on row 25 and keeps the time a connection began. DrawStatusLine
 * lays down the labels, and the Show functions then overwrite single fields in reverse colours.
 * All drawing goes through AtStatusRow, so the terminal text above continues where it was.
 */
#include "telecom/command_mode/status_line.h"

#include <cmath>
#include <cstdio>

#include "foundation/screen.h"

namespace zel::telecom {

namespace {

// Writes at row 25 and puts the cursor back where it was.
template <class Body>
void AtStatusRow(foundation::Console& console, Body&& body) {
  platform::VideoMemory& video = console.machine.video;
  const int row = video.cursorRow, column = video.cursorColumn;
  const bool visible = video.cursorVisible;
  // Saved because Reverse ends by setting the normal colours, which need not be those in use
  // before.
  const int attribute = console.screen.TextAttribute;
  body();
  console.screen.TextAttribute = attribute;
  foundation::PlaceCursor(console, row, column, visible);
}

void Reverse(foundation::Console& console, const std::string& text, int column) {
  foundation::SetReverseColors(console);
  foundation::WriteScreenText(console, text, 25, column);
  foundation::SetNormalColors(console);
}

}  // namespace

void DrawStatusLine(foundation::Console& console, const std::string& logonState) {
  AtStatusRow(console, [&] {
    foundation::SetNormalColors(console);
    // Blanks the whole row first; the phone, memory and time fields stay empty until their own
    // functions fill them.
    foundation::WriteScreenText(console, foundation::Blanks(80), 25, 1);
    foundation::WriteScreenText(console, "<Alt> ", 25, 1);
    Reverse(console, "P", 7);
    foundation::WriteScreenText(console, "rinter:    ", 25, 8);
    Reverse(console, "S", 19);
    foundation::WriteScreenText(console, "aving:    ", 25, 20);
    Reverse(console, "L", 30);
    foundation::WriteScreenText(console, "og-on:    Phone:        Memory:    Time:       ", 25, 31);
    // The fields come after the labels, whose padding blanks would otherwise wipe them.
    Reverse(console, "No ", status::kPrinter);
    Reverse(console, "No ", status::kSaving);
    Reverse(console, logonState, status::kLogon);
  });
}

void ShowStatusField(foundation::Console& console, int column, const std::string& text) {
  AtStatusRow(console, [&] {
    std::string field = text;
    // Exactly three characters: a shorter text is padded to cover the old one, a longer one is
    // cut.
    field.resize(3, ' ');
    Reverse(console, field, column);
  });
}

void ShowMemoryUse(foundation::Console& console, int percent) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d%%", percent);
  AtStatusRow(console, [&] { Reverse(console, text, status::kMemory); });
}

void ShowPhone(foundation::Console& console, bool online) {
  // The blank after Online makes both words seven characters, so no letter of Offline remains.
  AtStatusRow(console, [&] { Reverse(console, online ? "Online " : "Offline", status::kPhone); });
}

std::string OnlineTimeText(double seconds) {
  // Fractions are dropped and negative times count as 0: 3725.9 becomes 3725, shown as 1:02:05.
  const long total = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
  char text[48];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

void ShowOnlineTime(foundation::Console& console, double seconds) {
  AtStatusRow(console, [&] {
    std::string text = OnlineTimeText(seconds);
    text.resize(9, ' ');
    Reverse(console, text, status::kTime);
  });
}

// Returns true on the first call and whenever the carrier changes. Repeated calls with the carrier
// up keep the first start time; a loss clears it, so the next connection counts from zero.
bool OnlineClock::Carrier(bool up, double now) {
  const bool changed = !known_ || up != online_;
  known_ = true;
  online_ = up;
  if (!up) {
    since_.reset();
  } else if (!since_) {
    since_ = now;
  }
  return changed;
}

}  // namespace zel::telecom
