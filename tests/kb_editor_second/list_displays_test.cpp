// K and L: matches of up to three letters (lower case folding onto upper case, keys above
// 32767 included), at most 200, paged in two columns, the page after the last being the first.
#include <gtest/gtest.h>

#include "tests/kb_editor_second/kbaux_fixture.h"

namespace zel::kbaux_testing {
namespace {

using ListDisplaysTest = KbauxTest;

TEST_F(ListDisplaysTest, LettersListAtMostTwoHundredPageByPageAndWrap) {
  // "S" has the key 29 x 1369 = 39701, above 32767: stored negative.
  std::string screens[2];
  for (int i = 0; i < 2; ++i) {
    const std::string letter = i == 0 ? "s" : "S";
    SCOPED_TRACE(letter);
    Run('K', letter + "\r");
    EXPECT_EQ(Row(4).substr(1, 18), "   1  Syndrome 001");
    EXPECT_EQ(Row(21).substr(1, 18), "  18  Syndrome 018");
    EXPECT_EQ(Row(4).substr(39, 18), "  19  Syndrome 019");
    screens[i] = Screen();
    // Five pages of 36, then the sixth with 181-200, then the first again.
    Run('K', letter + "\r     ");
    EXPECT_EQ(Row(4).substr(1, 18), " 181  Syndrome 181");
    EXPECT_EQ(Row(5).substr(39, 18), " 200  Syndrome 200");
    EXPECT_EQ(Row(6).substr(39, 18), std::string(18, ' ')) << "20 entries on the last page";
    EXPECT_EQ(Screen().find("Syndrome 201"), std::string::npos);
    Run('K', letter + "\r      ");
    EXPECT_EQ(Screen(), screens[0]);
  }
  EXPECT_EQ(screens[0], screens[1]);
}

TEST_F(ListDisplaysTest, AttributesMatchTheFirstWordThenTheSecond) {
  Run('L', "p\r");
  EXPECT_EQ(Row(4).substr(1, 20), "   1  Abdominal pain");
  EXPECT_EQ(Row(5).substr(1, 15), "   2  Back pain");
  Run('L', "SO\r");
  EXPECT_EQ(Row(4).substr(1, 17), "  10  Sore throat");
  EXPECT_EQ(Row(5).substr(1, 10), std::string(10, ' '));
}

TEST_F(ListDisplaysTest, TheFullListsFollowTheNameOrder) {
  Run('L', "\r");
  // Attribute wordings in order: Abdominal pain, Back pain, Cough, ... Swelling.
  EXPECT_EQ(Row(4).substr(1, 20), "   1  Abdominal pain");
  EXPECT_EQ(Row(15).substr(1, 14), "  11  Swelling");
  Run('K', "\r");
  EXPECT_EQ(Row(4).substr(1, 17), " 251  Disease 251");
}

TEST_F(ListDisplaysTest, DigitsBeepAndNoMatchIsSaid) {
  Run('K', "12\r");
  EXPECT_EQ(Beeps(), 1);
  Run('K', "Qx\r");
  EXPECT_NE(Screen().find("No disease found which starts with Qx;"), std::string::npos) << Screen();
  Run('L', "zz\r");
  EXPECT_NE(Screen().find("No attribute found which starts with zz;"), std::string::npos)
      << Screen();
}

}  // namespace
}  // namespace zel::kbaux_testing
