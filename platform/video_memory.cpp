/*
 * Text is written to and read from the page's interleaved bytes, clipped to rows 1 to 25 and
 * columns 1 to 80.
 */
#include "platform/video_memory.h"

namespace zel::platform {

void VideoMemory::Store(int row, int column, const std::string& cp437Text, uint8_t attribute) {
  if (row < 1 || row > kScreenRows) return;
  int col = column;
  for (char c : cp437Text) {
    if (col > kScreenColumns) break;
    if (col >= 1) {
      int offset = Offset(row, col);
      bytes[offset] = static_cast<uint8_t>(c);
      bytes[offset + 1] = attribute;
    }
    // Columns left of the page still use up characters: "ABC" stored at column 0 loses A and puts
    // B in column 1.
    ++col;
  }
}

void VideoMemory::Clear(uint8_t attribute) {
  for (int i = 0; i < kVideoBytes; i += 2) {
    bytes[i] = ' ';
    bytes[i + 1] = attribute;
  }
}

std::string VideoMemory::RowText(int row, int first, int last) const {
  std::string text;
  if (row < 1 || row > kScreenRows) return text;
  if (first < 1) first = 1;
  if (last > kScreenColumns) last = kScreenColumns;
  for (int col = first; col <= last; ++col) text += static_cast<char>(CharAt(row, col));
  return text;
}

}  // namespace zel::platform
