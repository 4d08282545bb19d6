// The research computations over a small knowledge base on disk.
#include "workstation/research/research_lists.h"

#include <gtest/gtest.h>

#include "tests/research/research_fixture.h"

namespace zel::workstation::research {
namespace {

using testing::Code;
using testing::ResearchFixture;

// Anemia's list is stored as Pallor, Fatigue, Fever, so the order expected here comes from sorting
// by cost.
TEST(Reference, ListsAttributesInAscendingCost) {
  ResearchFixture f;
  const std::vector<CostedAttribute> list = AttributesByCost(f.context(), 1);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_FLOAT_EQ(list[0].cost, 5.5f);
  EXPECT_FLOAT_EQ(list[1].cost, 40.0f);
  EXPECT_FLOAT_EQ(list[2].cost, 120.0f);
  EXPECT_EQ(list[1].code, Code(3, 7, true));  // the code travels with its cost
}

// The name field is 30 wide and the percentage 4, right-aligned: " 70%" against "100%". The
// essential mark does not show in the text; the screens show it by colour.
TEST(AttributeLines, NamePaddedToThirtyThenSensitivity) {
  EXPECT_EQ(AttributeLine("Fever", Code(1, 7)), "Fever" + std::string(25, ' ') + " 70%");
  EXPECT_EQ(AttributeLine("Fever", Code(1, 10, true)), "Fever" + std::string(25, ' ') + "100%");
}

// The last argument 0 means there is no second disease. Fatigue was entered as absent though
// Anemia has it, so it counts against the disease too and is listed as a negative code: -(1201 x 4
// + 4) = -4808.
TEST(Comparisons, UnsupportingNamesAPresentAttributeTheDiseaseLacks) {
  ResearchFixture f;
  f.analysis.AddEnteredAttribute("+00002Cough");
  f.analysis.AddEnteredAttribute("-00004Fatigue");
  const engine::Comparison one = CompareForResearch(f.context(), 1, 0);
  // Cough is present and Anemia lacks it: a plain attribute number, shown by name only.
  EXPECT_EQ(one.UnsupportingList, (std::vector<int>{2, -Code(4, 5)}));
  // What the disease has and the user did not enter, in the stored order.
  EXPECT_EQ(one.OtherList, (std::vector<int>{Code(3, 7, true), Code(1, 3)}));
}

TEST(Comparisons, SupportingOfAPairCountsAttributesOfEitherDisease) {
  ResearchFixture f;
  f.analysis.AddEnteredAttribute("+00002Cough");   // Bronchitis only
  f.analysis.AddEnteredAttribute("+00003Pallor");  // Anemia only
  f.analysis.AddEnteredAttribute("+00005Rash");    // Bronchitis only
  const engine::Comparison pair = CompareForResearch(f.context(), 1, 2);
  // Each attribute carries the code of the disease that has it, so Pallor brings Anemia's 70% and
  // essential mark into a list that is otherwise from Bronchitis.
  EXPECT_EQ(pair.SupportingList, (std::vector<int>{Code(2, 9), Code(3, 7, true), Code(5, 2)}));
  // Cough and Rash would count against Anemia alone, but one disease of the pair having them is
  // enough.
  EXPECT_TRUE(pair.UnsupportingList.empty());
  const engine::Comparison single = CompareForResearch(f.context(), 1, 0);
  EXPECT_EQ(single.SupportingList, (std::vector<int>{Code(3, 7, true)}));
}

TEST(Differential, PairsInOrderAndUniqueAttributes) {
  EXPECT_EQ(DiagnosisPairs(3), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}}));
  EXPECT_TRUE(DiagnosisPairs(1).empty());
  ResearchFixture f;
  // Attributes are matched by number and not by code: Fever is 60% in one disease and 80% in the
  // other and still counts as shared.
  const UniqueAttributes unique = UniqueToEach(f.context(), 2, 3);
  EXPECT_EQ(unique.left, (std::vector<int>{Code(2, 9)}));
  EXPECT_TRUE(unique.right.empty());  // Cholera's Fever and Rash are Bronchitis' too
}

// The text holds three digits for each age group: A takes the first three, B the next, C the last.
// A text of just three digits serves the other groups too.
TEST(Drg, AgeGroupsAndTheFiguresShownForACode) {
  ResearchFixture f;
  EXPECT_EQ(DrgDigits("089090091", AgeGroup::kB), "090");
  EXPECT_EQ(DrgDigits("089090091", AgeGroup::kC), "091");
  EXPECT_EQ(DrgDigits("089", AgeGroup::kC), "089");
  const DrgFigures b = LookUpDrg(f.context(), "089090091", AgeGroup::kB);
  EXPECT_EQ(b.code, "090");
  EXPECT_EQ(b.lengthOfStay, " 4.1");
  // 0.8 x 400.00 = 320, set right-aligned in six places after the dollar sign.
  EXPECT_EQ(b.reimbursement, "$   320");
  // 1.2345 x 400.00 = 493.8, rounded to 494.
  EXPECT_EQ(LookUpDrg(f.context(), "089", AgeGroup::kA).reimbursement, "$   494");
}

// The code is still shown as found, and only the figures stay blank. "0890" for group B leaves the
// single character after the first three, and "47O" ends in a letter.
TEST(Drg, CodesThatAreNoDrgLeaveTheFiguresBlank) {
  ResearchFixture f;
  const struct {
    const char* text;
    AgeGroup group;
    const char* code;
  } cases[] = {
      {"", AgeGroup::kA, ""},       {"$", AgeGroup::kA, "$"},
      {"000", AgeGroup::kA, "000"}, {"999", AgeGroup::kB, "999"},
      {"0890", AgeGroup::kB, "0"},  {"091", AgeGroup::kA, "091"},  // 91 has no records
      {"47O", AgeGroup::kA, "47O"},
  };
  for (const auto& c : cases) {
    const DrgFigures figures = LookUpDrg(f.context(), c.text, c.group);
    EXPECT_EQ(figures.code, c.code) << c.text;
    EXPECT_EQ(figures.lengthOfStay, "") << c.text;
    EXPECT_EQ(figures.reimbursement, "") << c.text;
  }
}

// The limit is the disease count of 3, so 1201 is refused although it has a name on disk.
TEST(Diseases, TheEntryForAllOtherDiseasesIsNoResearchDisease) {
  ResearchFixture f;
  EXPECT_TRUE(IsResearchDisease(f.context(), 3));
  EXPECT_FALSE(IsResearchDisease(f.context(), 4));
  EXPECT_FALSE(IsResearchDisease(f.context(), 1201));
  EXPECT_EQ(DrgTextOf(f.context(), 1201), "");
  EXPECT_EQ(IcdCodeOf(f.context(), 1201), "");
}

TEST(Comments, WindowOfThirtyLinesStopsAtLineSeven) {
  // The window shows 24 lines, so the last top line for 30 is 30 - 24 + 1 = 7.
  EXPECT_EQ(LimitCommentTop(30, 30), 7);
  EXPECT_EQ(LimitCommentTop(7 + 24, 30), 7);
  EXPECT_EQ(LimitCommentTop(-23, 30), 1);
  EXPECT_EQ(LimitCommentTop(5, 10), 1);  // fewer than 24 lines: always from the first
  ResearchFixture f;
  const auto lines = ReadChainBounded(f.context(), knowledge_base::Chain::kComment,
                                      ChainStart(f.context(), 1, knowledge_base::Chain::kComment),
                                      kCommentLineLimit);
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[29], "Comment line 30");
}

TEST(Chains, DamagedChainsEndInsteadOfLooping) {
  ResearchFixture f;
  // Starts at record 1, where WriteRawComments puts the first record, and not from the start
  // stored for the disease.
  const auto read = [&](int limit) {
    return ReadChainBounded(f.context(), knowledge_base::Chain::kComment, 1, limit);
  };
  f.WriteRawComments(1, {2, 3, 1});  // 1 -> 2 -> 3 -> 1 ...
  // The chain ends on meeting a record it has already read, long before the limit of 500.
  EXPECT_EQ(read(500), (std::vector<std::string>{"line 1", "line 2", "line 3"}));
  // The fixture stored 32 comment lines, so there is no record 99; the three lines read up to
  // there are kept.
  f.WriteRawComments(1, {2, 3, 99});  // past the file's end
  EXPECT_EQ(read(500).size(), 3u);
  EXPECT_EQ(read(2).size(), 2u);
  std::vector<long> long_chain;
  // 600 good links, so here it is the limit that ends the reading, at 500 lines.
  for (long i = 1; i <= 600; ++i) long_chain.push_back(i + 1);
  f.WriteRawComments(1, long_chain);
  EXPECT_EQ(read(kCommentLineLimit).size(), 500u);
}

}  // namespace
}  // namespace zel::workstation::research
