#include "knowledge_base/file_set/attribute_list_check.h"

#include <array>
#include <cstdint>

namespace zel::zelkb {
namespace kb = zel::knowledge_base;

std::vector<kb::AttributeEntry> DecodeCheckedAttributeList(const std::string& record, int disease,
                                                           int attributeCount,
                                                           const std::string& fileName) {
  std::vector<kb::AttributeEntry> entries;
  DecodeCheckedAttributeList(record, disease, attributeCount, fileName, entries);
  return entries;
}

void DecodeCheckedAttributeList(std::string_view record, int disease, int attributeCount,
                                const std::string& fileName,
                                std::vector<kb::AttributeEntry>& entries) {
  entries.clear();
  // The attributes seen, a bit each (a decoded attribute is value mod 1201, at most 1200).
  std::array<uint64_t, (1200 + 64) / 64> seen{};
  auto where = [disease] { return "record " + std::to_string(disease); };
  for (size_t offset = 0; offset + 1 < record.size() && offset < 100; offset += 2) {
    const auto value = static_cast<int16_t>(static_cast<uint8_t>(record[offset]) |
                                            (static_cast<uint8_t>(record[offset + 1]) << 8));
    if (value == kb::kListSentinel) break;
    const kb::AttributeEntry entry = kb::AttributeEntry::Decode(value);
    // A valid code encodes back to itself; anything else (negative, 0, 12010, above 24019)
    // was never written by an editor.
    const bool valid = entry.attribute >= 1 && entry.attribute <= attributeCount &&
                       entry.sensitivity >= 1 && entry.sensitivity <= 10 && entry.Encode() == value;
    if (!valid)
      kb::ThrowDamaged(fileName, where() + " holds the value " + std::to_string(value) +
                                     ", which is not the code of an attribute 1 to " +
                                     std::to_string(attributeCount));
    uint64_t& word = seen[static_cast<size_t>(entry.attribute) / 64];
    const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(entry.attribute) % 64);
    if ((word & bit) != 0)
      kb::ThrowDamaged(fileName,
                       where() + " lists attribute " + std::to_string(entry.attribute) + " twice");
    word |= bit;
    entries.push_back(entry);
  }
}

}  // namespace zel::zelkb
