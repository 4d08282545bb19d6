// The value checks on the shared table, and the readers that treat an unsound stored value as
// a damaged file.
#include "knowledge_base/value_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "knowledge_base/attribute_records.h"
#include "knowledge_base/drg_tables.h"
#include "platform/mbf.h"
#include "tests/knowledge_base/kb_fixture.h"
#include "tests/knowledge_base/value_cases.h"

namespace zel::knowledge_base {
namespace {

using testing::ValueKind;

// Returns the problem found by the check that belongs to the row's kind, or an empty text for a
// sound value. Costs are passed as numbers, the other kinds as text.
std::string ProblemOf(const testing::ValueCase& c) {
  switch (c.kind) {
    case ValueKind::kDrg:
      return DrgTextProblem(c.text);
    case ValueKind::kLengthOfStay:
      return LengthOfStayProblem(c.text);
    case ValueKind::kWeight:
      return WeightProblem(c.text);
    case ValueKind::kStandardAmount:
      return StandardAmountProblem(c.text);
    case ValueKind::kCost:
      return CostProblem(c.cost);
    case ValueKind::kName:
      return NameProblem(c.text);
    case ValueKind::kClassification:
      // Leaves the switch for the classification check below, which also gives the function a
      // return on every path. A new kind without a case of its own would end up there too.
      break;
  }
  return ClassificationNameProblem(c.text);
}

TEST(ValueChecks, EveryTypedValueOfTheTable) {
  for (const auto& c : testing::ValueCases()) {
    // Cost rows have an empty text, so the trace shows both members to identify the failing row.
    SCOPED_TRACE("\"" + c.text + "\" / " + std::to_string(c.cost));
    EXPECT_EQ(ProblemOf(c), c.problem);
  }
}

TEST(ValueChecks, TypedNamesAreAsciiOnlyBesidesTheStoredRule) {
  // The byte E8 lies above 127. The "$" below shows that the rules for stored names still apply to
  // typed ones.
  EXPECT_EQ(TypedNameProblem("Fi\xe8vre"), "holds a character outside ASCII");
  EXPECT_EQ(TypedNameProblem("Cost $5"), "holds a \"$\"");
  EXPECT_EQ(TypedNameProblem("Fever, high (> 39)"), "");
}

// Digits with at most one point and at least one digit: "12." and ".5" pass, "." does not. Signs,
// exponents and surrounding blanks are refused, though a general number parser might take them.
TEST(ValueChecks, PlainNumbers) {
  for (const char* sound : {"0", "12", "12.", ".5", "0.25"})
    EXPECT_TRUE(IsPlainNumber(sound)) << sound;
  for (const char* unsound : {"", ".", "-1", "+1", "1e5", "1..2", "1.2.3", " 1", "1 ", "0x10"})
    EXPECT_FALSE(IsPlainNumber(unsound)) << unsound;
}

using ValueReaderTest = KbTest;

// The readers infer uses refuse what breaks the entry field; a sound value reads as before.
TEST_F(ValueReaderTest, DrgTablesOutsideTheirFieldsAreDamaged) {
  // Each file consists of a single record, 4 bytes for "los." and 6 for "drgwght.", so the texts
  // are padded with blanks to that width.
  struct Case {
    const char* base;
    std::string record;  // record 1
    bool damaged;
  } cases[] = {
      {"los.", "12.5", false},       {"los.", "    ", false},
      {"los.", "1E18", true},        {"los.", "100 ", true},
      {"los.", "-1  ", true},        {"los.", "\xff\xff\xff\xff", true},
      {"drgwght.", "1.2345", false}, {"drgwght.", "18.562", true},
      {"drgwght.", "abc   ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " " + c.record);
    PutData(c.base, c.record);
    const bool los = std::string(c.base) == "los.";
    // Chooses the reader once for both branches; the read itself happens inside the expectation,
    // where its error can be caught.
    auto read = [&] { return los ? ReadLengthOfStay(kb_, 1) : ReadWeight(kb_, 1); };
    if (c.damaged) {
      EXPECT_DAMAGED(read(), std::string("B:") + c.base + "zel");
    } else {
      // The readers strip the padding, so "12.5" comes back unchanged and four blanks come back as
      // an empty text, which is sound for a length of stay.
      std::string want = c.record;
      while (!want.empty() && want.back() == ' ') want.pop_back();
      EXPECT_EQ(read(), want);
    }
  }
}

TEST_F(ValueReaderTest, AnAmountThatIsNoPlainNumberIsDamaged) {
  // The empty entry writes a bare line end: an amount that is present but blank counts as damaged
  // too.
  for (const char* line : {"abc", "", "1234567.89", "1e3", "-5"}) {
    SCOPED_TRACE(line);
    PutData("standard.", std::string(line) + "\r\n");
    EXPECT_DAMAGED(ReadStandardAmount(kb_), "B:standard.zel");
  }
  PutData("standard.", "975.50\r\n");
  // The amount is returned as text, so its final zero survives.
  EXPECT_EQ(ReadStandardAmount(kb_), "975.50");
}

TEST_F(ValueReaderTest, CostsOutsideTheFieldOrNotFiniteAreDamaged) {
  // Gives the four bytes of a cost record as they stand in the file.
  auto mbf = [](float value) {
    auto bytes = platform::ToMbf(value);
    return std::string(bytes.begin(), bytes.end());
  };
  // The raw byte strings need an explicit length of 4, because a zero byte would otherwise end the
  // text at once.
  struct Case {
    std::string bytes;
    bool damaged;
  } cases[] = {
      {mbf(12.5f), false},
      {mbf(9999.99f), false},
      {mbf(0), false},
      {mbf(10000), true},
      {mbf(-1), true},
      {mbf(9.3e16f), true},
      {std::string("\x00\x00\x00\xff", 4), true},  // exponent byte 0xFF: about 1.3e38
      {std::string("\xff\xff\x7f\xff", 4), true},
  };
  for (const Case& c : cases) {
    PutData("attrcost.", c.bytes);
    // Shows the stored number in a failure, since the bytes themselves are unreadable.
    SCOPED_TRACE(platform::FromMbf(reinterpret_cast<const uint8_t*>(c.bytes.data())));
    if (c.damaged)
      EXPECT_DAMAGED(ReadCost(kb_, 1), "B:attrcost.zel");
    else
      EXPECT_FLOAT_EQ(ReadCost(kb_, 1),
                      platform::FromMbf(reinterpret_cast<const uint8_t*>(c.bytes.data())));
  }
}

}  // namespace
}  // namespace zel::knowledge_base
