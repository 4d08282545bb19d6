/*
 * Compares each presented page with a copy of what the output shows and sends the adapter only the
 * cells that differ. The copy counts only while inSync_ is true; Repaint() and a page that does
 * not fit clear the flag, so the next page that fits is drawn whole.
 */
#include "platform/terminal/screen_renderer.h"

#include <algorithm>
#include <cstring>

namespace zel::platform::terminal {

namespace {
// Above this many changed cells the cursor is hidden while drawing so it does not run
// visibly over the screen.
constexpr int kHideCursorAbove = 80;
// A cell is two bytes, character then attribute, so 80 columns take 160 bytes.
constexpr int kRowBytes = kScreenColumns * 2;
}  // namespace

void ScreenRenderer::AssumeShown(const VideoMemory& video) {
  shown_ = video;
  latest_ = video;
  inSync_ = true;
}

void ScreenRenderer::Repaint() {
  inSync_ = false;
  // Forgetting the note lets Present() show it again if the page still does not fit.
  tooSmall_ = false;
  adapter_.ClearAll();
  Present(latest_);
}

void ScreenRenderer::Present(const VideoMemory& video) {
  latest_ = video;
  if (!adapter_.FitsPage()) {
    if (!tooSmall_) adapter_.ShowTooSmall();
    tooSmall_ = true;
    inSync_ = false;
    return;
  }
  if (tooSmall_) {
    tooSmall_ = false;
    adapter_.ClearAll();
  }
  const uint8_t* now = video.bytes.data();
  const uint8_t* before = shown_.bytes.data();

  int changed = 0;
  if (!inSync_) {
    changed = kScreenRows * kScreenColumns;
  } else {
    // Only the threshold matters, so counting stops after the row that passes it.
    for (int row = 0; row < kScreenRows && changed <= kHideCursorAbove; ++row) {
      const int base = row * kRowBytes;
      if (std::memcmp(now + base, before + base, kRowBytes) == 0) continue;
      for (int i = base; i < base + kRowBytes; i += 2) {
        if (now[i] != before[i] || now[i + 1] != before[i + 1]) ++changed;
      }
    }
  }
  if (changed > kHideCursorAbove) adapter_.PlaceCursor(1, 1, false);

  for (int row = 0; row < kScreenRows; ++row) {
    const int base = row * kRowBytes;
    if (inSync_ && std::memcmp(now + base, before + base, kRowBytes) == 0) continue;
    for (int column = 0; column < kScreenColumns; ++column) {
      const int i = base + column * 2;
      if (inSync_ && now[i] == before[i] && now[i + 1] == before[i + 1]) continue;
      adapter_.PutCell(row + 1, column + 1, now[i], now[i + 1]);
    }
  }
  // Sent even when no cell changed, since the cursor may have moved or been hidden above.
  adapter_.PlaceCursor(std::clamp(video.cursorRow, 1, kScreenRows),
                       std::clamp(video.cursorColumn, 1, kScreenColumns), video.cursorVisible);
  adapter_.Flush();
  shown_ = video;
  inSync_ = true;
}

}  // namespace zel::platform::terminal
