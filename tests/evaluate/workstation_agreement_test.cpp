// The ranks of `zelkb evaluate` against the workstation's own screens: the same attributes
// entered through the keyboard of a headless workstation, the four analyses run from its menu
// and grid, and the positions read from the lists the screens left.
#include <algorithm>

#include "tools/zelkb/evaluate_ranks.h"
#include "workstation/engine/codes.h"
#include "workstation_fixture.h"

namespace zel::zelkb::evaluate {
namespace {

namespace eng = workstation::engine;

constexpr int kSmallPrevalence = -32768 + 31;  // .000496

class WorkstationAgreementTest : public workstation::testing::WorkstationTest {
 protected:
  void WriteBase() {
    SetAttributes(8);
    Disease("Alpha", {{1, 90}, {2, 50}, {5, 60}}, kSmallPrevalence);
    Disease("Beta", {{2, 90}, {3, 50}, {6, 70}}, kSmallPrevalence + 200);
    Disease("Gamma", {{3, 90}, {4, 90}, {7, 40}}, kSmallPrevalence + 5000);
    Disease("Delta", {{5, 80}, {6, 30}, {8, 90}}, kSmallPrevalence);
    Disease("Epsilon", {{1, 30}, {4, 60}, {8, 50}, {2, 20}}, kSmallPrevalence + 900);
    Start();
  }
  void Disease(const std::string& name, const std::vector<workstation::testing::TestFinding>& f,
               int prevalence) {
    AddDisease(name, f);
    model.diseases.back().prevalenceCode = prevalence;
  }

  // The four lists as the screens leave them for the attributes typed ("12", "-12", "*12").
  struct ScreenLists {
    std::vector<int16_t> general, bayesian, pairFirst, pairSecond, weighted;
  };
  ScreenLists RunScreens(const std::vector<std::string>& typed) {
    StartWritten();
    Keys({"A", "N", "<Enter>"});
    for (const std::string& t : typed) Keys({t, "<Enter>"});
    Keys({"<Esc>", "<Esc>"});
    // General (key C, the lowest threshold by Enter), then grid cell 4: the Bayesian
    // analysis of the General list with the default count (Enter).
    Keys({"C", "<Enter>", "<Right>", "<Right>", "<Right>", "<Right>", "<Enter>", "<Enter>"});
    Run();
    EXPECT_EQ(Entered().size(), typed.size());
    ScreenLists lists;
    lists.general = ws->analysis.GeneralDiseases;
    lists.bayesian = ws->analysis.BayesDiseases;
    EXPECT_EQ(ws->analysis.ResultMode, eng::Analysis::kBayesian);
    Keys({"D"});
    Run();
    lists.pairFirst = ws->analysis.PairFirst;
    lists.pairSecond = ws->analysis.PairSecond;
    Keys({"E"});
    Run();
    lists.weighted = ws->analysis.WeightedDiseases;
    return lists;
  }

  static int Position(const std::vector<int16_t>& list, int d, bool passOverOthers = false) {
    int rank = 0;
    for (int16_t listed : list) {
      if (passOverOthers && listed == eng::kOtherDiseases) continue;
      ++rank;
      if (listed == d) return rank;
    }
    return 0;
  }
  static int PairPosition(const ScreenLists& lists, int d) {
    for (size_t k = 0; k < lists.pairFirst.size(); ++k)
      if (lists.pairFirst[k] == d || lists.pairSecond[k] == d) return static_cast<int>(k) + 1;
    return 0;
  }
};

TEST_F(WorkstationAgreementTest, RanksEqualThoseOfTheWorkstationScreens) {
  WriteBase();
  const std::vector<std::vector<std::string>> cases = {
      {"1", "2"},
      {"2", "3", "-1"},
      {"*3", "4", "2"},
      {"5", "-2", "8", "6"},
      {"1", "3", "6", "8", "-7"},
      {"1"},
  };
  platform::Drives drives(directory);
  const knowledge_base::KnowledgeBase kb(drives, "C:", "C:", "zel");
  CaseEvaluator evaluator(kb);
  for (const auto& typed : cases) {
    SCOPED_TRACE(::testing::PrintToString(typed));
    const ScreenLists lists = RunScreens(typed);
    ASSERT_FALSE(lists.general.empty());
    ASSERT_FALSE(lists.weighted.empty());
    ASSERT_GT(lists.bayesian.size(), 1u);

    Case c;
    for (const std::string& t : typed) {
      const char marker = t[0] == '-' || t[0] == '*' ? t[0] : '+';
      c.attributes.push_back(marker + std::string(5 - (t.size() - (marker != '+')), '0') +
                             t.substr(marker != '+'));
    }
    for (int d = 1; d <= 5; ++d) {
      SCOPED_TRACE(d);
      c.diagnosis = d;
      const CaseRanks ranks = evaluator.Evaluate(c);
      EXPECT_EQ(ranks.general, Position(lists.general, d));
      EXPECT_EQ(ranks.bayesian, Position(lists.bayesian, d, true));
      EXPECT_EQ(ranks.paired, PairPosition(lists, d));
      EXPECT_EQ(ranks.weighted, Position(lists.weighted, d));
      EXPECT_EQ(ranks.generalAbove.size(),
                ranks.general ? ranks.general - 1 : lists.general.size());
    }
  }
}

TEST_F(WorkstationAgreementTest, BayesianRankPassesOverTheEntryForAllOtherDiseases) {
  WriteBase();
  // Only Alpha (90 %, prior .0005) and Epsilon (30 %, prior .015) list attribute 1; with
  // their small priors the entry for all other diseases ends on top.
  const ScreenLists lists = RunScreens({"1"});
  ASSERT_EQ(lists.bayesian, (std::vector<int16_t>{eng::kOtherDiseases, 5, 1}));
  platform::Drives drives(directory);
  const knowledge_base::KnowledgeBase kb(drives, "C:", "C:", "zel");
  CaseEvaluator evaluator(kb);
  Case c{"one", 2, {"+00001"}, 5};
  EXPECT_EQ(evaluator.Evaluate(c).bayesian, 1);
  c.diagnosis = 1;
  EXPECT_EQ(evaluator.Evaluate(c).bayesian, 2);
  c.diagnosis = 2;  // not among the candidates
  EXPECT_EQ(evaluator.Evaluate(c).bayesian, 0);
}

}  // namespace
}  // namespace zel::zelkb::evaluate
