// The Differential Diagnosis headless: choosing the diagnoses from a result list or with the
// disease chooser, and the pairs of three diagnoses with their unique attributes.
#include <gtest/gtest.h>

#include "foundation/screen.h"
#include "platform/headless.h"
#include "tests/research/research_fixture.h"
#include "workstation/research/research_screens.h"

namespace zel::workstation::research {
namespace {

using testing::ResearchFixture;

class DifferentialScreens : public ::testing::Test {
 protected:
  DifferentialScreens() : ws(f.MakeWorkstation()) {}
  platform::HeadlessMachine& m() { return f.machine(); }
  bool Reverse(int row, int column) {
    return m().Attribute(row, column) == foundation::ColorAttribute(0, 7);
  }
  // Runs a screen until it returns or waits for a key past the script.
  template <class Screen>
  bool ReturnsBeforeKeysEnd(Screen screen) {
    try {
      screen();
      return true;
    } catch (const platform::ScriptExhausted&) {
      return false;
    }
  }
  // A Bayesian list: 1 Cholera, 2 Anemia, 3 the entry for all other diseases.
  void BayesianResults() {
    auto& a = ws->analysis;
    a.AddEnteredAttribute("+00001Fever");
    a.BayesDiseases = {3, 1, 1201};
    a.BayesProbabilities = {0.5f, 0.3f, 0.2f};
    a.BayesCount = 2;
    a.OtherEntry = true;
    a.ResultMode = engine::Analysis::kBayesian;
  }
  std::string Left(int row) { return m().Region(row, 1, 40); }
  std::string Right(int row) { return m().Region(row, 41, 80); }
  static std::string Line(const std::string& name, const std::string& percent) {
    return name + std::string(30 - name.size(), ' ') + percent + std::string(6, ' ');
  }

  ResearchFixture f;
  std::unique_ptr<Workstation> ws;
  ResearchSession session;
};

TEST_F(DifferentialScreens, ThreeDiagnosesShowThePairsOneTwoOneThreeTwoThree) {
  const std::string none = std::string("No unique attributes.") + std::string(19, ' ');
  const struct {
    int nextPairs;  // times cell 13 was chosen
    std::string leftHead, rightHead, left6, left7, right6, right7;
  } cases[] = {
      {0, "Anemia", "Bronchitis", Line("Pallor", " 70%"), Line("Fatigue", " 50%"),
       Line("Cough", " 90%"), Line("Rash", " 20%")},
      {1, "Anemia", "Cholera", Line("Pallor", " 70%"), Line("Fatigue", " 50%"),
       Line("Rash", " 40%"), std::string(40, ' ')},
      {2, "Bronchitis", "Cholera", Line("Cough", " 90%"), std::string(40, ' '), none,
       std::string(40, ' ')},
  };
  for (const auto& c : cases) {
    session.differential = {1, 2, 3};
    ws->GridRow = 1;
    ws->GridColumn = 3;  // cell 13: the next pair
    for (int i = 0; i < c.nextPairs; ++i) m().keyboard.Key("Enter");
    EXPECT_FALSE(ReturnsBeforeKeysEnd([&] { ShowDifferentialPairs(*ws, session); }));
    const std::string leftHead = "Unique to " + c.leftHead;
    const std::string rightHead = "Unique to " + c.rightHead;
    EXPECT_EQ(m().Region(4, 1, static_cast<int>(leftHead.size())), leftHead) << c.nextPairs;
    EXPECT_EQ(m().Region(4, 41, 40 + static_cast<int>(rightHead.size())), rightHead);
    EXPECT_EQ(Left(6), c.left6) << c.nextPairs;
    EXPECT_EQ(Left(7), c.left7) << c.nextPairs;
    EXPECT_EQ(Right(6), c.right6) << c.nextPairs;
    EXPECT_EQ(Right(7), c.right7) << c.nextPairs;
  }
  // Pallor is essential to Anemia, Fatigue is not.
  session.differential = {1, 2};
  EXPECT_FALSE(ReturnsBeforeKeysEnd([&] { ShowDifferentialPairs(*ws, session); }));
  EXPECT_TRUE(Reverse(6, 1));
  EXPECT_FALSE(Reverse(7, 1));
}

TEST_F(DifferentialScreens, AfterTheLastPairTheScreenBacksUp) {
  session.differential = {1, 2, 3};
  ws->GridRow = 1;
  ws->GridColumn = 3;
  m().keyboard.Keys({"Enter", "Enter", "Enter"});
  Next next = Next::kResults;
  EXPECT_TRUE(ReturnsBeforeKeysEnd([&] { next = ShowDifferentialPairs(*ws, session); }));
  EXPECT_EQ(next, Next::kMainMenu);  // an empty history backs up to the main menu
}

TEST_F(DifferentialScreens, ChoosingFromTheResultListRefusesBadCountsAndTheOtherDiseasesEntry) {
  BayesianResults();
  const int beeps = m().sound.beeps;
  // Counts 1 and 11 and an empty field beep; then 2 diagnoses: position 3 (all other
  // diseases) beeps, position 4 is past the list, Esc at #2 takes #1 back.
  m().keyboard.Text("1");
  m().keyboard.Key("Enter");
  m().keyboard.Text("11");
  m().keyboard.Key("Enter");
  m().keyboard.Key("Enter");
  m().keyboard.Text("2");
  m().keyboard.Key("Enter");
  m().keyboard.Text("3");
  m().keyboard.Key("Enter");
  m().keyboard.Text("2");
  m().keyboard.Key("Enter");
  m().keyboard.Key("Esc");
  m().keyboard.Text("1");
  m().keyboard.Key("Enter");
  m().keyboard.Text("2");
  m().keyboard.Key("Enter");
  EXPECT_FALSE(ReturnsBeforeKeysEnd([&] { DifferentialDiagnosis(*ws, session); }));
  EXPECT_EQ(session.differential, (std::vector<int>{3, 1}));
  EXPECT_GE(m().sound.beeps, beeps + 4);
  EXPECT_EQ(m().Region(4, 1, 17), "Unique to Cholera");
  EXPECT_EQ(m().Region(4, 41, 56), "Unique to Anemia");
}

TEST_F(DifferentialScreens, EscAtTheCountLeavesTheChoiceUnchanged) {
  for (const bool results : {false, true}) {
    if (results) BayesianResults();
    session.differential = {2, 3};
    m().keyboard.Key("Esc");
    Next next = Next::kResults;
    EXPECT_TRUE(ReturnsBeforeKeysEnd([&] { next = DifferentialDiagnosis(*ws, session); }));
    EXPECT_EQ(next, Next::kMainMenu) << results;  // backing up with an empty history
    EXPECT_EQ(session.differential, (std::vector<int>{2, 3})) << results;
  }
}

TEST_F(DifferentialScreens, WithoutResultsTheChooserNamesTheDiagnosesByNumber) {
  // Esc at diagnosis #1 asks the count again; 0 names no disease.
  m().keyboard.Text("2");
  m().keyboard.Key("Enter");
  m().keyboard.Key("Esc");
  m().keyboard.Text("3");
  m().keyboard.Key("Enter");
  for (const char* typed : {"0", "3", "1", "2"}) {
    m().keyboard.Text(typed);
    m().keyboard.Key("Enter");
  }
  const int beeps = m().sound.beeps;
  EXPECT_FALSE(ReturnsBeforeKeysEnd([&] { DifferentialDiagnosis(*ws, session); }));
  EXPECT_EQ(m().sound.beeps, beeps + 1);
  EXPECT_EQ(session.differential, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(m().Region(4, 1, 17), "Unique to Cholera");
  EXPECT_EQ(m().Region(4, 41, 56), "Unique to Anemia");
}

}  // namespace
}  // namespace zel::workstation::research
