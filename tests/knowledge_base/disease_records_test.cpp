// Disease records: attribute entries, the per-disease files and removed diseases.
#include "knowledge_base/disease_records.h"

#include <gtest/gtest.h>

#include "knowledge_base/attribute_records.h"
#include "tests/knowledge_base/kb_fixture.h"

namespace zel::knowledge_base {
namespace {

using zel::testing::Hex;
using zel::testing::ToHex;

// Checks the packing of attribute entries and the files that hold one fixed-length record per
// disease or attribute. An entry becomes one 16-bit number, and a list of up to fifty fills a
// blank-padded record, where two blanks mark the end. The disease name decides whether the other
// records count: the readers look at it first and return nothing for a removed or unnamed disease.
// Tests therefore write the name before the rest.
TEST(AttributeEntry, EncodingAndTheSentinelException) {
  struct Case {
    AttributeEntry entry;
    int16_t value;
    bool readsEssential;
  };
  // The value is 1201 * (sensitivity - 1) + attribute, plus 12010 if essential; 17 at sensitivity
  // 3 gives 2419. Two blanks read as 0x2020 = 8224, which is also 1201 * 6 + 1018, so that entry
  // would end the list early. With 12010 added it no longer collides, at the price of reading back
  // as essential.
  const Case cases[] = {
      {{17, 3, false}, 1201 * 2 + 17, false},
      {{17, 3, true}, 1201 * 2 + 17 + 12010, true},
      {{1200, 10, false}, 1201 * 9 + 1200, false},
      {{1200, 10, true}, 1201 * 9 + 1200 + 12010, true},
      {{1, 1, false}, 1, false},
      // 1018 at sensitivity 7 would be the sentinel 8224: stored essential.
      {{1018, 7, false}, 8224 + 12010, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.entry.Encode(), c.value) << c.entry.attribute;
    const AttributeEntry back = AttributeEntry::Decode(c.value);
    EXPECT_EQ(back.attribute, c.entry.attribute);
    EXPECT_EQ(back.sensitivity, c.entry.sensitivity);
    EXPECT_EQ(back.essential, c.readsEssential);
  }
}

using DiseaseRecordsTest = KbTest;

TEST_F(DiseaseRecordsTest, AttributeListBytesAndFullList) {
  WriteDiseaseName(kb_, 1, "Gout");
  WriteAttributeList(kb_, 1, {{17, 3, false}, {1018, 7, false}});
  const std::string bytes = GetData("attribin.");
  ASSERT_EQ(bytes.size(), 100u);
  // 2419 is 0x0973 and 8224 + 12010 = 20234 is 0x4F0A, each stored low byte first. The blanks
  // after them end the list.
  EXPECT_EQ(ToHex(bytes.substr(0, 6)), "73 09 0A 4F 20 20");
  EXPECT_EQ(bytes.substr(4), std::string(96, ' '));
  const std::vector<AttributeEntry> read = ReadAttributeList(kb_, 1, 1200);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_TRUE(read[1].essential);

  // Fifty entries of two bytes fill the 100-byte record and leave no room for an end mark, so the
  // reader must also stop at the record's end. A fifty-first entry is an overflow.
  std::vector<AttributeEntry> fifty;
  for (int a = 1; a <= 50; ++a) fifty.push_back({a, 1 + a % 10, a % 2 == 0});
  WriteDiseaseName(kb_, 2, "Sepsis");
  WriteAttributeList(kb_, 2, fifty);
  EXPECT_EQ(ReadAttributeList(kb_, 2, 50), fifty);  // no sentinel: all fifty
  fifty.push_back({51, 1, false});
  EXPECT_EQ(FailureOf([&] { WriteAttributeList(kb_, 2, fifty); }).number, platform::kFieldOverflow);
}

// The last argument is the highest attribute number allowed, so a stored 17 is damage with a limit
// of 16. The name stays written, or the list would come back empty without being checked.
TEST_F(DiseaseRecordsTest, EntriesOutsideTheAttributesAreDamage) {
  WriteDiseaseName(kb_, 1, "Gout");
  WriteAttributeList(kb_, 1, {{17, 3, false}});
  EXPECT_DAMAGED(ReadAttributeList(kb_, 1, 16), "B:attribin.zel");
  PutData("attribin.", Hex("FF FF") + std::string(98, ' '));  // -1
  EXPECT_DAMAGED(ReadAttributeList(kb_, 1, 1200), "B:attribin.zel");
}

TEST_F(DiseaseRecordsTest, FieldsPaddedAndTrimmed) {
  WriteDiseaseName(kb_, 1, "Gout");
  WriteIcdCode(kb_, 1, kDefaultIcdCode);
  WriteDrgText(kb_, 1, "123456");
  WriteChainStarts(kb_, 1, {41, 0, 2, 120});
  WriteWording(kb_, 3, "Pain, chest");
  WriteCost(kb_, 3, 12.5f);
  EXPECT_EQ(GetProgram("disease."), "Gout" + std::string(26, ' '));
  EXPECT_EQ(GetData("icd9cm."), "000.00");
  EXPECT_EQ(GetData("drg."), "123456   ");
  // Each number takes four bytes, the last being the exponent plus 128, with the sign in place of
  // the leading one bit. 41 is 0.640625 * 64, so the exponent byte is 128 + 6 = 0x86.
  EXPECT_EQ(ToHex(GetData("dispoint.")), "00 00 24 86 00 00 00 00 00 00 00 82 00 00 70 87");
  // Records count from 1: the third wording starts at 2 * 30 = 60, and the third cost at 2 * 4 =
  // 8.
  EXPECT_EQ(GetProgram("attriran.").substr(60), "Pain, chest" + std::string(19, ' '));
  EXPECT_EQ(ToHex(GetData("attrcost.").substr(8)), "00 00 48 84");
  EXPECT_EQ(ReadDiseaseName(kb_, 1), "Gout");
  EXPECT_EQ(ReadIcdCode(kb_, 1), "000.00");
  EXPECT_EQ(ReadDrgText(kb_, 1), "123456");
  EXPECT_EQ(ReadChainStarts(kb_, 1), (ChainStarts{41, 0, 2, 120}));
  EXPECT_EQ(ReadWording(kb_, 3), "Pain, chest");
  EXPECT_EQ(ReadCost(kb_, 3), 12.5f);
  // A cost that was never written reads as 0 and is not an error.
  EXPECT_EQ(ReadCost(kb_, 9), 0.0f);
  EXPECT_EQ(FailureOf([&] { WriteDiseaseName(kb_, 1, std::string(31, 'x')); }).number,
            platform::kFieldOverflow);
}

// The "$" record would not read as empty on its own: "$" and a blank make 0x2024 = 8228, a valid
// entry for attribute 1022 at sensitivity 7. The name has to be tested first. Disease 2 shows the
// same, since its entries and chain starts are still in the files under a blank name.
TEST_F(DiseaseRecordsTest, RemovedOrEmptyDiseaseHasNothing) {
  WriteDiseaseName(kb_, 1, "Gout");
  WriteAttributeList(kb_, 1, {{17, 3, false}});
  WriteIcdCode(kb_, 1, "274.00");
  WriteDrgText(kb_, 1, "470");
  WriteChainStarts(kb_, 1, {1, 1, 1, 1});
  WriteRemovedDisease(kb_, 1);
  EXPECT_EQ(GetProgram("disease."), "$" + std::string(29, ' '));
  EXPECT_EQ(GetData("attribin."), "$" + std::string(99, ' '));
  EXPECT_EQ(GetData("dispoint."), std::string(16, '\0'));
  // A record written blank by hand or never written reads the same way.
  WriteDiseaseName(kb_, 2, "");
  WriteAttributeList(kb_, 2, {{17, 3, false}});
  WriteChainStarts(kb_, 2, {1, 1, 1, 1});
  for (const int d : {1, 2, 3}) {
    EXPECT_TRUE(IsRemovedDisease(kb_, d)) << d;
    EXPECT_TRUE(ReadAttributeList(kb_, d, 1200).empty()) << d;
    EXPECT_EQ(ReadIcdCode(kb_, d), "") << d;
    EXPECT_EQ(ReadDrgText(kb_, d), "") << d;
    EXPECT_EQ(ReadChainStarts(kb_, d), (ChainStarts{0, 0, 0, 0})) << d;
  }
}

}  // namespace
}  // namespace zel::knowledge_base
