// Q: the length of stay and weight of a DRG and the standardized amount, stored as typed; the
// values the tables cannot hold beep and change nothing.
#include <gtest/gtest.h>

#include "tests/kb_editor_second/kbaux_fixture.h"

namespace zel::kbaux_testing {
namespace {

using DrgValuesTest = KbauxTest;

TEST_F(DrgValuesTest, ValuesAreStoredAsTyped) {
  struct Case {
    const char* name;
    std::string keys;
    void (*change)(zelkb::KbModel&);
  };
  const Case cases[] = {
      {"LOS and weight of DRG 127", "127\r7.5\r2.5\r",
       [](zelkb::KbModel& m) {
         m.drg[127] = {"2.5", "7.5"};
       }},
      {"the largest values of the last DRG", "470\r99.9\r9.9999\r",
       [](zelkb::KbModel& m) {
         m.drg[470] = {"9.9999", "99.9"};
       }},
      {"the standardized amount", "\r975.50\r",
       [](zelkb::KbModel& m) { m.standardAmount = "975.50"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(SmallModel());
    Run('Q', c.keys);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_NE(Screen().find("ZEL/M: Main Menu"), std::string::npos) << Screen();
    EXPECT_EQ(Violations(), "");
    zelkb::KbModel expected = SmallModel();
    c.change(expected);
    EXPECT_EQ(Difference(BuiltFrom(expected), DataBaseFiles()), "");
  }
}

TEST_F(DrgValuesTest, EachRefusedValueBeepsAndChangesNothing) {
  // DRG 127 holds LOS 5.6 and weight 1.2345; the weight cases retype the LOS it holds.
  struct Case {
    const char* name;
    std::string keys;
    int beeps;
  };
  const Case cases[] = {
      {"DRG 0", "0\r", 1},
      {"DRG 471 (the field refuses the last digit)", "471", 1},
      {"a DRG with a point, a leading space", "1.5\r ", 2},
      {"LOS 100 (the field refuses it)", "127\r100", 1},
      {"a negative LOS, an empty one, one that is no plain number", "127\r-1\r\r1.2.\r", 3},
      {"weight 10 (the field refuses it)", "127\r5.6\r10", 1},
      {"a negative weight, one with an exponent", "127\r5.6\r-0.5\r1e-3\r", 2},
      {"a negative amount, letters, ten characters", "\r-5\r12a\r1234567890", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Files before = DataBaseFiles();
    pc().sound.beeps = 0;
    Run('Q', c.keys);
    EXPECT_EQ(Beeps(), c.beeps) << Screen();
    EXPECT_EQ(Difference(before, DataBaseFiles()), "");
  }
}

}  // namespace
}  // namespace zel::kbaux_testing
