// The disease comparison and the two analyses built on it: Paired and Weighted.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/memory_source.h"
#include "workstation/engine/compare.h"
#include "workstation/engine/paired_analysis.h"
#include "workstation/engine/weighted_analysis.h"

namespace zel::workstation::engine {
namespace {

using testing::MemorySource;

// Builds a code as a disease record holds it: one band of kRecordSlots for each 10 %, with the
// attribute number inside the band. 10 % is band 0, so there the code equals the attribute number,
// and 70 % adds six bands. The percentage must be a multiple of 10 from 10 to 100, as the division
// drops any remainder.
int Code(int attribute, int percent, bool essential = false) {
  return kRecordSlots * (percent / 10 - 1) + attribute + (essential ? kEssentialOffset : 0);
}

AnalysisState Entered(const std::vector<std::string>& texts) {
  AnalysisState state;
  for (const auto& text : texts) EXPECT_EQ(state.AddEnteredAttribute(text), AddOutcome::kAdded);
  return state;
}

TEST(CompareWithDisease, SortsEachAttributeIntoItsList) {
  const std::vector<int16_t> codes{
      static_cast<int16_t>(Code(12, 50)), static_cast<int16_t>(Code(7, 20)),
      static_cast<int16_t>(Code(7, 30)), static_cast<int16_t>(Code(50, 90)),
      static_cast<int16_t>(Code(12, 60))};
  // Present 12 takes the code at 50 % and absent 40 is not found, so both support. Absent 7 is
  // found twice and present 30 is missing, so both count against. Unused codes stay in record
  // order, including the second one for 12.
  const Comparison c = CompareWithDisease({12, -7, 30, -40}, codes);
  // A present attribute takes one matching code, an absent one takes all of them.
  EXPECT_EQ(c.SupportingList, (std::vector<int>{Code(12, 50), -40}));
  // The sign tells the two kinds apart: a negative code is an attribute entered as absent that the
  // disease has, a positive number one entered as present that it lacks.
  EXPECT_EQ(c.UnsupportingList, (std::vector<int>{-Code(7, 20), -Code(7, 30), 30}));
  EXPECT_EQ(c.OtherList, (std::vector<int>{Code(50, 90), Code(12, 60)}));
}

TEST(CompareWithDisease, DiseaseCodesAsReferenceMatchByAttributeNumber) {
  const Comparison c =
      CompareWithDisease({Code(3, 100, true), Code(4, 10)},
                         {static_cast<int16_t>(Code(3, 20)), static_cast<int16_t>(Code(5, 20))});
  // Percentage and essential mark play no part in the match. A supporting entry is the disease's
  // own code, here 20 % and not the reference's 100 %, while an unsupporting one keeps the
  // reference's code.
  EXPECT_EQ(c.SupportingList, (std::vector<int>{Code(3, 20)}));
  EXPECT_EQ(c.UnsupportingList, (std::vector<int>{Code(4, 10)}));
  EXPECT_EQ(c.OtherList, (std::vector<int>{Code(5, 20)}));

  // A repeated present reference takes the next code of the same attribute.
  const Comparison twice =
      CompareWithDisease({Code(3, 100), Code(3, 50)},
                         {static_cast<int16_t>(Code(3, 20)), static_cast<int16_t>(Code(3, 30)),
                          static_cast<int16_t>(Code(3, 40))});
  EXPECT_EQ(twice.SupportingList, (std::vector<int>{Code(3, 20), Code(3, 30)}));
  EXPECT_EQ(twice.OtherList, (std::vector<int>{Code(3, 40)}));
}

// The counting comparer agrees with the full comparison on every case in turn, one comparer
// reused, so that an entry a comparison left behind would show in the next one.
TEST(CountingComparer, AgreesWithTheFullComparisonWhenReused) {
  struct Row {
    std::vector<int> reference;
    std::vector<int16_t> codes;
  };
  auto c = [](int attribute, int percent, bool essential = false) {
    return static_cast<int16_t>(Code(attribute, percent, essential));
  };
  // The rows cover repeated references, absent and present signs, zero and negative values on both
  // sides, an empty reference and an empty record. The last row uses 12, 50 and 7 again, in
  // another order, so marks left from the first rows would change its result.
  const Row rows[] = {
      {{12, -7, 30, -40}, {c(12, 50), c(7, 20), c(7, 30), c(50, 90), c(12, 60)}},
      {{12, 12, -7}, {c(12, 50), c(12, 60), c(12, 70), c(7, 100, true)}},
      {{-12, 7}, {c(12, 50), c(12, 60)}},
      {{7, 0, -1201}, {c(7, 10), 0, -5, 1201}},
      {{}, {c(3, 40), c(3, 90)}},
      {{3, -3}, {}},
      {{12, 50, -7}, {c(50, 90), c(12, 60), c(7, 20)}},
  };
  CountingComparer comparer;
  for (const Row& row : rows) {
    const Comparison full = CompareWithDisease(row.reference, row.codes);
    const int n = static_cast<int>(row.codes.size());
    EXPECT_EQ(comparer.SupportingCount(row.reference, row.codes.data(), n), full.SupportingCount());
    std::vector<int> other;
    comparer.ForEachOther(row.reference, row.codes.data(), n,
                          [&other](int code) { other.push_back(code); });
    // Comparing whole vectors also checks that the callback receives the codes in record order, as
    // OtherList holds them.
    EXPECT_EQ(other, full.OtherList);
  }
}

TEST(PairedAnalysis, SingleCandidateGivesNoPair) {
  MemorySource kb;
  kb.Add(1, 1, 50).Add(1, 2, 50);
  AnalysisState state = Entered({"+00001", "+00002"});
  // A pair needs two diseases, so the result is empty even though disease 1 explains both
  // attributes. The mode is set all the same.
  PairedAnalysis(state, kb);
  EXPECT_EQ(state.PairCount(), 0);
  EXPECT_EQ(state.ResultMode, Analysis::kPaired);
}

TEST(PairedAnalysis, TenCandidatesScoreAllFortyFivePairsAndKeepTheBest28) {
  MemorySource kb;
  // Every disease explains attribute 1, from 100 % for disease 1 down to 10 % for disease 10. The
  // two that explain more have the lowest percentages, so cutting the candidates by that
  // percentage would lose the best pairs.
  for (int d = 1; d <= 10; ++d) kb.Add(d, 1, (11 - d) * 10);
  kb.Add(9, 2, 10).Add(10, 3, 10);  // only a pair with 9 or 10 explains more than attribute 1
  AnalysisState state = Entered({"+00001", "+00002", "+00003"});
  PairedAnalysis(state, kb);
  ASSERT_EQ(state.PairCount(), 28);
  std::map<int, int> bySupport;
  std::set<std::pair<int, int>> distinct;
  for (int k = 0; k < 28; ++k) {
    ++bySupport[state.PairSupport[k]];
    // Puts the smaller number first, so that (9, 10) and (10, 9) would count as one pair.
    // std::minmax returns references, which the set copies within the same expression.
    distinct.insert(std::minmax<int>(state.PairFirst[k], state.PairSecond[k]));
  }
  // 1 pair (9, 10) at 100 %, the 16 other pairs with 9 or 10 at 67 %, then 11 of the 28 at 33 %.
  EXPECT_EQ(bySupport, (std::map<int, int>{{100, 1}, {67, 16}, {33, 11}}));
  EXPECT_EQ(distinct.size(), 28u);
  EXPECT_EQ(state.PairSupport.front(), 100);
}

TEST(PairedAnalysis, AbsentAttributeSupportsOnlyPairsWhereNeitherHasIt) {
  MemorySource kb;
  kb.AddRun(1, 1, 3, 50).Add(2, 2, 50);
  // Disease 2 alone has attribute 2 and no disease has attribute 3. The pair (1, 3) is supported
  // by all three attributes, while a pair with disease 2 loses the absent attribute 2 and reaches
  // two of three, 67 %.
  AnalysisState state = Entered({"+00001", "-00002", "-00003"});
  PairedAnalysis(state, kb);
  ASSERT_EQ(state.PairCount(), 3);
  for (int k = 0; k < 3; ++k) {
    const bool withDisease2 = state.PairFirst[k] == 2 || state.PairSecond[k] == 2;
    EXPECT_EQ(state.PairSupport[k], withDisease2 ? 67 : 100) << k;
  }
  EXPECT_EQ(state.PairSupport.front(), 100);
}

TEST(WeightedAnalysis, ListOfEightWeighs50AndSeventyPercentScores120) {
  for (const char* marker : {"+", "-"}) {
    MemorySource kb;
    kb.Add(1, 1, 70).AddRun(1, 2, 7, 10);
    AnalysisState state = Entered({std::string(marker) + "00001"});
    WeightedAnalysis(state, kb);
    ASSERT_EQ(state.WeightedCount(), 8) << marker;
    const int sign = marker[0] == '-' ? -1 : 1;
    // Disease 1 scores 50 + 70 = 120 and the seven others 50 + 10 = 60. An absent attribute turns
    // the signs round, so the largest score becomes the largest loss and moves to the last place.
    const int position = sign > 0 ? 0 : 7;  // the strongest credit ranks first, the loss last
    EXPECT_EQ(state.WeightedDiseases[position], 1) << marker;
    EXPECT_EQ(state.WeightedScores[position], 120 * sign) << marker;
    // 7 - position is the opposite end of the list, where one of the seven diseases at 10 %
    // stands.
    EXPECT_EQ(state.WeightedScores[7 - position], 60 * sign) << marker;
  }
}

TEST(WeightedAnalysis, UnreportedSensitiveAttributesArePenalised) {
  struct Case {
    int percent;
    bool essential;
    int score;
  };
  // An attribute the disease has at 50 % or more but that was not entered costs half its
  // percentage: 90 costs 45 and 50 costs 25, while 40 costs nothing. The essential mark makes no
  // difference at 50 %.
  for (const Case& c : {Case{90, false, 120 - 45}, Case{50, false, 120 - 25}, Case{40, false, 120},
                        Case{50, true, 120 - 25}}) {
    MemorySource kb;
    // Attribute 2 is never entered, and only disease 1 has it, so the other seven keep their 60
    // and disease 1 stays first even at 75.
    kb.Add(1, 1, 70).AddRun(1, 2, 7, 10).Add(1, 2, c.percent, c.essential);
    AnalysisState state = Entered({"+00001"});
    WeightedAnalysis(state, kb);
    EXPECT_EQ(state.WeightedDiseases[0], 1) << c.percent;
    EXPECT_EQ(state.WeightedScores[0], c.score) << c.percent;
  }
  EXPECT_EQ(UnreportedPenalty(Code(9, 90)), 45);
}

TEST(WeightedAnalysis, AbsentOnlyDiseaseRanksBelowEveryPositive) {
  MemorySource kb;
  kb.Add(1, 1, 10).Add(2, 2, 100);
  AnalysisState state = Entered({"-00002", "+00001"});
  WeightedAnalysis(state, kb);
  ASSERT_EQ(state.WeightedCount(), 2);
  EXPECT_EQ(state.WeightedDiseases[1], 2);
  // The loss is the weight of 100 for a list with one disease plus the 100 %, taken as negative.
  EXPECT_EQ(state.WeightedScores[1], -200);
}

TEST(WeightedAnalysis, TheListIsCutTo56BeforeThePenalty) {
  for (int candidates : {56, 57}) {
    // Disease 100 has the lowest raw score; the others lose 100 to two unreported 100 %
    // attributes and fall below it after the penalty.
    MemorySource kb;
    kb.Add(100, 1, 10);
    // Each of these diseases scores 90 more than disease 100 at first, then loses 50 for attribute
    // 2 and 50 for attribute 3, ending 10 below it.
    for (int d = 1; d < candidates; ++d) kb.Add(d, 1, 100).Add(d, 2, 100).Add(d, 3, 100);
    AnalysisState state = Entered({"+00001"});
    WeightedAnalysis(state, kb);
    ASSERT_EQ(state.WeightedCount(), 56) << candidates;
    const bool kept = state.WeightedDiseases[0] == 100;
    // With 56 candidates disease 100 just fits and rises to the top after the penalty. With 57 it
    // is the one cut off, which could not happen if the penalty came first.
    EXPECT_EQ(kept, candidates == 56) << candidates;
  }
}

}  // namespace
}  // namespace zel::workstation::engine
