// DRG tables, the reimbursement and the DRG of an age group.
#include "knowledge_base/drg_tables.h"

#include <gtest/gtest.h>

#include "tests/knowledge_base/kb_fixture.h"

namespace zel::knowledge_base {
namespace {

using DrgTest = KbTest;

// Covers the tables looked up by DRG number and the sums and choices made from them. Values are
// kept as the typed text, in records of 4 characters for the length of stay and 6 for the weight,
// so DRG n starts at (n - 1) times the record length. Reimbursement works from two such texts, and
// DrgForAgeGroup picks the three-character part that DrgNumber then turns into a record number.
TEST_F(DrgTest, TablesAsTypedText) {
  WriteLengthOfStay(kb_, 470, "12.5");
  WriteWeight(kb_, 470, "1.2345");
  WriteStandardAmount(kb_, "400.00");
  EXPECT_EQ(GetData("los.").size(), 470u * 4);
  EXPECT_EQ(GetData("los.").substr(469 * 4), "12.5");
  EXPECT_EQ(GetData("drgwght.").substr(469 * 6), "1.2345");
  EXPECT_EQ(GetData("standard."), "400.00\r\n");
  EXPECT_EQ(ReadLengthOfStay(kb_, 470), "12.5");
  EXPECT_EQ(ReadWeight(kb_, 470), "1.2345");
  EXPECT_EQ(ReadStandardAmount(kb_), "400.00");
  // Record 3 lies inside the file once 470 is written, but it still reads as empty.
  EXPECT_EQ(ReadWeight(kb_, 3), "");
  WriteWeight(kb_, 3, "2");
  EXPECT_EQ(GetData("drgwght.").substr(12, 6), "2     ");
  EXPECT_EQ(FailureOf([&] { WriteWeight(kb_, 3, "1.23456"); }).number, platform::kFieldOverflow);
}

// The product of weight and amount is rounded to a whole number: 1.2345 * 975.50 = 1204.25 gives
// 1204. A missing weight counts as 0.
TEST(Drg, Reimbursement) {
  EXPECT_EQ(Reimbursement("1.2345", "400.00"), 494);  // 493.8
  EXPECT_EQ(Reimbursement("1.2345", "975.50"), 1204);
  EXPECT_EQ(Reimbursement("", "400"), 0);
  EXPECT_EQ(Reimbursement("0.5", "3"), 2);  // 1.5: halves up
}

// The text ends at the first blank. Group A takes its first three characters, B those from the
// fourth on and C the last three; a text of three characters serves every group. With "1234" that
// leaves "4" for B and "234" for C.
TEST(Drg, GroupsOfADrgText) {
  struct Case {
    const char* text;
    const char* a;
    const char* b;
    const char* c;
  };
  const Case cases[] = {
      {"470", "470", "470", "470"},       {"123456", "123", "456", "456"},
      {"123456789", "123", "456", "789"}, {"088 x", "088", "088", "088"},
      {"1234", "123", "4", "234"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrgForAgeGroup(c.text, AgeGroup::kA), c.a) << c.text;
    EXPECT_EQ(DrgForAgeGroup(c.text, AgeGroup::kB), c.b) << c.text;
    EXPECT_EQ(DrgForAgeGroup(c.text, AgeGroup::kC), c.c) << c.text;
  }
  EXPECT_EQ(DrgNumber("470"), 470);
  EXPECT_EQ(DrgNumber("088"), 88);
  // A DRG number is exactly three digits from 001 to 470; anything else gives 0, which is not a
  // record number.
  for (const char* bad : {"471", "000", "", "4a0", "1234"}) EXPECT_EQ(DrgNumber(bad), 0) << bad;
}

}  // namespace
}  // namespace zel::knowledge_base
