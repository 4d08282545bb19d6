#pragma once
// The text page of the display adapter: 80 x 25 cells, each a CP437 character byte
// followed by an attribute byte, 4000 bytes in the adapter's order, plus the cursor.
#include <array>
#include <cstdint>
#include <string>

namespace zel::platform {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr int kVideoBytes = kScreenRows * kScreenColumns * 2;

constexpr uint16_t kMonochromeSegment = 0xB000;
constexpr uint16_t kColourSegment = 0xB800;

struct VideoMemory {
  std::array<uint8_t, kVideoBytes> bytes{};
  int cursorRow = 1;  // 1-based
  int cursorColumn = 1;
  bool cursorVisible = true;

  // Byte offset of a 1-based cell; callers clip to the page first.
  static constexpr int Offset(int row, int column) { return (row - 1) * 160 + (column - 1) * 2; }
  uint8_t CharAt(int row, int column) const { return bytes[Offset(row, column)]; }
  uint8_t AttributeAt(int row, int column) const { return bytes[Offset(row, column) + 1]; }
  // Stores text at a cell, clipped to the page; the cursor does not move.
  void Store(int row, int column, const std::string& cp437Text, uint8_t attribute);
  void Clear(uint8_t attribute);
  // The characters of one row (columns first..last) as CP437 bytes.
  std::string RowText(int row, int first = 1, int last = kScreenColumns) const;
};

// BIOS data the programs read: the equipment byte (0x410) says monochrome when bits 4-5 are 11.
struct BiosData {
  uint8_t equipmentByte = 0x20;  // colour 80x25
  uint16_t VideoSegment() const {
    return (equipmentByte & 0x30) == 0x30 ? kMonochromeSegment : kColourSegment;
  }
};

}  // namespace zel::platform
