// The entered attributes change only through the state's operations, and every change
// empties the four result lists; the exclusions of the delete function.
#include "workstation/engine/analysis_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "workstation/engine/entered_attributes.h"

namespace zel::workstation::engine {
namespace {

// Writes the result fields directly, past the state's operations, so that each list holds
// something before a change is tried. BayesCount is 1 although BayesDiseases has two entries,
// because the count leaves out the entry for all other diseases.
void FillEveryResultList(AnalysisState& state) {
  state.GeneralDiseases = {4};
  state.SupportCounts = {1};
  state.PairFirst = {4};
  state.PairSecond = {5};
  state.PairSupport = {50};
  state.WeightedDiseases = {4};
  state.WeightedScores = {120};
  state.BayesDiseases = {4, kOtherDiseases};
  state.BayesProbabilities = {0.5f, 0.5f};
  state.BayesCount = 1;
  state.OtherEntry = true;
}

TEST(AnalysisState, EveryChangeOfTheAttributesEmptiesAllFourResultLists) {
  // Each change has to succeed on a state holding the single attribute 2. Positions for deletion
  // are 1-based, so 1 is that attribute, and the limit of 10 lets the handed-over number 3
  // through.
  const std::vector<std::pair<const char*, std::function<void(AnalysisState&)>>> changes{
      {"add", [](AnalysisState& s) { s.AddEnteredAttribute("+00009Cough"); }},
      {"delete", [](AnalysisState& s) { s.DeleteEnteredAttribute(1); }},
      {"clear all", [](AnalysisState& s) { s.ClearEnteredAttributes(); }},
      {"hand-over", [](AnalysisState& s) { s.TakeOverEnteredAttributes({"-00003"}, 10); }},
  };
  for (const auto& [name, change] : changes) {
    AnalysisState state;
    ASSERT_EQ(state.AddEnteredAttribute("+00002Fever"), AddOutcome::kAdded);
    FillEveryResultList(state);
    // Without this check a fill that set nothing would let the expectations after the change pass
    // for no reason.
    ASSERT_TRUE(state.HasAnyResults());
    change(state);
    EXPECT_FALSE(state.HasAnyResults()) << name;
    // Looks at one list of each analysis and at the flag directly, so the test doesn't rest on
    // HasAnyResults alone.
    EXPECT_TRUE(state.BayesDiseases.empty() && state.PairSupport.empty() &&
                state.SupportCounts.empty() && state.WeightedScores.empty() && !state.OtherEntry)
        << name;
  }
}

TEST(AnalysisState, RefusedChangesKeepTheResults) {
  AnalysisState state;
  state.AddEnteredAttribute("+00012Fever");
  FillEveryResultList(state);
  // Duplicates are judged by attribute number, not by marker: -00012 clashes with the +00012
  // already held.
  EXPECT_EQ(state.AddEnteredAttribute("-00012Fever"), AddOutcome::kDuplicate);
  EXPECT_EQ(state.AddEnteredAttribute("x00013"), AddOutcome::kMalformed);
  // With one attribute held, position 2 lies past the end and 0 before the start; both are refused
  // and nothing is emptied.
  EXPECT_FALSE(state.DeleteEnteredAttribute(2));
  EXPECT_FALSE(state.DeleteEnteredAttribute(0));
  EXPECT_TRUE(state.HasAnyResults());
  EXPECT_EQ(state.EnteredCount(), 1);
}

TEST(AnalysisState, HoldsAtMostOneHundredAttributes) {
  AnalysisState state;
  for (int a = 1; a <= 100; ++a) {
    ASSERT_EQ(state.AddEnteredAttribute(FormatEnteredAttribute('+', a, "x")), AddOutcome::kAdded);
  }
  // Number 101 is well formed and new, so the full list is the only ground for refusing it.
  EXPECT_EQ(state.AddEnteredAttribute(FormatEnteredAttribute('+', 101, "x")), AddOutcome::kFull);
  EXPECT_EQ(state.EnteredCount(), 100);
}

TEST(AnalysisState, HandOverTakesWellFormedLinesOnly) {
  AnalysisState state;
  state.AddEnteredAttribute("+00001Old");
  // Against the limit of 50, the third line repeats number 12, the fourth has an unknown marker,
  // the fifth has four digits, the sixth is attribute 0 and the seventh is 51. The other three
  // replace the old list and keep their order.
  const int taken =
      state.TakeOverEnteredAttributes({"+00012Fever", "*00030Rash", "-00012Again", "#00004Bad",
                                       "+0004", "+00000Zero", "+00051Beyond", "-00007Pain"},
                                      50);
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(state.EnteredAttributes(),
            (std::vector<std::string>{"+00012Fever", "*00030Rash", "-00007Pain"}));

  std::vector<std::string> many;
  // An empty name is still well formed. All 120 numbers are within the limit of 1200, so only the
  // capacity of 100 cuts the hand-over short.
  for (int a = 1; a <= 120; ++a) many.push_back(FormatEnteredAttribute('-', a, ""));
  EXPECT_EQ(state.TakeOverEnteredAttributes(many, 1200), 100);

  EXPECT_EQ(state.TakeOverEnteredAttributes({}, 1200), 0);  // no hand-over keeps the list
  EXPECT_EQ(state.EnteredCount(), 100);
}

TEST(AnalysisState, ExclusionsAppendReplaceThe200thAndClear) {
  AnalysisState state;
  for (int d = 1; d <= 200; ++d) state.ExcludeDisease(d);
  state.ExcludeDisease(7);  // held already
  ASSERT_EQ(state.ExcludedDiseases.size(), 200u);
  EXPECT_EQ(state.ExcludedDiseases.back(), 200);
  // On a full list a new disease overwrites the last place: 500 takes the place of 200, which is
  // then no longer excluded, while 199 stays.
  state.ExcludeDisease(500);
  EXPECT_EQ(state.ExcludedDiseases.size(), 200u);
  EXPECT_EQ(state.ExcludedDiseases.back(), 500);
  EXPECT_FALSE(state.IsExcluded(200));
  EXPECT_TRUE(state.IsExcluded(199));
  state.ClearExclusions();
  EXPECT_FALSE(state.IsExcluded(1));
}

TEST(EnteredAttributes, TextFormAndSignedNumbers) {
  EXPECT_EQ(FormatEnteredAttribute('*', 12, "Fever"), "*00012Fever");
  // Only '-' gives a negative number. '+' and '*' both come out positive, so the signed form no
  // longer tells an essential attribute from a present one.
  EXPECT_EQ(SignedAttributeNumbers({"+00012a", "-00007b", "*00030c"}),
            (std::vector<int>{12, -7, 30}));
  const auto parsed = ParseEnteredAttribute("-01200Pain");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->marker, '-');
  EXPECT_EQ(parsed->attribute, 1200);
  // The number must have five digits; two are not padded out.
  EXPECT_FALSE(ParseEnteredAttribute("+12"));
}

}  // namespace
}  // namespace zel::workstation::engine
