#pragma once
// A disease's "attribin." record decoded strictly: the tool refuses what the editors never
// write, so that dump cannot turn a damaged record into a source that no longer builds.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge_base/disease_records.h"

namespace zel::zelkb {

// The entries before the first sentinel. A value that is not the code of an attribute
// 1 … attributeCount (beyond the code range, or attribute 0) or an attribute listed twice
// raises a damaged-file error naming `fileName` and the record.
std::vector<knowledge_base::AttributeEntry> DecodeCheckedAttributeList(const std::string& record,
                                                                       int disease,
                                                                       int attributeCount,
                                                                       const std::string& fileName);
// The same into `entries`, whose storage is reused from one record to the next.
void DecodeCheckedAttributeList(std::string_view record, int disease, int attributeCount,
                                const std::string& fileName,
                                std::vector<knowledge_base::AttributeEntry>& entries);

// The same decoding for many records of one data base: every code an editor writes for the
// attribute count, in a table built once, so that a value costs one look.
class CheckedAttributeListDecoder {
 public:
  explicit CheckedAttributeListDecoder(int attributeCount);
  void Decode(std::string_view record, int disease, const std::string& fileName,
              std::vector<knowledge_base::AttributeEntry>& entries) const;
  // The same, each entry handed to `take(attribute, sensitivity, essential)` as it is
  // decoded (all of a record's entries only when the whole record is sound).
  template <class Take>
  void ForEach(std::string_view record, int disease, const std::string& fileName,
               Take&& take) const;

 private:
  [[noreturn]] void NoCode(int disease, int16_t value, const std::string& fileName) const;
  [[noreturn]] static void Twice(int disease, int attribute, const std::string& fileName);
  int attributeCount_;
  // By value: the attribute (bits 0-10), the sensitivity (11-14) and the essential mark (15);
  // 0 for a value no editor writes.
  std::vector<uint16_t> codes_;
};

template <class Take>
void CheckedAttributeListDecoder::ForEach(std::string_view record, int disease,
                                          const std::string& fileName, Take&& take) const {
  uint64_t seen[(1200 + 64) / 64] = {};  // the attributes met, a bit each
  const size_t end = std::min<size_t>(record.size() & ~size_t{1}, 100);
  for (size_t offset = 0; offset < end; offset += 2) {
    const auto value = static_cast<int16_t>(static_cast<uint8_t>(record[offset]) |
                                            (static_cast<uint8_t>(record[offset + 1]) << 8));
    if (value == knowledge_base::kListSentinel) break;
    const uint16_t code =
        value >= 0 && static_cast<size_t>(value) < codes_.size() ? codes_[value] : 0;
    if (code == 0) NoCode(disease, value, fileName);
    const int attribute = code & 0x7FF;
    uint64_t& word = seen[static_cast<size_t>(attribute) / 64];
    const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(attribute) % 64);
    if ((word & bit) != 0) Twice(disease, attribute, fileName);
    word |= bit;
    take(attribute, (code >> 11) & 0xF, (code & 0x8000) != 0);
  }
}

}  // namespace zel::zelkb
