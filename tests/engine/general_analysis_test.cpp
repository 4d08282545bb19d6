// The engine's processing order and candidate rules, seen through the General analysis, and
// deleting diagnoses.
#include "workstation/engine/general_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/memory_source.h"
#include "workstation/engine/result_lists.h"

namespace zel::workstation::engine {
namespace {

using testing::MemorySource;

// Adds the texts in the order given and expects each to be accepted. A refusal is recorded without
// stopping the loop, so the state returned may then lack an attribute.
AnalysisState Entered(const std::vector<std::string>& texts) {
  AnalysisState state;
  for (const auto& text : texts) EXPECT_EQ(state.AddEnteredAttribute(text), AddOutcome::kAdded);
  return state;
}

// The parentheses of this call keep a braced list with commas together as one macro argument
// inside EXPECT_EQ.
std::vector<int16_t> V(std::initializer_list<int16_t> values) {
  return values;
}

TEST(Engine, ProcessesEssentialThenPresentThenAbsent) {
  MemorySource kb;
  kb.Add(1, 12, 50).Add(1, 7, 50).Add(2, 30, 50);
  AnalysisState state = Entered({"+00012Fever", "-00007Pain", "*00030Rash"});
  GeneralAnalysis(state, kb);
  // The run reorders the entered list in the state itself; the byte order of the signs, * before +
  // before -, matches the processing order.
  EXPECT_EQ(state.EnteredAttributes(),
            (std::vector<std::string>{"*00030Rash", "+00012Fever", "-00007Pain"}));
  // Essential mode: only disease 2 (on attribute 30's list) is a candidate.
  EXPECT_EQ(state.GeneralDiseases, V({2}));
  EXPECT_EQ(state.ResultMode, Analysis::kGeneral);
}

TEST(Engine, ShorterEssentialListDecidesTheOtherOnlyAddsSupport) {
  MemorySource kb;
  kb.AddRun(1, 1, 5, 50).AddRun(2, 4, 2, 50).Add(4, 3, 50).Add(6, 3, 50);
  AnalysisState state = Entered({"*00001", "*00002", "+00003"});
  GeneralAnalysis(state, kb);
  // Attribute 2 names two diseases and attribute 1 names five, so *00002 goes first and fixes the
  // candidates as 4 and 5. Disease 6 is on attribute 3's list only and stays out. Disease 4 is on
  // all three lists, disease 5 on two, and 2 of 3 rounds to 67.
  EXPECT_EQ(state.EnteredAttributes()[0], "*00002");
  EXPECT_EQ(state.GeneralDiseases, V({4, 5}));
  EXPECT_EQ(state.SupportCounts, V({3, 2}));
  EXPECT_EQ(SupportPercent(state, 1), 100);
  EXPECT_EQ(SupportPercent(state, 2), 67);
}

TEST(Engine, EssentialAttributeThatNoDiseaseHasGivesNothing) {
  MemorySource kb;
  kb.AddRun(1, 1, 5, 50);
  AnalysisState state = Entered({"+00001", "*00040"});
  // Attribute 40 has an empty list and, being essential, decides the candidates, so the five
  // diseases of attribute 1 do not come in.
  GeneralAnalysis(state, kb);
  EXPECT_EQ(state.GeneralCount(), 0);
  const GeneralSummary summary = SummarizeGeneral(state);
  EXPECT_EQ(summary.enteredCount, 2);
  EXPECT_EQ(summary.possibleDiagnoses, 0);
  EXPECT_EQ(summary.highestPercent, 0);
  EXPECT_EQ(summary.lowestPercent, 0);
}

TEST(Engine, DiseaseReachedOnlyByAbsentAttributesIsListedAtZero) {
  MemorySource kb;
  kb.Add(1, 1, 50).Add(2, 2, 50).Add(3, 3, 50);
  AnalysisState state =
      Entered({"+00001", "-00002", "+00003", "+00004", "+00005", "+00006", "+00007", "+00008"});
  GeneralAnalysis(state, kb);
  ASSERT_EQ(state.GeneralCount(), 3);
  // Disease 2 comes in through -00002, which earns no support, so it sorts last with 0 of 8.
  EXPECT_EQ(state.GeneralDiseases.back(), 2);
  EXPECT_EQ(SupportPercent(state, 1), 13);  // 1 of 8
  EXPECT_EQ(SupportPercent(state, 3), 0);
  const GeneralSummary summary = SummarizeGeneral(state);
  EXPECT_EQ(summary.highestPercent, 13);
  EXPECT_EQ(summary.lowestPercent, 0);
  // The threshold is inclusive and is held against the rounded percentage: 12.5 counts as 13, so
  // two diseases pass.
  state.SupportThreshold = 13;
  EXPECT_EQ(ListedGeneralCount(state), 2);
  state.SupportThreshold = 0;
  EXPECT_EQ(ListedGeneralCount(state), 3);
}

TEST(Engine, ADiseaseTheFirstListNamesTwiceIsListedOnce) {
  MemorySource kb;
  kb.Add(1, 1, 50).Add(1, 1, 60).Add(2, 1, 50);
  AnalysisState state = Entered({"+00001"});
  GeneralAnalysis(state, kb);
  // The second reference to disease 1 makes no second entry but still adds credit, which puts it
  // ahead of disease 2.
  EXPECT_EQ(state.GeneralDiseases, V({1, 2}));
  EXPECT_EQ(state.SupportCounts, V({2, 1}));
}

// Once every disease but the excluded ones is collected, the later lists only add credit;
// an excluded disease stays out however often it is listed.
TEST(Engine, ListsAfterEveryDiseaseIsCollectedStillCredit) {
  MemorySource kb;
  kb.AddRun(1, 1, 400, 50).AddRun(2, 401, 400, 50).AddRun(3, 801, 400, 50).AddRun(4, 1, 400, 50);
  AnalysisState state = Entered({"+00001", "+00002", "+00003", "+00004"});
  state.ExcludeDisease(7);
  // Repeating an exclusion must change nothing: 1200 diseases less one leaves 1199. Attribute 4
  // names 1 to 400 again, so 399 diseases have support 2 and the other 800 have 1.
  state.ExcludeDisease(7);
  GeneralAnalysis(state, kb);
  ASSERT_EQ(state.GeneralCount(), 1199);
  EXPECT_EQ(std::count(state.GeneralDiseases.begin(), state.GeneralDiseases.end(), 7), 0);
  EXPECT_EQ(std::count(state.SupportCounts.begin(), state.SupportCounts.end(), 2), 399);
  EXPECT_EQ(std::count(state.SupportCounts.begin(), state.SupportCounts.end(), 1), 800);
  for (int k = 0; k < 399; ++k) EXPECT_LE(state.GeneralDiseases[k], 400) << k;
}

TEST(Engine, EachAttributeCostsOneListRead) {
  MemorySource kb;
  kb.AddRun(1, 1, 5, 50).AddRun(2, 2, 5, 50);
  AnalysisState state = Entered({"*00001", "+00002", "-00003"});
  GeneralAnalysis(state, kb);
  // The absent attribute's list is read too, though it is empty, and finding the processing order
  // may not cost a further read.
  EXPECT_EQ(kb.listReads, 3);
}

TEST(DeleteDiagnoses, ExcludedDiseasesLeaveTheRerunAndClearBringsThemBack) {
  MemorySource kb;
  kb.AddRun(1, 1, 3, 50).Add(2, 2, 50).Add(3, 2, 50).Add(3, 3, 50);
  AnalysisState state = Entered({"+00001", "+00002", "+00003"});
  GeneralAnalysis(state, kb);
  ASSERT_EQ(state.GeneralDiseases, V({3, 2, 1}));

  // Positions count from 1 in the list as last computed. Excluding position 1 does not shift the
  // others, so position 3 still names disease 1 and position 4 lies past the end.
  ASSERT_TRUE(ExcludeResultPosition(state, 1));
  ASSERT_TRUE(ExcludeResultPosition(state, 3));
  EXPECT_FALSE(ExcludeResultPosition(state, 4));
  state.PairFirst = {1};  // any other list is emptied by the rerun
  state.PairSecond = {2};
  state.PairSupport = {10};
  RerunAfterDeletion(state, kb);
  EXPECT_EQ(state.GeneralDiseases, V({2}));
  EXPECT_EQ(state.PairCount(), 0);

  state.ClearExclusions();
  RerunAfterDeletion(state, kb);
  EXPECT_EQ(state.GeneralDiseases, V({3, 2, 1}));

  state.ResultMode = Analysis::kPaired;  // deleting works on General and Weighted results only
  EXPECT_FALSE(ExcludeResultPosition(state, 1));
}

}  // namespace
}  // namespace zel::workstation::engine
