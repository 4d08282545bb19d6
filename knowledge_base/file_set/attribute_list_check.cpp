/*
 * Decodes attribute lists strictly in two ways: by arithmetic on each value, or through a table
 * built once for a given attribute count. Both stop at the sentinel or after 100 bytes, refuse
 * values that are not codes, and use a bit set to refuse an attribute listed twice. The table is
 * filled by AttributeEntry::Encode, whereas the arithmetic repeats the formula, so a change of the
 * code layout has to reach both.
 */
#include "knowledge_base/file_set/attribute_list_check.h"

#include <algorithm>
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

// Clears `entries` first. When damage is raised midway, the entries decoded before it remain
// there, so a caller that catches the error must not take them for the whole list.
void DecodeCheckedAttributeList(std::string_view record, int disease, int attributeCount,
                                const std::string& fileName,
                                std::vector<kb::AttributeEntry>& entries) {
  entries.clear();
  // The attributes seen, a bit each (a decoded attribute is value mod 1201, at most 1200).
  std::array<uint64_t, (1200 + 64) / 64> seen{};
  auto where = [disease] { return "record " + std::to_string(disease); };
  for (size_t offset = 0; offset + 1 < record.size() && offset < 100; offset += 2) {
    // Low byte first: 0x67 0x09 is 2407. The casts to uint8_t keep a byte above 0x7F from being
    // sign-extended into the other half.
    const auto value = static_cast<int16_t>(static_cast<uint8_t>(record[offset]) |
                                            (static_cast<uint8_t>(record[offset + 1]) << 8));
    if (value == kb::kListSentinel) break;
    // The codes an editor writes, without decoding and encoding back: 1201 x (sensitivity
    // - 1) + attribute, sensitivity 1 to 10, plus 12010 when essential (or when the plain code
    // would be the sentinel). Anything else (negative, 0, 12010, above 24019, attribute 0 or
    // beyond the count) was never written.
    const int plain = value > kb::kEssentialOffset ? value - kb::kEssentialOffset : value;
    // The code 20234 has the plain part 8224, hence attribute 1018 at sensitivity 7, the entry
    // whose plain code would be the sentinel.
    const int attribute = plain % 1201;
    // Without the upper bound 24021 would pass as attribute 1 with sensitivity 11.
    if (value < 1 || value >= 2 * kb::kEssentialOffset || value == kb::kEssentialOffset ||
        attribute < 1 || attribute > attributeCount)
      kb::ThrowDamaged(fileName, where() + " holds the value " + std::to_string(value) +
                                     ", which is not the code of an attribute 1 to " +
                                     std::to_string(attributeCount));
    kb::AttributeEntry entry;
    entry.attribute = attribute;
    entry.sensitivity = plain / 1201 + 1;
    entry.essential = value > kb::kEssentialOffset;
    // The 19 words cover bits 0 to 1215; attribute 1200 is bit 48 of word 18.
    uint64_t& word = seen[static_cast<size_t>(entry.attribute) / 64];
    const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(entry.attribute) % 64);
    // Keyed by attribute alone, so a repeat with another sensitivity or essential mark counts as a
    // duplicate too.
    if ((word & bit) != 0)
      kb::ThrowDamaged(fileName,
                       where() + " lists attribute " + std::to_string(entry.attribute) + " twice");
    word |= bit;
    entries.push_back(entry);
  }
}

// Slots 0 to 24019 start as 0, meaning no code; a real entry cannot pack to 0 because its
// attribute is at least 1.
CheckedAttributeListDecoder::CheckedAttributeListDecoder(int attributeCount)
    : attributeCount_(attributeCount), codes_(2 * kb::kEssentialOffset, 0) {
  // Plain codes first: the one plain code an editor writes as essential (the sentinel's)
  // decodes as essential.
  for (bool essential : {false, true})
    for (int sensitivity = 1; sensitivity <= 10; ++sensitivity)
      for (int attribute = 1; attribute <= std::min(attributeCount, kb::kMaxAttributes);
           ++attribute) {
        // Attribute 1018 at sensitivity 7 encodes to 20234 in both passes, and the second pass
        // leaves the essential bit set. Slot 8224 stays 0, which does no harm since ForEach tests
        // for the sentinel before the lookup.
        const int16_t value = kb::AttributeEntry{attribute, sensitivity, essential}.Encode();
        // Attribute 5, sensitivity 3, essential packs to 5 + 6144 + 32768 = 38917. An attribute up
        // to 1200 fits in 11 bits and a sensitivity up to 10 in four.
        codes_[static_cast<size_t>(value)] =
            static_cast<uint16_t>(attribute | sensitivity << 11 | (essential ? 1 << 15 : 0));
      }
}

void CheckedAttributeListDecoder::Decode(std::string_view record, int disease,
                                         const std::string& fileName,
                                         std::vector<kb::AttributeEntry>& entries) const {
  entries.clear();
  // As in the function above, entries taken before an error stay in the vector.
  ForEach(record, disease, fileName, [&entries](int attribute, int sensitivity, bool essential) {
    entries.push_back({attribute, sensitivity, essential});
  });
}

// Words the error as DecodeCheckedAttributeList does, so both ways report the same damage alike.
void CheckedAttributeListDecoder::NoCode(int disease, int16_t value,
                                         const std::string& fileName) const {
  kb::ThrowDamaged(fileName, "record " + std::to_string(disease) + " holds the value " +
                                 std::to_string(value) +
                                 ", which is not the code of an attribute 1 to " +
                                 std::to_string(attributeCount_));
}

void CheckedAttributeListDecoder::Twice(int disease, int attribute, const std::string& fileName) {
  kb::ThrowDamaged(fileName, "record " + std::to_string(disease) + " lists attribute " +
                                 std::to_string(attribute) + " twice");
}

}  // namespace zel::zelkb
