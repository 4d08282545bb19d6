// The gap sort's exact order and the rounding shared by the analyses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workstation/engine/codes.h"
#include "workstation/engine/gap_sort.h"

namespace zel::workstation::engine {
namespace {

TEST(GapSort, EqualKeysTakeTheProceduresOrderNotAStableOne) {
  // Traced by hand through the gaps 3 and 1: the three keys of 3 end as a, e, d.
  std::vector<int> keys{3, 1, 1, 3, 3};
  std::vector<char> names{'a', 'b', 'c', 'd', 'e'};
  GapSortDescending(keys, 5, names);
  EXPECT_EQ(keys, (std::vector<int>{3, 3, 3, 1, 1}));
  EXPECT_EQ(names, (std::vector<char>{'a', 'e', 'd', 'c', 'b'}));
}

TEST(GapSort, SortsOnlyTheFirstNAndMovesEveryCompanion) {
  std::vector<int> keys{5, 9, 7, 100};
  std::vector<int> first{1, 2, 3, 4};
  std::vector<char> second{'x', 'y', 'z', 'w'};
  GapSortDescending(keys, 3, first, second);
  EXPECT_EQ(keys, (std::vector<int>{9, 7, 5, 100}));
  EXPECT_EQ(first, (std::vector<int>{2, 3, 1, 4}));
  EXPECT_EQ(second, (std::vector<char>{'y', 'z', 'x', 'w'}));
}

TEST(GapSort, TextsAscendByteWiseShorterFirst) {
  std::vector<std::string> texts{"-00007", "+00012b", "*00030", "+00012",
                                 "+\xE9"
                                 "00001"};
  GapSortAscending(texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"*00030", "+00012", "+00012b",
                                             "+\xE9"
                                             "00001",
                                             "-00007"}));
}

TEST(Rounding, PercentFromIntegerCountsHalfAwayFromZero) {
  struct Case {
    int part, whole, percent;
  };
  for (const Case& c : {Case{1, 8, 13}, Case{3, 8, 38}, Case{1, 3, 33}, Case{2, 3, 67},
                        Case{0, 5, 0}, Case{5, 5, 100}, Case{1, 200, 1}, Case{1, 0, 0}}) {
    EXPECT_EQ(PercentOf(c.part, c.whole), c.percent) << c.part << " of " << c.whole;
  }
}

TEST(Rounding, WeightTermOfListLengths) {
  struct Case {
    int length, weight;
  };
  for (const Case& c : {Case{1, 100}, Case{8, 50}, Case{20, 37}, Case{400, 14}}) {
    EXPECT_EQ(WeightTerm(c.length), c.weight) << c.length;
  }
}

TEST(Codes, DecodeBothListDirections) {
  const int essential = kRecordSlots * 8 + 17 + kEssentialOffset;  // attribute 17 at 90 %
  EXPECT_EQ(AttributeOfCode(essential), 17);
  EXPECT_EQ(SensitivityOfCode(essential), 90);
  EXPECT_TRUE(IsEssentialCode(essential));
  EXPECT_FALSE(IsEssentialCode(kRecordSlots * 9 + 1200));
  EXPECT_EQ(DiseaseOfReference(10 * 345 + 6), 345);
  EXPECT_EQ(SensitivityOfReference(10 * 345 + 6), 70);
}

}  // namespace
}  // namespace zel::workstation::engine
