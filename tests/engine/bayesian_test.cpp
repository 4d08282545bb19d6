// The Bayesian computation: priors, the entry for all other diseases, the factors of each
// attribute and the normalisation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/system_error.h"
#include "tests/engine/memory_source.h"
#include "workstation/engine/bayesian_analysis.h"
#include "workstation/engine/result_lists.h"

namespace zel::workstation::engine {
namespace {

using testing::MemorySource;

// Gives every computation the same limit of 0.9 for the other diseases, so whether the extra entry
// appears depends on the stored priors alone. A refused text is reported here rather than
// surfacing later as a wrong probability.
AnalysisState Entered(const std::vector<std::string>& texts) {
  AnalysisState state;
  for (const auto& text : texts) EXPECT_EQ(state.AddEnteredAttribute(text), AddOutcome::kAdded);
  state.OtherDiseaseLimit = 0.9f;
  return state;
}

// Searches the list by disease, since the results are ordered by probability and not by the order
// of the candidates. GoogleTest's fatal assertions need a void function, so a missing disease is
// recorded with ADD_FAILURE and returns -1, which no probability can equal.
float ProbabilityOf(const AnalysisState& state, int disease) {
  for (size_t k = 0; k < state.BayesDiseases.size(); ++k) {
    if (state.BayesDiseases[k] == disease) return state.BayesProbabilities[k];
  }
  ADD_FAILURE() << "disease " << disease << " is not in the Bayesian list";
  return -1.0f;
}

TEST(Bayes, WorkedExampleWithTheEntryForAllOtherDiseases) {
  MemorySource kb;
  // Attribute 1 is listed for eight diseases: disease 1 at 50 % and diseases 2 to 8 at 30 %. That
  // length of 8 enters the factor of the extra entry, though only disease 1 is a candidate.
  kb.Add(1, 1, 50).AddRun(1, 2, 7, 30);
  AnalysisState state = Entered({"+00001"});
  StorePrior(state, 1, 0.2f);
  EXPECT_NEAR(PriorProbability(state, 1), 0.2f, 1e-6f);
  ComputeBayes(state, kb, {1});
  ASSERT_EQ(state.ListedBayesCount(), 2);
  EXPECT_EQ(state.BayesCount, 1);
  EXPECT_TRUE(state.OtherEntry);
  // P(1) = 0.2 x 0.5 = 0.1, P(other) = 0.8 x (1 - 1 / 8^0.33) = 0.3972, then normalised.
  EXPECT_EQ(state.BayesDiseases[0], kOtherDiseases);
  EXPECT_NEAR(state.BayesProbabilities[0], 0.3972f / 0.4972f, 1e-4f);
  EXPECT_NEAR(state.BayesProbabilities[1], 0.1f / 0.4972f, 1e-4f);
  // The shares of 0.7989 and 0.2011 are rounded to the nearest percent, giving 80 and 20.
  EXPECT_EQ(ProbabilityPercent(state.BayesProbabilities[0]), 80);
  EXPECT_EQ(ProbabilityPercent(state.BayesProbabilities[1]), 20);
  // The extra entry's prior is kept like a prevalence.
  EXPECT_NEAR(PriorProbability(state, kOtherDiseases), 0.8f, 1e-4f);
  EXPECT_EQ(state.ResultMode, Analysis::kBayesian);
}

TEST(Bayes, PriorsOfOneOrMoreAreDividedByTheirSumWithoutAnExtraEntry) {
  MemorySource kb;
  AnalysisState state = Entered({"+00001"});  // listed for no disease: both x 0.05
  StorePrior(state, 1, 0.75f);
  StorePrior(state, 2, 0.5f);
  // The priors add up to 1.25, so they become 0.75 / 1.25 = 0.6 and 0.5 / 1.25 = 0.4, and the
  // common factor 0.05 cancels out. The candidates are passed as 2, 1 to show that the result is
  // ordered by probability.
  ComputeBayes(state, kb, {2, 1});
  EXPECT_FALSE(state.OtherEntry);
  ASSERT_EQ(state.ListedBayesCount(), 2);
  EXPECT_EQ(state.BayesDiseases[0], 1);
  EXPECT_NEAR(state.BayesProbabilities[0], 0.6f, 1e-5f);
  EXPECT_NEAR(state.BayesProbabilities[1], 0.4f, 1e-5f);
}

TEST(Bayes, EssentialAttributeACandidateLacksSetsItToZeroForGood) {
  MemorySource kb;
  kb.Add(1, 1, 50).Add(2, 2, 100);
  // The essential attribute comes first on purpose: disease 2 lacks it and drops to zero, and its
  // 100 % for attribute 2 afterwards must not raise it again. Disease 1 lacks attribute 2, which
  // is merely present, and so only shrinks.
  AnalysisState state = Entered({"*00001", "+00002"});
  ComputeBayes(state, kb, {1, 2});
  EXPECT_EQ(ProbabilityOf(state, 2), 0.0f);
  EXPECT_GT(ProbabilityOf(state, 1), 0.0f);
}

TEST(Bayes, WhenEveryProbabilityIsZeroTheNormalisationDividesByOne) {
  MemorySource kb;
  AnalysisState state = Entered({"*00001"});
  // A prior of 1 leaves no share for an extra entry, so the single zero is the whole sum. Dividing
  // 0 by 0 would give NaN, which compares unequal to 0 and would fail the check below.
  StorePrior(state, 1, 1.0f);
  ComputeBayes(state, kb, {1});
  ASSERT_EQ(state.ListedBayesCount(), 1);
  EXPECT_EQ(state.BayesProbabilities[0], 0.0f);
}

TEST(Bayes, ListingAPresentAttributeAtTenPercentBeatsLackingIt) {
  MemorySource kb;
  kb.Add(2, 1, 10);
  AnalysisState state = Entered({"+00001"});
  StorePrior(state, 1, 0.0005f);
  StorePrior(state, 2, 0.0005f);
  ComputeBayes(state, kb, {1, 2});
  ASSERT_EQ(state.ListedBayesCount(), 3);
  EXPECT_EQ(state.BayesDiseases[1], 2);
  EXPECT_EQ(state.BayesDiseases[2], 1);
  // Equal priors cancel, which leaves the two factors: 0.10 for listing the attribute against 0.05
  // for lacking it, a ratio of 2.
  EXPECT_NEAR(ProbabilityOf(state, 2) / ProbabilityOf(state, 1), 2.0f, 1e-4f);
}

TEST(Bayes, AbsentAttributeACandidateLacksKeepsMostOfItsShare) {
  MemorySource kb;
  kb.Add(2, 1, 100);
  AnalysisState state = Entered({"-00001"});
  StorePrior(state, 1, 0.5f);
  StorePrior(state, 2, 0.5f);
  // Both priors are 0.5, so nothing is left for an extra entry. Disease 1 holds 0.5 x 0.95 and
  // disease 2 holds nothing, so normalising lifts disease 1 to 1.
  ComputeBayes(state, kb, {1, 2});
  EXPECT_NEAR(ProbabilityOf(state, 1), 1.0f, 1e-6f);  // x 0.95 against x 0 for disease 2
}

TEST(Bayes, AnAttributeNoCandidateHasLowersEveryCandidateAgainstTheExtraEntry) {
  // With 0 the attribute is listed for no disease; with 8 it is listed for diseases 3 to 10, none
  // of them a candidate.
  for (int listed : {0, 8}) {
    MemorySource kb;
    kb.AddRun(1, 3, listed, 50);
    AnalysisState state = Entered({"+00001"});
    StorePrior(state, 1, 0.1f);
    StorePrior(state, 2, 0.1f);
    ComputeBayes(state, kb, {1, 2});
    ASSERT_TRUE(state.OtherEntry);
    for (int d : {1, 2}) {
      EXPECT_LT(ProbabilityOf(state, d), 0.1f) << listed;
      // The ratio starts at 0.1 / 0.8 = 0.125. In the run with eight listed diseases it falls to
      // about 0.005 / 0.397, since a candidate takes 0.05 and the extra entry about 0.497.
      EXPECT_LT(ProbabilityOf(state, d) / ProbabilityOf(state, kOtherDiseases), 0.1f / 0.8f)
          << listed;
    }
  }
}

TEST(Bayes, ADiseaseCannotBeChosenTwiceAndTheExtraEntryIsNoDisease) {
  EXPECT_TRUE(CanChooseForBayes({3}, 4));
  EXPECT_FALSE(CanChooseForBayes({3, 5}, 5));
  EXPECT_FALSE(CanChooseForBayes({3}, kOtherDiseases));
  EXPECT_FALSE(CanChooseForBayes({}, 0));

  MemorySource kb;
  kb.Add(3, 1, 50).Add(4, 1, 50);
  AnalysisState state = Entered({"+00001"});
  StorePrior(state, 3, 0.0005f);
  StorePrior(state, 4, 0.0005f);
  // ComputeBayes filters its candidates itself: the second 3 and the extra entry are dropped,
  // leaving two diseases plus the extra entry it adds on its own.
  ComputeBayes(state, kb, {3, 3, kOtherDiseases, 4});
  EXPECT_EQ(state.BayesCount, 2);
  ASSERT_EQ(state.ListedBayesCount(), 3);
  ASSERT_EQ(state.BayesDiseases[0], kOtherDiseases);  // priors of 0.001 leave it the rest

  // From a Bayesian list the first N diseases pass over the extra entry.
  EXPECT_EQ(CurrentListCount(state), 2);
  EXPECT_EQ(FirstDiseasesOfList(state, 2).size(), 2u);
  for (int d : FirstDiseasesOfList(state, 5)) EXPECT_NE(d, kOtherDiseases);
  // Positions are 1-based and do count the extra entry, unlike the list count and the first N
  // diseases above.
  EXPECT_EQ(DiseaseAtResultPosition(state, 1), kOtherDiseases);
}

// A drive that stops answering at the given list read (1-based).
class FailingSource : public MemorySource {
 public:
  explicit FailingSource(int failingRead) : failingRead_(failingRead) {}
  void ReadDiseaseList(int attribute, DiseaseList& list) override {
    // The counter runs on across computations, and the comparison is for equality, so exactly one
    // read fails and the reads after it work again. The throw comes before the list is filled.
    if (++reads_ == failingRead_) {
      throw platform::SystemError(platform::kDiskNotReady, "drive not ready");
    }
    MemorySource::ReadDiseaseList(attribute, list);
  }

 private:
  int failingRead_;
  int reads_ = 0;
};

TEST(Bayes, AReadGivenUpHalfWayLeavesTheEarlierListWhole) {
  FailingSource kb(3);  // the second computation fails at its second attribute
  kb.Add(1, 1, 50).Add(2, 1, 30).Add(3, 2, 70);
  AnalysisState state = Entered({"+00001", "+00002"});
  StorePrior(state, 1, 0.2f);
  ComputeBayes(state, kb, {1});
  const AnalysisState before = state;
  ASSERT_EQ(before.ListedBayesCount(), 2);

  // Sets a mode ComputeBayes would not choose, so a mode written before the last read had
  // succeeded would show after the failure.
  state.ResultMode = Analysis::kGeneral;
  EXPECT_THROW(ComputeBayes(state, kb, {2, 3}), platform::SystemError);
  EXPECT_EQ(state.BayesDiseases, before.BayesDiseases);
  EXPECT_EQ(state.BayesProbabilities, before.BayesProbabilities);
  EXPECT_EQ(state.BayesCount, 1);
  EXPECT_TRUE(state.OtherEntry);
  // The prior of the extra entry is part of the result as well. Candidates 2 and 3 would change
  // it, so it may be stored only once every list has been read.
  EXPECT_EQ(state.PrevalenceTable[kOtherDiseases], before.PrevalenceTable[kOtherDiseases]);
  EXPECT_EQ(state.ResultMode, Analysis::kGeneral);

  ComputeBayes(state, kb, {2, 3});  // the handler's repeat
  EXPECT_EQ(state.BayesCount, 2);
  EXPECT_EQ(state.BayesProbabilities.size(), state.BayesDiseases.size());
  EXPECT_EQ(state.ResultMode, Analysis::kBayesian);
}

TEST(Bayes, TypedPriorsAreStoredAsPrevalenceCodes) {
  AnalysisState state;
  struct Case {
    float typed;
    int code;
  };
  // A code is the number of steps of 0.000016 less 32768: 0.2 is 12500 steps, hence -20268.
  // Anything under one step is raised to one, so a typed 0 is stored as 0.000016, and anything
  // above 1 is held at 62500 steps.
  for (const Case& c : {Case{0.2f, -20268}, Case{0.0f, -32767}, Case{0.00001f, -32767},
                        Case{1.0f, 62500 - 32768}, Case{7.0f, 62500 - 32768}}) {
    StorePrior(state, 9, c.typed);
    EXPECT_EQ(state.PrevalenceTable[9], c.code) << c.typed;
  }
  state.PrevalenceTable[9] = -32768 + 31;  // (code + 32768) x 0.000016
  EXPECT_NEAR(PriorProbability(state, 9), 31 * 0.000016f, 1e-9f);
}

}  // namespace
}  // namespace zel::workstation::engine
