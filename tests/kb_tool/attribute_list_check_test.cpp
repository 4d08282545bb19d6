// The strict decoding of a disease's attribute list: every 16-bit value, through both the
// per-record function and the table decoder, against decoding and encoding back.
#include "knowledge_base/file_set/attribute_list_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "knowledge_base/disease_records.h"
#include "platform/system_error.h"

namespace kb = zel::knowledge_base;
using zel::zelkb::CheckedAttributeListDecoder;
using zel::zelkb::DecodeCheckedAttributeList;

namespace {

// A record holding `values`, then the sentinel.
std::string Record(const std::vector<int16_t>& values) {
  std::string record;
  for (int16_t v : values) {
    record += static_cast<char>(v & 0xFF);
    record += static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF);
  }
  record += "  ";
  record.resize(100, ' ');
  return record;
}

// What an editor means by `value`: the entry it decodes to when encoding that entry gives
// the value back, within the attribute count; nothing otherwise.
std::optional<kb::AttributeEntry> Meaning(int16_t value, int attributeCount) {
  const kb::AttributeEntry entry = kb::AttributeEntry::Decode(value);
  if (entry.attribute < 1 || entry.attribute > attributeCount || entry.sensitivity < 1 ||
      entry.sensitivity > 10 || entry.Encode() != value)
    return std::nullopt;
  return entry;
}

std::optional<std::vector<kb::AttributeEntry>> ByFunction(const std::string& record,
                                                          int attributeCount) {
  try {
    return DecodeCheckedAttributeList(record, 7, attributeCount, "attribin.zel");
  } catch (const zel::platform::SystemError&) {
    return std::nullopt;
  }
}

std::optional<std::vector<kb::AttributeEntry>> ByTable(const CheckedAttributeListDecoder& decoder,
                                                       const std::string& record) {
  std::vector<kb::AttributeEntry> entries{{1, 1, false}};  // replaced, never appended to
  try {
    decoder.Decode(record, 7, "attribin.zel", entries);
    return entries;
  } catch (const zel::platform::SystemError&) {
    return std::nullopt;
  }
}

TEST(CheckedAttributeList, EveryValueDecodesAsEncodingBackSays) {
  for (int attributeCount : {1200, 37}) {
    const CheckedAttributeListDecoder decoder(attributeCount);
    for (int v = INT16_MIN; v <= INT16_MAX; ++v) {
      const auto value = static_cast<int16_t>(v);
      if (value == kb::kListSentinel) continue;
      const std::string record = Record({value});
      const std::optional<kb::AttributeEntry> meaning = Meaning(value, attributeCount);
      const auto want = meaning ? std::optional(std::vector{*meaning}) : std::nullopt;
      ASSERT_EQ(ByFunction(record, attributeCount), want) << value << " of " << attributeCount;
      ASSERT_EQ(ByTable(decoder, record), want) << value << " of " << attributeCount;
    }
  }
}

TEST(CheckedAttributeList, ListsEndAtTheSentinelOrTheFiftiethSlotAndRepeatsAreDamage) {
  const CheckedAttributeListDecoder decoder(1200);
  const kb::AttributeEntry a{5, 3, false}, b{1018, 7, true}, c{1200, 10, true};
  struct Case {
    std::string record;
    std::optional<std::vector<kb::AttributeEntry>> want;
  };
  std::string full;
  std::vector<kb::AttributeEntry> fifty;
  for (int i = 1; i <= 51; ++i) {  // the 51st lies past the record's 100 bytes
    const kb::AttributeEntry e{i, 1, false};
    full += Record({e.Encode()}).substr(0, 2);
    if (i <= 50) fifty.push_back(e);
  }
  const std::vector<Case> cases = {
      {Record({a.Encode(), b.Encode(), c.Encode()}), std::vector{a, b, c}},
      {Record({}), std::vector<kb::AttributeEntry>{}},
      {Record({a.Encode(), b.Encode(), a.Encode()}), std::nullopt},
      {Record({a.Encode(), kb::AttributeEntry{5, 4, false}.Encode()}), std::nullopt},
      {full, fifty},
      {Record({a.Encode()}).substr(0, 3), std::vector{a}},  // an odd byte left over
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ByFunction(c.record, 1200), c.want);
    EXPECT_EQ(ByTable(decoder, c.record), c.want);
  }
}

}  // namespace
