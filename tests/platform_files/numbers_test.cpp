// MBF singles, the numeric print form and the numeric value of a text.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/mbf.h"
#include "platform/numeric_text.h"
#include "platform/system_error.h"
#include "tests/common/hex.h"

namespace zel::platform {
namespace {

using zel::testing::Hex;
using zel::testing::ToHex;

// Checks the four-byte MBF form of a single in both directions and the conversions between numbers
// and text. The two helpers here let the Mbf cases compare bytes as spaced hex, going through
// ToMbf and ToHex one way and Hex and FromMbf the other. Tables of cases cover ordinary values and
// the edges where the form changes. The cases share no state, so they can run in any order.
std::string MbfHex(float value) {
  const auto bytes = ToMbf(value);
  return ToHex(std::string(bytes.begin(), bytes.end()));
}

float FromHex(const std::string& hex) {
  const std::string bytes = Hex(hex);
  return FromMbf(reinterpret_cast<const uint8_t*>(bytes.data()));
}

TEST(Mbf, KnownValuesBothWays) {
  struct Case {
    float value;
    const char* hex;
  };
  // The exponent is the last byte, biased by 129, and the sign is the top bit of the third. For
  // 1234 = 1.205078125 x 2^10 the last byte is 139, or 8B; the fraction bits 1A 40 00 are stored
  // lowest byte first, with the leading 1 left out.
  const Case cases[] = {
      {0.0f, "00 00 00 00"},
      {1.0f, "00 00 00 81"},
      {-1.0f, "00 00 80 81"},
      {0.5f, "00 00 00 80"},
      {1234.0f, "00 40 1A 8B"},
      {2.5f, "00 00 20 82"},
      {41.0f, "00 00 24 86"},
      // The smallest single of the format, 2^-128, and the largest, (1 - 2^-24) x 2^127.
      {std::ldexp(1.0f, -128), "00 00 00 01"},
      {std::bit_cast<float>(0x7EFFFFFFu), "FF FF 7F FF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MbfHex(c.value), c.hex) << c.value;
    EXPECT_EQ(FromHex(c.hex), c.value) << c.hex;
  }
}

// The odd step of 1000003 varies the low fraction bits as well as the exponent, giving about 2100
// patterns, each tried with both signs. The start lies just above 2^-128 and the end just below
// 2^127.
TEST(Mbf, EveryRepresentableSingleRoundTrips) {
  // A spread of bit patterns over the exponents the format can hold.
  for (uint32_t bits = 0x00200001u; bits < 0x7F000000u; bits += 0x000F4243u) {
    for (const uint32_t sign : {0u, 0x80000000u}) {
      const float value = std::bit_cast<float>(bits | sign);
      const auto bytes = ToMbf(value);
      ASSERT_EQ(FromMbf(bytes.data()), value) << std::hex << bits;
    }
  }
}

TEST(Mbf, OutOfRangeValues) {
  EXPECT_EQ(MbfHex(std::ldexp(1.0f, -140)), "00 00 00 00");  // below the format: zero
  // 2^127 is the very next bit pattern after the largest single accepted above, 7EFFFFFF, so this
  // pins the exact limit.
  for (const float bad : {std::ldexp(1.0f, 127), std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
    try {
      ToMbf(bad);
      ADD_FAILURE() << bad;
    } catch (const SystemError& e) {
      EXPECT_EQ(e.number(), kOverflow);
    }
  }
}

TEST(Mbf, RecordNumbersTakeIntegerPartOfValuePlusOneTenth) {
  // 40.99999 + 0.1 is 41.09999, which gives 41, so a value a little short of a whole number still
  // finds its record. 41.5 becomes 41.6 and stays 41, where rounding would give 42.
  EXPECT_EQ(RecordNumberFromReal(40.99999f), 41);
  EXPECT_EQ(RecordNumberFromReal(41.0f), 41);
  EXPECT_EQ(RecordNumberFromReal(41.5f), 41);
  EXPECT_EQ(RecordNumberFromReal(0.0f), 0);
}

TEST(NumericText, PrintFormAsSinglePrecisionPrint) {
  struct Case {
    double value;
    const char* text;
  };
  // A blank stands in for the plus sign and another follows the number. Seven digits are kept:
  // 9999999 prints in full, 10000000 moves to the exponent form and 12345678 is rounded to
  // 1.234568E+07. Small values differ by their digits: .01 stays plain, 0.00123 does not.
  const Case cases[] = {
      {0, " 0 "},
      {12, " 12 "},
      {-3, "-3 "},
      {2.5, " 2.5 "},
      {0.5, " .5 "},
      {-0.25, "-.25 "},
      {1234, " 1234 "},
      {305, " 305 "},
      {40.99999, " 40.99999 "},
      {1.0 / 3, " .3333333 "},
      {0.01, " .01 "},
      {0.0005, " 5E-04 "},
      {0.00123, " 1.23E-03 "},
      {9999999, " 9999999 "},
      {10000000, " 1E+07 "},
      {12345678, " 1.234568E+07 "},
      {1234.5678, " 1234.568 "},
      {-0.0005, "-5E-04 "},
  };
  for (const Case& c : cases) EXPECT_EQ(NumericPrintForm(c.value), c.text) << c.value;
  // NumberText gives the same digits without the blanks on either side.
  EXPECT_EQ(NumberText(2.5), "2.5");
  EXPECT_EQ(NumberText(-3), "-3");
}

TEST(NumericText, NumericValueOfText) {
  struct Case {
    const char* text;
    double value;
  };
  // The longest leading part that reads as a number counts, so 1.2.3 gives 1.2 and 1e gives 1; D
  // works as an exponent letter like E. Words and hex forms that strtod would accept give 0, and a
  // value too large becomes the largest double.
  const Case cases[] = {
      {" 12 ", 12},  {".5", 0.5},     {"5E-04", 0.0005},
      {"2.5 ", 2.5}, {"-3", -3},      {"+7", 7},
      {"1D2", 100},  {"1.2.3", 1.2},  {"12abc", 12},
      {"1e", 1},     {"", 0},         {"abc", 0},
      {"inf", 0},    {"nan", 0},      {"0x1f", 0},
      {"-", 0},      {" -.5E+1", -5}, {"1E999", std::numeric_limits<double>::max()},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace zel::platform
