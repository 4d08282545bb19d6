// The research screens run headless: what they show, the comment scroll keys, the reverse
// colours of essential attributes, and the DRG columns of a result list.
#include "workstation/research/research_screens.h"

#include <gtest/gtest.h>

#include "foundation/screen.h"
#include "tests/research/research_fixture.h"
#include "workstation/research/research_seam.h"

namespace zel::workstation::research {
namespace {

using testing::ResearchFixture;

class ResearchScreens : public ::testing::Test {
 protected:
  ResearchScreens() : ws(f.MakeWorkstation()) {}
  platform::HeadlessMachine& m() { return f.machine(); }
  bool Reverse(int row, int column) {
    return m().Attribute(row, column) == foundation::ColorAttribute(0, 7);
  }
  ResearchFixture f;
  std::unique_ptr<Workstation> ws;
  ResearchSession session;
};

TEST_F(ResearchScreens, ReferenceShowsCostOrderWithEssentialInReverse) {
  ws->CurrentDisease = 1;
  m().keyboard.Key("Esc");
  EXPECT_EQ(RunResearchKey(*ws, 'M'), Next::kMainMenu);
  EXPECT_NE(m().Row(4).find("Concerning: Anemia"), std::string::npos);
  EXPECT_EQ(m().Region(6, 2, 12), " 1  Fatigue");
  EXPECT_EQ(m().Region(7, 6, 35), "Sensitivity: 50%  Cost:   5.50");
  EXPECT_EQ(m().Region(8, 2, 11), " 2  Pallor");
  EXPECT_TRUE(Reverse(8, 6));   // essential
  EXPECT_FALSE(Reverse(6, 6));  // bright, not reverse
  EXPECT_EQ(m().Region(10, 2, 10), " 3  Fever");
}

TEST_F(ResearchScreens, CommentsScrollNoFurtherThanLineSeven) {
  ws->CurrentDisease = 1;
  m().keyboard.Keys({"Ctrl-End", "Esc"});
  ShowComments(*ws, session);
  EXPECT_EQ(m().Region(6, 3, 17), "Comment line 7 ");
  EXPECT_EQ(m().Region(17, 42, 57), "Comment line 30 ");
  m().keyboard.Keys({"Ctrl-Home", "Ctrl-Right", "Ctrl-Right", "Ctrl-Left", "Esc"});
  ShowComments(*ws, session);
  EXPECT_EQ(m().Region(6, 3, 17), "Comment line 2 ");
}

TEST_F(ResearchScreens, UnsupportingListsAMissingPresentAttributeByNameOnly) {
  ws->analysis.AddEnteredAttribute("+00002Cough");
  ws->analysis.AddEnteredAttribute("-00003Pallor");
  ws->CurrentDisease = 1;
  m().keyboard.Key("Esc");
  ShowAttributeScreen(*ws, session, ScreenId::kUnsupporting);
  EXPECT_EQ(m().Region(6, 1, 40), "Cough" + std::string(35, ' '));
  EXPECT_EQ(m().Region(7, 1, 37), "No Pallor" + std::string(24, ' ') + " 70%");
  EXPECT_TRUE(Reverse(7, 1));
}

TEST_F(ResearchScreens, DrgColumnsForAgeGroupAndNoneForAllOtherDiseases) {
  auto& a = ws->analysis;
  a.AddEnteredAttribute("+00001Fever");
  a.BayesDiseases = {3, 1, 1201};
  a.BayesProbabilities = {0.5f, 0.3f, 0.2f};
  a.BayesCount = 2;
  a.OtherEntry = true;
  a.ResultMode = engine::kBayesian;
  m().keyboard.Text("B");
  m().keyboard.Key("Esc");
  ShowCodeList(*ws, session, ScreenId::kDrg);
  EXPECT_EQ(m().Region(6, 43, 45), "999");
  EXPECT_EQ(m().Region(6, 54, 73), std::string(20, ' '));  // no such DRG: blank, not 0
  EXPECT_EQ(m().Region(7, 43, 73),
            "090" + std::string(8, ' ') + " 4.1" + std::string(9, ' ') + "$   320");
  EXPECT_NE(m().Row(8).find("All other diseases"), std::string::npos);
  EXPECT_EQ(m().Region(8, 43, 73), std::string(31, ' '));
}

TEST_F(ResearchScreens, ChoosingTheAllOtherDiseasesEntryBeeps) {
  ws->CurrentDisease = 1201;
  const int beeps = m().sound.beeps;
  EXPECT_EQ(RunResearchCell(*ws, 5), Next::kMainMenu);  // backs up to an empty history
  EXPECT_EQ(m().sound.beeps, beeps + 1);
}

}  // namespace
}  // namespace zel::workstation::research
