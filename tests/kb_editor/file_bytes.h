#pragma once
// Record bytes written out by hand, as the file formats lay them down: blank-padded texts,
// 16-bit little-endian integers, list records, attribute lists and array elements.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zel::kb_editor::testing {

inline std::string Padded(const std::string& text, size_t length) {
  std::string record = text;
  record.resize(length, ' ');
  return record;
}

inline std::string Le16(int value) {
  const auto bits = static_cast<uint16_t>(static_cast<int16_t>(value));
  return std::string{static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

// A disease-list record of `slots` slots: the references, then zeros.
inline std::string ListRecord(const std::vector<int>& references, int slots) {
  std::string bytes;
  for (const int r : references) bytes += Le16(r);
  bytes.resize(static_cast<size_t>(slots) * 2, '\0');
  return bytes;
}

struct Entry {
  int attribute;
  int sensitivity;
  bool essential = false;
};
// An "attribin." record: 1201 (s - 1) + a (+ 12010 when essential) each, blanks to 100 bytes.
inline std::string AttributeListRecord(const std::vector<Entry>& entries) {
  std::string bytes;
  for (const Entry& e : entries)
    bytes += Le16(1201 * (e.sensitivity - 1) + e.attribute + (e.essential ? 12010 : 0));
  bytes.resize(100, ' ');
  return bytes;
}

// Record n (1-based) of a random file's bytes.
inline std::string RecordOf(const std::string& file, int n, size_t length) {
  const size_t at = static_cast<size_t>(n - 1) * length;
  return at >= file.size() ? std::string() : file.substr(at, length);
}

// Element i of an array image (behind its 7-byte header).
inline int ArrayElement(const std::string& image, int i) {
  const size_t at = 7 + 2 * static_cast<size_t>(i);
  return static_cast<int16_t>(static_cast<uint8_t>(image[at]) | static_cast<uint8_t>(image[at + 1])
                                                                    << 8);
}

}  // namespace zel::kb_editor::testing
