// Choosing a disease by number or letters, and the Bayesian set-up built on it.
#include "foundation/screen.h"
#include "tests/workstation/follow_screens.h"
#include "workstation/engine/bayesian_analysis.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation/research/research_routes.h"
#include "workstation/selection/disease_selection.h"
#include "workstation_fixture.h"

namespace zel::workstation::testing {
namespace {

// Diseases are numbered from 1 in the order they are added, and the numbers expected in these
// tests rest on that order.
class SelectionTest : public WorkstationTest {
 protected:
  // Each name gets the same single finding, attribute 1, so only the names tell the diseases
  // apart. All of them are added before Start.
  void StartWithNames(const std::vector<std::string>& names) {
    for (const auto& name : names) AddDisease(name, {{1}});
    Start();
  }
};

TEST_F(SelectionTest, LettersMatchInEitherCase) {
  StartWithNames({"Cardiac arrest", "Bronchitis", "carcinoma", "Cat scratch", "CARbuncle"});
  // Cardiac arrest, carcinoma and CARbuncle match; Cat scratch drops out at its third letter. The
  // numbers come back in record order, not sorted by name.
  EXPECT_EQ(SearchByLetters(*ws, "car"), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(SearchByLetters(*ws, "CAR"), (std::vector<int>{1, 3, 5}));
  // One letter adds Cat scratch but not Bronchitis, whose c is not at the beginning: only the
  // start of a name counts.
  EXPECT_EQ(SearchByLetters(*ws, "c"), (std::vector<int>{1, 3, 4, 5}));
  // A line of ShownList is the number, right-aligned in four columns, with the name directly after
  // it. On the screen a blank stands between the two.
  EXPECT_EQ(ws->ShownList.front(), "   1Cardiac arrest");
}

TEST_F(SelectionTest, NumberOrLetterPrefix) {
  std::vector<std::string> names;
  for (int d = 1; d <= 15; ++d) names.push_back("Disease " + std::to_string(d));
  // Record 16 is the one name that starts with a digit, so an entry beginning with "1" can be
  // meant as a number or as letters.
  names.push_back("1x ray lesion");
  StartWithNames(names);
  ws->ScreenTitle = ws->Text(29);
  // "12" names disease 12 directly.
  Keys({"12", "<Enter>"});
  EXPECT_EQ(ChooseDisease(*ws, ScreenId::kReference), 12);
  EXPECT_EQ(ws->IndexLoaded, IndexKind::kNameCodes);
  // "1x" is a letter prefix of two characters: the names beginning so are listed.
  Keys({"1x", "<Enter>"});
  // The check runs while the list waits for its number, before "16" is typed. If "1x" were read as
  // the number 1, no list would appear; if only its "1" counted, the match would be too wide.
  Then([&] {
    EXPECT_EQ(Region(6, 1, 18), "  16 1x ray lesion");
    EXPECT_FALSE(Shows("Disease 1"));
  });
  Keys({"16", "<Enter>"});
  EXPECT_EQ(ChooseDisease(*ws, ScreenId::kReference), 16);
  // No name begins with "1y".
  Keys({"1y", "<Enter>"});
  Then([&] { EXPECT_TRUE(Shows("No disease found which starts with 1y;")); });
  // Enter leaves the message and Esc gives up the choice, which comes back as an empty optional
  // instead of a number.
  Keys({"<Enter>", "<Esc>"});
  EXPECT_FALSE(ChooseDisease(*ws, ScreenId::kReference).has_value());
}

TEST_F(SelectionTest, ChooserTakesAnExistingNumberAndAsksAgainForAnEmptyRecord) {
  // The name "$" marks a removed record. It keeps its number, so Gamma is still 3.
  StartWithNames({"Alpha", "$", "Gamma"});
  ws->ScreenTitle = ws->Text(29);
  // Record 2 is removed: asked again, without a beep; then 3 is taken.
  ExpectBeeps(0, {"2", "<Enter>"});
  Then([&] { EXPECT_TRUE(Shows(ws->Text(60))); });
  Keys({"3", "<Enter>"});
  const auto chosen = ChooseDisease(*ws, ScreenId::kReference);
  EXPECT_EQ(chosen, 3);
}

TEST_F(SelectionTest, LettersListAndTheNumberNextToTheName) {
  StartWithNames({"Alpha", "Beta", "Bravo", "$"});
  ws->ScreenTitle = ws->Text(29);
  // "b" matches Beta and Bravo, which are listed under their record numbers 2 and 3. Record 4 is
  // removed and serves as a number without a disease further down.
  Keys({"b", "<Enter>"});
  Then([&] {
    EXPECT_EQ(Region(6, 1, 10), "   2 Beta ");
    EXPECT_EQ(Region(7, 1, 10), "   3 Bravo");
  });
  // Empty and negative beep; a number naming no disease is asked again without a beep.
  for (auto [typed, beeps] : {std::pair{"", 1}, {"-2", 1}, {"0", 0}, {"4", 0}}) {
    ExpectBeeps(beeps, {typed, "<Enter>"});
    // The checks run inside ChooseDisease, after this loop has ended, so each one keeps its own
    // copy of the typed text.
    Then([&, typed = typed] {
      EXPECT_TRUE(Shows("Enter number next to diagnosis:")) << typed;
      EXPECT_EQ(Region(7, 1, 10), "   3 Bravo") << typed;
    });
  }
  // After four refused entries the same list still takes a valid number.
  Keys({"3", "<Enter>"});
  EXPECT_EQ(ChooseDisease(*ws, ScreenId::kReference), 3);
}

TEST_F(SelectionTest, AtMostTwoHundredMatches) {
  std::vector<std::string> names;
  // All 250 names match, so only the limit can shorten the result. It keeps the first 200 in
  // record order and drops 201 to 250.
  for (int d = 1; d <= 250; ++d) names.push_back("Case " + std::to_string(d));
  StartWithNames(names);
  const auto matches = SearchByLetters(*ws, "c");
  // The size is asserted first because front and back need a list that is not empty.
  ASSERT_EQ(matches.size(), 200u);
  EXPECT_EQ(matches.front(), 1);
  EXPECT_EQ(matches.back(), 200);
}

TEST_F(SelectionTest, AlphabeticalListThenNameCodesAgain) {
  StartWithNames({"Zeta", "Alpha", "Mu"});
  ws->ScreenTitle = ws->Text(29);
  // Enter without an entry asks for the whole list by name: Alpha (2), Mu (3) and Zeta (1) on rows
  // 6 to 8.
  Keys({"<Enter>"});
  Then([&] {
    EXPECT_EQ(ws->IndexLoaded, IndexKind::kAlphabeticalOrder);
    EXPECT_EQ(Region(6, 1, 10), "   2 Alpha");
    EXPECT_EQ(Region(8, 1, 9), "   1 Zeta");
  });
  // The entry is the disease's number, not its place in the list: 1 means Zeta, which stands last.
  Keys({"1", "<Enter>"});
  EXPECT_EQ(ChooseDisease(*ws, ScreenId::kReference), 1);
  // The alphabetical order is in place only while its list is used; after the choice the name
  // codes are loaded again.
  EXPECT_EQ(ws->IndexLoaded, IndexKind::kNameCodes);
}

TEST_F(SelectionTest, CodeLookUpOfANumberShowsOneLineThenTheMainMenu) {
  const int anemia = AddDisease("Anemia", {{1}});
  // AddDisease returns a number counted from 1, while the model's vector counts from 0.
  model.diseases[anemia - 1].icd = "285.9";
  // Each group takes three digits, so group B reads the second three, "002".
  model.diseases[anemia - 1].drg = "001002003";  // group B: DRG 2, LOS 3.5, weight 1.9587
  Start();
  const struct {
    char key;
    std::string ageGroup;
    std::string leave;
    int column;
    std::string codes;
  } cases[] = {
      {'W', "", "<Enter>", 60, "     285.9"},
      {'W', "", "<Esc>", 60, "     285.9"},
      {'V', "B", "<Esc>", 43,
       "002" + std::string(8, ' ') + " 3.5" + std::string(9, ' ') + "$  8814"},
  };
  for (const auto& c : cases) {
    const std::string which = std::string(1, c.key) + c.leave;
    // The age group is asked before the disease and takes a single key, without Enter.
    if (!c.ageGroup.empty()) Keys({c.ageGroup});
    Keys({"1", "<Enter>"});
    Then([&, which] {
      EXPECT_EQ(Region(12, 6, 11), "Anemia") << which;
      // The last column follows from the text's length: ten characters from column 60 end at 69.
      EXPECT_EQ(Region(12, c.column, c.column + static_cast<int>(c.codes.size()) - 1), c.codes)
          << which;
      // Row 6 is where a list of diseases would begin, so the name must not be there.
      EXPECT_EQ(Region(6, 1, 79).find("Anemia"), std::string::npos) << which;  // no list
      EXPECT_EQ(Attribute(4, 6), foundation::ColorAttribute(0, 7)) << which;   // heads
      EXPECT_TRUE(Shows(ws->Text(1) + "=Main Menu ")) << which;
      EXPECT_FALSE(Shows(ws->Text(26))) << which;  // not the list's prompt
    });
    Keys({c.leave});
    try {
      // If the look-up asked for another disease instead of leaving, the script would have no key
      // left and the exception below would report it.
      EXPECT_EQ(FollowScreens(*ws, RunResearchKey(*ws, c.key)), Next::kMainMenu) << which;
    } catch (const platform::ScriptExhausted&) {
      ADD_FAILURE() << which << ": asked again instead of the main menu";
    }
    EXPECT_EQ(ws->IndexLoaded, IndexKind::kNameCodes) << which;
  }
}

class BayesianTest : public WorkstationTest {
 protected:
  void SetUp() override {
    // Only attribute 1 is entered, so Alpha (50) and Beta (90) have a finding that matches it and
    // Gamma has none.
    AddDisease("Alpha", {{1, 50}});
    AddDisease("Beta", {{1, 90}, {2}});
    AddDisease("Gamma", {{2}});
    Start();
    ws->analysis.AddEnteredAttribute(engine::FormatEnteredAttribute('+', 1, "Attribute 0001"));
  }
};

TEST_F(BayesianTest, SetUpRefusesADiseaseTwiceAndKeepsTypedPriors) {
  // The first number is how many diseases to compare, here two. Each is then given by its number
  // and its prior.
  Keys({"F", "2", "<Enter>", "1", "<Enter>", ".2", "<Enter>"});
  // Disease 1 is already taken: the entry beeps, no prior is asked, and the same place is asked
  // for again.
  ExpectBeeps(1, {"1", "<Enter>"});
  Keys({"2", "<Enter>", ".1", "<Enter>"});
  Run();
  EXPECT_EQ(ws->analysis.ResultMode, engine::Analysis::kBayesian);
  EXPECT_EQ(ws->analysis.BayesCount, 2);
  EXPECT_TRUE(ws->analysis.OtherEntry);
  EXPECT_NEAR(engine::PriorProbability(ws->analysis, 1), 0.2, 1e-4);
  EXPECT_NEAR(engine::PriorProbability(ws->analysis, 2), 0.1, 1e-4);
  EXPECT_TRUE(Shows("Prob%"));
  EXPECT_TRUE(Shows(model.otherDiseases));
  // The priors stay for the rest of the run: the main menu does not restore them.
  Keys({"<Esc>", "F", "1", "<Enter>", "<Enter>"});  // the alphabetical list with the prevalences
  // Run ends when the script is used up and leaves the workstation where it stood, so this second
  // Run goes on from the result list.
  Run();
  EXPECT_TRUE(Shows("Prev."));
  EXPECT_TRUE(Shows(".20000"));
}

TEST_F(BayesianTest, SinglesFromTheListRefuseTheEntryForAllOtherDiseases) {
  Keys({"F", "1", "<Enter>", "1", "<Enter>", ".2", "<Enter>"});
  Then([&] {
    // Alpha 0.1 against 0.8 x (1 - 1 / 2^0.33) for the rest: the extra entry ranks first.
    ASSERT_EQ(ws->analysis.ListedBayesCount(), 2);
    EXPECT_EQ(ws->analysis.BayesDiseases[0], engine::kOtherDiseases);
  });
  // Cell 4 on the Bayesian list, "%", one diagnosis: the position of the extra entry beeps.
  Keys({"<Right>", "<Right>", "<Right>", "<Right>", "<Enter>", "%", "<Enter>", "1", "<Enter>"});
  Then([&] { EXPECT_TRUE(Shows("Prev.")); });
  ExpectBeeps(1, {"1", "<Enter>"});
  // Position 2 is Alpha; the last Enter keeps the prior as it is.
  Keys({"2", "<Enter>", "<Enter>"});
  Run();
  // BayesCount leaves out the extra entry, which ListedBayesCount included above.
  EXPECT_EQ(ws->analysis.BayesCount, 1);
  // Alpha may stand first or second, depending on how the extra entry ranks.
  EXPECT_EQ(ws->analysis.BayesDiseases[0] == 1 || ws->analysis.BayesDiseases[1] == 1, true);
  EXPECT_TRUE(Shows("Prob%"));
}

}  // namespace
}  // namespace zel::workstation::testing
