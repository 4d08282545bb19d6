// The research screens run headless: what they show, the comment scroll keys, the reverse
// colours of essential attributes, and the DRG columns of a result list.
#include "workstation/research/research_screens.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/screen.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/text_chains.h"
#include "tests/common/commit_in_progress.h"
#include "tests/research/research_fixture.h"
#include "tests/workstation/follow_screens.h"
#include "workstation/research/research_routes.h"

namespace zel::workstation::research {
namespace {

namespace kb = knowledge_base;
using testing::ResearchFixture;
using workstation::testing::FollowScreens;

// The fixture is declared before the workstation because the workstation is made from it and runs
// on its machine, and so it is also destroyed after it. Keys are scripted before a screen is run:
// a screen that asks for more keys than the script holds throws ScriptExhausted.
class ResearchScreens : public ::testing::Test {
 protected:
  ResearchScreens() : ws(f.MakeWorkstation()) {}
  platform::HeadlessMachine& m() { return f.machine(); }
  // Reverse is colour 0 on 7, the way the screens mark an essential attribute.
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
  // RunResearchKey says where to go and FollowScreens runs the screens from there until Esc. The
  // history is empty, so backing up ends at the main menu.
  EXPECT_EQ(FollowScreens(*ws, RunResearchKey(*ws, 'M')), Next::kMainMenu);
  EXPECT_NE(m().Row(4).find("Concerning: Anemia"), std::string::npos);
  // Each attribute takes two rows, name and figures, so the three start on rows 6, 8 and 10.
  // Fatigue comes first as the cheapest.
  EXPECT_EQ(m().Region(6, 2, 12), " 1  Fatigue");
  EXPECT_EQ(m().Region(7, 6, 35), "Sensitivity: 50%  Cost:   5.50");
  EXPECT_EQ(m().Region(8, 2, 11), " 2  Pallor");
  EXPECT_TRUE(Reverse(8, 6));   // essential
  EXPECT_FALSE(Reverse(6, 6));  // bright, not reverse
  EXPECT_EQ(m().Region(10, 2, 10), " 3  Fever");
}

// A research screen reads under the commit lock: while an editor applies a commit, the
// screen waits, so it never shows half of one.
TEST_F(ResearchScreens, ReadsWaitWhileAnEditorAppliesACommit) {
  ws->CurrentDisease = 1;
  const std::filesystem::path released = f.directory() / "released";
  // The object stands for the editor and has to stay alive across the call below. The file
  // `released` marks the end of its commit, so finding it after ShowComments returns proves that
  // the screen waited.
  const test_support::CommitInProgress editor(ws->Kb(), released);
  m().keyboard.Key("Esc");
  ShowComments(*ws, session);
  EXPECT_TRUE(std::filesystem::exists(released)) << "the screen read before the commit ended";
}

TEST_F(ResearchScreens, CommentsScrollNoFurtherThanLineSeven) {
  ws->CurrentDisease = 1;
  m().keyboard.Keys({"Ctrl-End", "Esc"});
  ShowComments(*ws, session);
  EXPECT_EQ(m().Region(6, 3, 17), "Comment line 7 ");
  EXPECT_EQ(m().Region(17, 42, 57), "Comment line 30 ");
  // Ctrl-Home makes the start independent of the run before. Then each arrow moves by one line: 1,
  // 2, 3 and back to 2.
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
  // Anemia has no Cough, so there is no sensitivity to show, and the rest of the 40 columns has to
  // be blank.
  EXPECT_EQ(m().Region(6, 1, 40), "Cough" + std::string(35, ' '));
  // The "No " stands before the 30 columns of the name and pushes the percentage right: 3 + 30 + 4
  // = 37 columns.
  EXPECT_EQ(m().Region(7, 1, 37), "No Pallor" + std::string(24, ' ') + " 70%");
  EXPECT_TRUE(Reverse(7, 1));
}

TEST_F(ResearchScreens, DrgColumnsForAgeGroupAndNoneForAllOtherDiseases) {
  auto& a = ws->analysis;
  a.AddEnteredAttribute("+00001Fever");
  a.BayesDiseases = {3, 1, 1201};
  a.BayesProbabilities = {0.5f, 0.3f, 0.2f};
  // The count leaves out the entry for all other diseases, which is the third in the lists and is
  // announced by OtherEntry.
  a.BayesCount = 2;
  a.OtherEntry = true;
  a.ResultMode = engine::Analysis::kBayesian;
  // The B answers the question for the age group, which picks the middle three digits of Anemia's
  // "089090091".
  m().keyboard.Text("B");
  m().keyboard.Key("Esc");
  ShowCodeList(*ws, session, ScreenId::kDrg);
  EXPECT_EQ(m().Region(6, 43, 45), "999");
  EXPECT_EQ(m().Region(6, 54, 73), std::string(20, ' '));  // no such DRG: blank, not 0
  // Columns 43 to 73 are 31 characters: code 3, gap 8, length of stay 4, gap 9, amount 7. The stay
  // thus begins in column 54 and the amount in 67.
  EXPECT_EQ(m().Region(7, 43, 73),
            "090" + std::string(8, ' ') + " 4.1" + std::string(9, ' ') + "$   320");
  EXPECT_NE(m().Row(8).find("All other diseases"), std::string::npos);
  EXPECT_EQ(m().Region(8, 43, 73), std::string(31, ' '));
}

TEST_F(ResearchScreens, ChoosingTheAllOtherDiseasesEntryBeeps) {
  ws->CurrentDisease = 1201;
  const int beeps = m().sound.beeps;
  // The choice is refused with a beep and no screen is shown, so the script needs no keys.
  EXPECT_EQ(RunResearchCell(*ws, 5), Next::kMainMenu);  // backs up to an empty history
  EXPECT_EQ(m().sound.beeps, beeps + 1);
}

TEST_F(ResearchScreens, OtherSupportingListsTheDiseasesAttributesNotEntered) {
  const auto line = [](const std::string& name, const std::string& percent) {
    return name + std::string(30 - name.size(), ' ') + percent;
  };
  // An attribute entered as absent counts as entered too. For the pair, Fever keeps the 60% of the
  // first disease and is not repeated for the second. Cholera has both its attributes entered,
  // which leaves the message of two lines.
  const struct {
    int current, second;
    std::vector<std::string> entered;
    std::vector<std::string> rows;  // from row 6
    bool firstReverse;
  } cases[] = {
      {1, 0, {"+00001Fever"}, {line("Pallor", " 70%"), line("Fatigue", " 50%")}, true},
      // A pair: the second's attributes the first lacks join the first's.
      {2,
       1,
       {"-00002Cough"},
       {line("Fever", " 60%"), line("Rash", " 20%"), line("Pallor", " 70%"),
        line("Fatigue", " 50%")},
       false},
      {3, 0, {"+00001Fever", "-00005Rash"}, {"No other supporting", "attributes found."}, false},
  };
  for (const auto& c : cases) {
    // A fresh fixture for each case, because entered attributes pile up in a workstation's
    // analysis.
    ResearchFixture fixture;
    auto station = fixture.MakeWorkstation();
    for (const std::string& a : c.entered) station->analysis.AddEnteredAttribute(a);
    station->CurrentDisease = c.current;
    station->SecondDisease = c.second;
    fixture.machine().keyboard.Key("Esc");
    ShowAttributeScreen(*station, session, ScreenId::kOtherSupporting);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const int row = 6 + static_cast<int>(i);
      EXPECT_EQ(fixture.machine().Region(row, 1, static_cast<int>(c.rows[i].size())), c.rows[i])
          << c.current << " row " << row;
    }
    // The row below the last one expected is blank, so nothing further was listed.
    EXPECT_EQ(fixture.machine().Region(6 + static_cast<int>(c.rows.size()), 1, 40),
              std::string(40, ' '));
    // Pallor is essential, but just the first case has it on the top row.
    EXPECT_EQ(fixture.machine().Attribute(6, 1) == foundation::ColorAttribute(0, 7), c.firstReverse)
        << c.current;
  }
}

TEST_F(ResearchScreens, AssociationsNumberTheLinesAndPageWithWrapAround) {
  std::vector<std::string> similar;
  for (int i = 1; i <= 30; ++i) similar.push_back("Similar " + std::to_string(i));
  // Stored after the workstation was made; the screen still finds it because it reads the same
  // files.
  kb::StoreChain(f.kb(), f.counts, 2, kb::Chain::kSimilar, similar);
  ws->CurrentDisease = 2;
  const struct {
    int pages;  // space bars pressed
    std::string row6, row7, column2row6;
  } cases[] = {
      {0, "  1  Similar 1", "  2  Similar 2", " 15  Similar 15"},
      {1, " 29  Similar 29", " 30  Similar 30", std::string(15, ' ')},
      {2, "  1  Similar 1", "  2  Similar 2", " 15  Similar 15"},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < c.pages; ++i) m().keyboard.Key("Space");
    m().keyboard.Key("Esc");
    ShowAssociations(*ws, session, kb::Chain::kSimilar);
    EXPECT_NE(m().Row(4).find("Concerning: Bronchitis"), std::string::npos);
    EXPECT_EQ(m().Region(6, 2, 1 + static_cast<int>(c.row6.size())), c.row6) << c.pages;
    EXPECT_EQ(m().Region(7, 2, 1 + static_cast<int>(c.row7.size())), c.row7) << c.pages;
    EXPECT_EQ(m().Region(6, 40, 39 + static_cast<int>(c.column2row6.size())), c.column2row6)
        << c.pages;
  }
}

TEST_F(ResearchScreens, AssociationsOfEachKindOrTheEmptyChainMessage) {
  const struct {
    kb::Chain chain;
    int disease;
    std::string row6;  // "" when the chain is empty
  } cases[] = {
      {kb::Chain::kPredisposing, 1, "  1  Blood loss"},
      {kb::Chain::kPredisposing, 2, ""},
      {kb::Chain::kSimilar, 1, ""},
      {kb::Chain::kComplication, 3, ""},
  };
  for (const auto& c : cases) {
    ws->CurrentDisease = c.disease;
    // An empty chain is shown twice: first with no key scripted, so that the box is caught while
    // still on the screen, then with the Enter that closes it.
    if (c.row6.empty()) {
      // The message box waits; Enter then backs up.
      EXPECT_THROW(ShowAssociations(*ws, session, c.chain), platform::ScriptExhausted);
      EXPECT_TRUE(m().ScreenContains("None recorded.")) << c.disease;
      m().keyboard.Key("Enter");
    } else {
      m().keyboard.Key("Esc");
    }
    EXPECT_EQ(ShowAssociations(*ws, session, c.chain), Next::kMainMenu);
    if (!c.row6.empty()) {
      EXPECT_EQ(m().Region(6, 2, 1 + static_cast<int>(c.row6.size())), c.row6);
      EXPECT_EQ(m().Region(7, 2, 15), "  2  Pregnancy");
    }
    // The screen has used up exactly the key given, so no key is left over to reach the next case.
    EXPECT_EQ(m().keyboard.Remaining(), 0u);
  }
}

TEST_F(ResearchScreens, IcdColumnOfTheResultListAndNoneForAllOtherDiseases) {
  auto& a = ws->analysis;
  a.AddEnteredAttribute("+00001Fever");
  a.BayesDiseases = {3, 1, 1201};
  a.BayesProbabilities = {0.5f, 0.3f, 0.2f};
  a.BayesCount = 2;
  a.OtherEntry = true;
  a.ResultMode = engine::Analysis::kBayesian;
  // Overwrites the fixture's "001.9" after the workstation was made, to get a listed disease with
  // a blank column.
  kb::WriteIcdCode(f.kb(), 3, "");  // Cholera has no code now
  m().keyboard.Key("Esc");
  ShowCodeList(*ws, session, ScreenId::kIcd);
  EXPECT_EQ(m().Region(4, 7, 24), "Possible diagnosis");
  EXPECT_EQ(m().Region(4, 63, 70), "ICD-9-CM");
  EXPECT_EQ(m().Region(6, 2, 13), "   1 Cholera");
  EXPECT_EQ(m().Region(6, 43, 80), std::string(38, ' '));
  EXPECT_EQ(m().Region(7, 2, 12), "   2 Anemia");
  EXPECT_EQ(m().Region(7, 64, 69), "285.9 ");
  EXPECT_NE(m().Row(8).find("All other diseases"), std::string::npos);
  EXPECT_EQ(m().Region(8, 43, 80), std::string(38, ' '));
  // Three entries fill rows 6 to 8, and the list has to stop there.
  EXPECT_EQ(m().Region(9, 1, 80), std::string(80, ' '));
}

TEST_F(ResearchScreens, IcdListShowsFourteenAPageAndWraps) {
  auto& a = ws->analysis;
  a.AddEnteredAttribute("+00001Fever");
  // The diseases repeat 1, 2, 3 while the scores fall from 99 to 85. Entry 14 is disease 1 + 13 %
  // 3 = 2, Bronchitis, and entry 15 is 1 + 14 % 3 = 3, Cholera.
  for (int k = 1; k <= 15; ++k) {
    a.WeightedDiseases.push_back(static_cast<int16_t>(1 + (k - 1) % 3));
    a.WeightedScores.push_back(static_cast<int16_t>(100 - k));
  }
  a.ResultMode = engine::Analysis::kWeighted;
  const struct {
    int pages;
    std::string row6, row19;
  } cases[] = {
      {0, "   1 Anemia", "  14 Bronchitis"},
      {1, "  15 Cholera", ""},
      {2, "   1 Anemia", "  14 Bronchitis"},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < c.pages; ++i) m().keyboard.Key("Space");
    m().keyboard.Key("Esc");
    ShowCodeList(*ws, session, ScreenId::kIcd);
    // Padded to the full 15 columns, so that remains of the page shown before would fail the
    // comparison; on the second page row 19 has to be blank.
    const std::string row6 = c.row6 + std::string(15 - c.row6.size(), ' ');
    const std::string row19 = c.row19 + std::string(15 - c.row19.size(), ' ');
    EXPECT_EQ(m().Region(6, 2, 16), row6) << c.pages;
    EXPECT_EQ(m().Region(19, 2, 16), row19) << c.pages;
    // The code has to change with the page: Cholera's on the second, Anemia's on the others.
    EXPECT_EQ(m().Region(6, 64, 69),
              c.row6.find("Cholera") != std::string::npos ? "001.9 " : "285.9 ")
        << c.pages;
  }
}

}  // namespace
}  // namespace zel::workstation::research
