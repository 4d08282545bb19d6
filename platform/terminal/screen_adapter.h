#pragma once
// The display adapter behind the video memory: write a cell, place the cursor, flush.
// Implemented for a real terminal (terminal_screen.h), for nothing, and in memory for tests.
#include <cstdint>

#include "platform/video_memory.h"

namespace zel::platform::terminal {

class ScreenAdapter {
 public:
  virtual ~ScreenAdapter() = default;
  // Whether the output can show the whole 80 x 25 page.
  virtual bool FitsPage() { return true; }
  // Replaces whatever is shown by a note that the page does not fit.
  virtual void ShowTooSmall() {}
  // Blanks the whole output; what it shows is then unknown to the renderer.
  virtual void ClearAll() {}
  virtual void PutCell(int row, int column, uint8_t character, uint8_t attribute) = 0;
  virtual void PlaceCursor(int row, int column, bool visible) = 0;
  virtual void Flush() = 0;
};

class NullScreenAdapter : public ScreenAdapter {
 public:
  void PutCell(int, int, uint8_t, uint8_t) override {}
  void PlaceCursor(int, int, bool) override {}
  void Flush() override {}
};

// Keeps what was written as a video memory and counts the writes.
class MemoryScreenAdapter : public ScreenAdapter {
 public:
  void PutCell(int row, int column, uint8_t character, uint8_t attribute) override {
    int offset = VideoMemory::Offset(row, column);
    cells.bytes[offset] = character;
    cells.bytes[offset + 1] = attribute;
    ++cellsWritten;
  }
  void PlaceCursor(int row, int column, bool visible) override {
    cells.cursorRow = row;
    cells.cursorColumn = column;
    cells.cursorVisible = visible;
  }
  void Flush() override { ++flushes; }
  bool FitsPage() override { return fits; }
  void ShowTooSmall() override { ++tooSmallShown; }
  void ClearAll() override { ++clears; }

  VideoMemory cells;
  int cellsWritten = 0;
  int flushes = 0;
  int tooSmallShown = 0;
  int clears = 0;
  bool fits = true;
};

}  // namespace zel::platform::terminal
