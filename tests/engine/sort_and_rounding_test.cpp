// The gap sort's exact order and the rounding shared by the analyses.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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
  // Gap 3 swaps the second and fifth elements, which takes e ahead of d and b behind c; gap 1 then
  // only moves d past c. A stable sort would give a, d, e, b, c.
  GapSortDescending(keys, 5, names);
  EXPECT_EQ(keys, (std::vector<int>{3, 3, 3, 1, 1}));
  EXPECT_EQ(names, (std::vector<char>{'a', 'e', 'd', 'c', 'b'}));
}

TEST(GapSort, SortsOnlyTheFirstNAndMovesEveryCompanion) {
  std::vector<int> keys{5, 9, 7, 100};
  std::vector<int> first{1, 2, 3, 4};
  std::vector<char> second{'x', 'y', 'z', 'w'};
  // With n = 3 the 100 in the fourth slot keeps its place although it is the largest key, and so
  // do its companions 4 and w.
  GapSortDescending(keys, 3, first, second);
  EXPECT_EQ(keys, (std::vector<int>{9, 7, 5, 100}));
  EXPECT_EQ(first, (std::vector<int>{2, 3, 1, 4}));
  EXPECT_EQ(second, (std::vector<char>{'y', 'z', 'x', 'w'}));
}

// The engine's 16-bit lists take a faster path (packed words, chains sorted by counting);
// it must leave equal keys exactly where the procedure does, for narrow and wide key ranges.
TEST(GapSort, PackedListsKeepTheProceduresOrder) {
  struct Shape {
    int n, lowest, highest;
  };
  // The fixed seed gives the same keys on every run of one build, so a failure can be repeated.
  std::mt19937 random(19);
  // Sizes 0 and 1 leave nothing to move, the narrow ranges force many equal keys, and -32768 to
  // 32767 covers all a 16-bit key can hold. The last size is 9045, the number of pairs among 135
  // items.
  for (const Shape& shape : {Shape{0, 0, 0}, Shape{1, 5, 5}, Shape{2, 0, 1}, Shape{40, 0, 3},
                             Shape{1200, 0, 100}, Shape{1200, -500, 3000}, Shape{700, -3, 3},
                             Shape{2000, -32768, 32767}, Shape{135 * 134 / 2, 0, 100}}) {
    std::uniform_int_distribution<int> key(shape.lowest, shape.highest);
    // The three extra slots lie beyond n. The whole vectors are compared below, so a sort that
    // touches the tail fails.
    std::vector<int16_t> keys(static_cast<size_t>(shape.n) + 3);
    for (int16_t& k : keys) k = static_cast<int16_t>(key(random));
    std::vector<int16_t> first(keys.size()), second(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      // Each companion value is unique, so a swap of two equal keys shows up. The two lists share
      // no value (index 4 holds 4 and -5), so mixing them up shows too.
      first[i] = static_cast<int16_t>(i);
      second[i] = static_cast<int16_t>(-static_cast<int>(i) - 1);
    }
    // The procedure itself, element by element.
    std::vector<int> wantKeys(keys.begin(), keys.end());
    std::vector<int> wantFirst(first.begin(), first.end()),
        wantSecond(second.begin(), second.end());
    GapSortDescending(wantKeys, shape.n, wantFirst, wantSecond);

    // The sort works in place, so the call with one companion gets copies and the originals stay
    // unsorted for the call with two.
    std::vector<int16_t> oneKeys = keys, oneFirst = first;
    GapSortDescending(oneKeys, shape.n, oneFirst);
    EXPECT_EQ(std::vector<int>(oneKeys.begin(), oneKeys.end()), wantKeys) << shape.n;
    EXPECT_EQ(std::vector<int>(oneFirst.begin(), oneFirst.end()), wantFirst) << shape.n;

    GapSortDescending(keys, shape.n, first, second);
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), wantKeys) << shape.n;
    EXPECT_EQ(std::vector<int>(first.begin(), first.end()), wantFirst) << shape.n;
    EXPECT_EQ(std::vector<int>(second.begin(), second.end()), wantSecond) << shape.n;
  }
}

TEST(GapSort, TextsAscendByteWiseShorterFirst) {
  // The byte E9 must compare as unsigned, after the digits; as a signed char it would be negative
  // and come before them. The literal is split because the hex escape would otherwise take in the
  // digits that follow.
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
  // 1 of 8 is 12.5 and 1 of 200 is 0.5; rounding halves to even would give 12 and 0 instead of 13
  // and 1. A whole of 0 gives 0, not a division by zero.
  for (const Case& c : {Case{1, 8, 13}, Case{3, 8, 38}, Case{1, 3, 33}, Case{2, 3, 67},
                        Case{0, 5, 0}, Case{5, 5, 100}, Case{1, 200, 1}, Case{1, 0, 0}}) {
    EXPECT_EQ(PercentOf(c.part, c.whole), c.percent) << c.part << " of " << c.whole;
  }
}

TEST(Rounding, WeightTermOfListLengths) {
  struct Case {
    int length, weight;
  };
  // The values fit 100 divided by the cube root of the length, rounded: 8 gives 100 / 2 = 50 and
  // 20 gives 36.8, so 37. The shorter the list, the more its attribute weighs.
  for (const Case& c : {Case{1, 100}, Case{8, 50}, Case{20, 37}, Case{400, 14}}) {
    EXPECT_EQ(WeightTerm(c.length), c.weight) << c.length;
  }
}

TEST(Codes, DecodeBothListDirections) {
  // Sensitivity steps count from zero, so step 8 stands for 90 % and step 9 for 100 %.
  const int essential = kRecordSlots * 8 + 17 + kEssentialOffset;  // attribute 17 at 90 %
  EXPECT_EQ(AttributeOfCode(essential), 17);
  EXPECT_EQ(SensitivityOfCode(essential), 90);
  EXPECT_TRUE(IsEssentialCode(essential));
  // Attribute 1200 at 100 % is a high code without the essential offset and must not be taken for
  // an essential one.
  EXPECT_FALSE(IsEssentialCode(kRecordSlots * 9 + 1200));
  // The last digit is the sensitivity step and the rest the disease: 3456 splits into 345 and 6,
  // and step 6 is 70 %.
  EXPECT_EQ(DiseaseOfReference(10 * 345 + 6), 345);
  EXPECT_EQ(SensitivityOfReference(10 * 345 + 6), 70);
}

}  // namespace
}  // namespace zel::workstation::engine
