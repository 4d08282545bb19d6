// The result lists, the function grid and the screen history.
#include "foundation/screen.h"
#include "tests/common/commit_in_progress.h"
#include "workstation/display/message_lines.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation/navigation/history.h"
#include "workstation/results/grid.h"
#include "workstation_fixture.h"

namespace zel::workstation::testing {
namespace {

class ResultsTest : public WorkstationTest {
 protected:
  // Ten present attributes entered; diseases 1-9 have all ten (100 %), 10-30 only the first
  // (10 %).
  void StartWithThirtyResults() {
    std::vector<TestFinding> all;
    for (int a = 1; a <= 10; ++a) all.push_back({a});
    for (int d = 1; d <= 30; ++d) {
      char name[32];
      std::snprintf(name, sizeof name, "Disease %02d", d);
      AddDisease(name, d <= 9 ? all : std::vector<TestFinding>{{1}});
    }
    Start();
    EnterAttributes(1, 10);
  }
  void EnterAttributes(int first, int count) {
    for (int a = first; a < first + count; ++a)
      ws->analysis.AddEnteredAttribute(engine::FormatEnteredAttribute('+', a, "Attribute"));
  }
  bool OnCell(int cell) const {
    return Attribute(kGridRows[cell / 10], kGridColumns[cell % 10]) ==
           foundation::ColorAttribute(0, 7);
  }
};

TEST_F(ResultsTest, SummaryThenTheListStopsBelowTheThreshold) {
  StartWithThirtyResults();
  Keys({"C"});
  Then([&] {
    EXPECT_TRUE(Shows("Number of attributes entered for analysis: 10"));
    EXPECT_TRUE(Shows("Highest level of support found: 100%"));
    EXPECT_TRUE(Shows("Lowest level of support found:  10%"));
    EXPECT_TRUE(Shows("Number of possible diagnoses: 30"));
  });
  Keys({"50", "<Enter>"});
  Then([&] {
    EXPECT_EQ(Region(14, 1, 4), "   9");
    EXPECT_EQ(Region(14, 36, 39), " 100");
    EXPECT_EQ(Region(15, 1, 4), "    ");
    EXPECT_EQ(Region(6, 41, 44), "    ");
  });
  // The next page starts again with the same nine.
  Keys({"<Space>"});
  Run();
  EXPECT_EQ(Region(6, 1, 4), "   1");
  EXPECT_EQ(Region(14, 1, 4), "   9");
  EXPECT_EQ(Region(15, 1, 4), "    ");
}

TEST_F(ResultsTest, TheThresholdIsTakenAsTyped) {
  // Nine diseases at 100 %, twenty-one at 10 %; the cell that holds the last position listed
  // and the one after it, which stays blank.
  const struct {
    std::string typed;
    int row, column;  // last position listed
    std::string last;
    int nextRow, nextColumn;
  } cases[] = {{"10.4", 14, 1, "   9", 15, 1},
               {"100", 14, 1, "   9", 15, 1},
               {"10", 19, 41, "  28", 0, 0},
               {"-5", 19, 41, "  28", 0, 0},
               {"150", 0, 0, "", 6, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    model.diseases.clear();
    StartWithThirtyResults();
    Keys({"C", c.typed, "<Enter>"});
    Run();
    if (c.row > 0) {
      EXPECT_EQ(Region(c.row, c.column, c.column + 3), c.last);
    }
    if (c.nextRow > 0) {
      EXPECT_EQ(Region(c.nextRow, c.nextColumn, c.nextColumn + 3), "    ");
    }
  }
}

TEST_F(ResultsTest, AnAnalysisWaitsWhileAnEditorAppliesACommit) {
  StartWithThirtyResults();
  const std::filesystem::path released = std::filesystem::path(directory) / "released";
  const test_support::CommitInProgress editor(ws->Kb(), released);
  Keys({"C"});
  // The summary shows only once the analysis has read, after the commit was applied.
  Then([&] { EXPECT_TRUE(std::filesystem::exists(released)); });
  Keys({"<Esc>"});
  Run();
}

TEST_F(ResultsTest, GeneralPageHoldsTwentyEight) {
  StartWithThirtyResults();
  Keys({"C", "<Enter>"});
  Then([&] {
    EXPECT_EQ(Region(4, 6, 23), "Possible diagnosis");
    EXPECT_EQ(Region(4, 36, 40), "Supp%");
    EXPECT_EQ(Region(19, 1, 4), "  14");
    EXPECT_EQ(Region(6, 41, 44), "  15");
    EXPECT_EQ(Region(19, 41, 44), "  28");
    EXPECT_EQ(Region(19, 76, 79), "  10");
  });
  Keys({"<Space>"});
  Run();
  EXPECT_EQ(Region(6, 1, 4), "  29");
  EXPECT_EQ(Region(7, 1, 4), "  30");
  EXPECT_EQ(Region(8, 1, 4), "    ");
}

TEST_F(ResultsTest, SupportIsRoundedHalfAwayFromZero) {
  AddDisease("Rare", {{1}});
  Start();
  EnterAttributes(1, 8);
  Keys({"C", "<Enter>"});
  Run();
  EXPECT_EQ(Region(6, 36, 39), "  13");  // 1 of 8
}

TEST_F(ResultsTest, ArrowsWrapAroundTheGrid) {
  StartWithThirtyResults();
  Keys({"C", "<Enter>"});
  Then([&] { EXPECT_TRUE(OnCell(0)); });
  Keys({"<Left>"});
  Then([&] {
    EXPECT_TRUE(OnCell(9));
    EXPECT_FALSE(OnCell(0));
  });
  Keys({"<Right>"});
  Then([&] { EXPECT_TRUE(OnCell(0)); });
  Keys({"<Up>", "<Right>", "<Right>", "<Right>", "<Right>", "<Right>"});
  Then([&] { EXPECT_TRUE(OnCell(15)); });
  Keys({"<Down>"});
  Run();
  EXPECT_TRUE(OnCell(5));
}

// The grid's two legends and its cells' labels come from "stringd.": a stored one longer than
// its row stops at the frame's right edge instead of writing over it.
TEST_F(ResultsTest, OverlongGridLegendsLeaveTheFrameStanding) {
  StartWithThirtyResults();
  ws->data.WorkstationText.resize(80);
  ws->data.WorkstationText[45] = std::string(90, 'U');  // the upper row's legend
  ws->data.WorkstationText[46] = std::string(90, 'L');
  ws->data.WorkstationText[line::kFirstCellLabel + 9 - 1] = std::string(20, 'U');  // last cell
  Keys({"C", "<Enter>", "<Left>"});  // the highlight wraps to the upper row's last cell
  Run();
  EXPECT_TRUE(OnCell(9));
  // The grid's cells are drawn over the legends; their ends are the legends' own.
  EXPECT_EQ(Region(21, 60, 78), std::string(19, 'U'));
  EXPECT_EQ(Region(22, 60, 78), std::string(19, 'L'));
  for (int row : {21, 22})
    EXPECT_EQ(static_cast<uint8_t>(Region(row, 79, 79)[0]), foundation::glyph::kVertical) << row;
}

TEST_F(ResultsTest, TwentyFirstEscReachesTheMainMenuAfterTwentyOneChoices) {
  StartWithThirtyResults();
  Keys({"C", "<Enter>", "<Right>"});
  // Cell 1 (General) chosen 21 times: its summary, then its list again.
  for (int i = 0; i < 21; ++i) Keys({"<Enter>", "<Enter>"});
  Then([&] { EXPECT_EQ(ws->ScreenHistory.size(), 20u); });
  for (int i = 0; i < 20; ++i) Keys({"<Esc>"});
  Then([&] {
    EXPECT_TRUE(ws->ScreenHistory.empty());
    EXPECT_TRUE(Shows(ws->Text(27)));
    EXPECT_FALSE(Shows("Main Menu"));
  });
  Keys({"<Esc>"});
  Run();
  EXPECT_TRUE(Shows("Main Menu"));
}

TEST_F(ResultsTest, BackUpRestoresTheDiagnosisOfTheTitle) {
  StartWithThirtyResults();
  ws->CurrentScreen = ScreenId::kGeneral;
  ws->ScreenTitle = ws->Text(27);
  ws->CurrentDisease = 7;
  ws->SecondDisease = 9;
  PushHistory(*ws);
  ws->CurrentDisease = 0;
  ws->SecondDisease = 0;
  ws->CurrentScreen = ScreenId::kWeighted;
  Keys({"<Enter>"});  // the threshold of the General run that backing up starts
  try {
    BackUp(*ws);
  } catch (const platform::ScriptExhausted&) {
  }
  EXPECT_EQ(ws->CurrentDisease, 7);
  EXPECT_EQ(ws->SecondDisease, 9);
  EXPECT_EQ(ws->CurrentScreen, ScreenId::kGeneral);
}

TEST_F(ResultsTest, BackingUpToAnEmptiedAnalysisRunsItAgain) {
  StartWithThirtyResults();
  // General, then Weighted from the grid; deleting a Weighted diagnosis empties every list.
  Keys({"C", "<Enter>", "<Right>", "<Right>", "<Right>", "<Enter>"});
  Then([&] {
    EXPECT_TRUE(Shows(ws->Text(43)));
    EXPECT_EQ(ws->analysis.WeightedCount(), 30);
  });
  Keys({"<Down>", "<Left>", "<Enter>", "1", "<Enter>", "<Enter>"});
  Then([&] {
    EXPECT_EQ(ws->analysis.GeneralCount(), 0);
    EXPECT_EQ(ws->analysis.WeightedCount(), 29);
  });
  Keys({"<Esc>"});
  Run();
  EXPECT_TRUE(Shows("Number of possible diagnoses: 29"));
}

TEST_F(ResultsTest, AnalysisKeysNeedAttributes) {
  AddDisease("Alpha", {{1}});
  Start();
  for (const char* key : {"C", "D", "E", "F", "O", "P", "Q"}) {
    ExpectBeeps(1, {key});
    Then([&, key] { EXPECT_TRUE(Shows("No attributes to analyze,")) << key; });
    Keys({"<Enter>"});
  }
  // Another key only beeps, and the menu stays as it is.
  ExpectBeeps(1, {"Z"});
  Keys({"M"});
  Run();
  EXPECT_TRUE(Shows(ws->Text(60)));
}

TEST_F(ResultsTest, AttributeCellsNeedAnAnalysisAndOnlyUnsupportingIsSilent) {
  AddDisease("Alpha", {{1}});
  Start();
  // From the Reference screen of disease 1, no analysis run: cells 7, 8 and 9 in turn.
  for (auto [cell, beeps] : {std::pair{7, 0}, {8, 1}, {9, 1}}) {
    Keys({"M", "1", "<Enter>"});
    Then([&, cell = cell] { EXPECT_TRUE(Shows(ws->Text(29))) << cell; });
    // The highlight stays where the last screen left it: from cell 0 to 7, then one on.
    for (int step = 0; step < (cell == 7 ? 7 : 1); ++step) Keys({"<Right>"});
    ExpectBeeps(beeps, {"<Enter>"});
    Then([&, cell = cell] { EXPECT_TRUE(Shows("An analysis has not been run yet,")) << cell; });
    Keys({"<Enter>"});
    Then([&] { EXPECT_TRUE(Shows("Main Menu")); });
  }
  Run();
}

TEST_F(ResultsTest, PairedResultsRefuseTheSingleDiagnosisCells) {
  AddDisease("Alpha", {{1}, {2}});
  AddDisease("Beta", {{2}, {3}});
  AddDisease("Gamma", {{3}});
  Start();
  EnterAttributes(1, 3);
  Keys({"D"});
  Then([&] {
    EXPECT_TRUE(Shows("Possible paired diagnoses"));
    EXPECT_EQ(ws->analysis.PairCount(), 3);
  });
  Keys({"<Right>", "<Right>", "<Right>", "<Right>"});
  ExpectBeeps(1, {"<Enter>"});
  Then([&] { EXPECT_TRUE(Shows(ws->Text(61))); });
  Keys({"<Enter>"});
  Run();
  EXPECT_TRUE(Shows("Possible paired diagnoses"));
  EXPECT_EQ(ws->analysis.ResultMode, engine::Analysis::kPaired);
}

TEST_F(ResultsTest, WeightedScoresShowTheirSign) {
  AddDisease("Alpha", {{1, 90}, {2}});
  AddDisease("Beta", {{2}});
  Start();
  ws->analysis.AddEnteredAttribute(engine::FormatEnteredAttribute('+', 1, "Attribute"));
  ws->analysis.AddEnteredAttribute(engine::FormatEnteredAttribute('-', 2, "Attribute"));
  Keys({"E"});
  Run();
  // Alpha: (100 + 90) - (80 + 50) = 60; Beta only loses.
  EXPECT_EQ(Region(4, 34, 39), "Weight");
  EXPECT_EQ(Region(6, 1, 8), " 1 Alpha");
  EXPECT_EQ(Region(6, 34, 39), "   +60");
  EXPECT_EQ(Region(7, 34, 39), "  -130");
}

// Cell 12 takes only the positions of the page shown: a position of another page would
// exclude a diagnosis the user cannot see and blank a line of this page.
TEST_F(ResultsTest, DeletionTakesOnlyPositionsOfThePageShown) {
  const struct {
    bool secondPage;
    const char* typed;
    bool taken;
  } cases[] = {
      {false, "1", true},  {false, "28", true}, {false, "29", false}, {true, "1", false},
      {true, "28", false}, {true, "29", true},  {true, "30", true},
  };
  for (const auto& c : cases) {
    const std::string which = std::string(c.secondPage ? "page 2, " : "page 1, ") + c.typed;
    model.diseases.clear();
    StartWithThirtyResults();
    const int position = std::stoi(c.typed);
    // Row and column of the position on its page: 14 rows, two columns of 28 a page.
    const int onPage = (position - 1) % 28;
    const int row = 6 + onPage % 14, column = onPage < 14 ? 1 : 41;
    auto listed = std::make_shared<std::vector<int16_t>>();
    auto shownBefore = std::make_shared<std::string>();
    Keys({"C", "<Enter>"});
    if (c.secondPage) Keys({"<Space>"});
    Keys({"<Down>", "<Right>", "<Right>", "<Enter>"});
    Then([this, listed, shownBefore, row, column] {
      *listed = ws->analysis.GeneralDiseases;
      *shownBefore = Region(row, column, column + 38);
    });
    ExpectBeeps(c.taken ? 0 : 1, {c.typed, "<Enter>"});
    Then([this, c, which, shownBefore, row, column] {
      const bool onThisPage = (std::stoi(c.typed) > 28) == c.secondPage;
      if (c.taken) {
        EXPECT_EQ(Region(row, column, column + 38), std::string(39, ' ')) << which;
      } else if (onThisPage) {
        EXPECT_EQ(Region(row, column, column + 38), *shownBefore) << which;
      }
      // The page shown keeps every other line.
      const int other = row == 6 ? 7 : 6;
      EXPECT_NE(Region(other, 1, 4), "    ") << which;
      EXPECT_EQ(ws->analysis.ExcludedDiseases.size(), c.taken ? 1u : 0u) << which;
    });
    Keys({"<Esc>"});
    if (c.taken) Keys({"<Enter>"});  // the summary of the run again
    Run();
    std::vector<int16_t> expected = *listed;
    if (c.taken) expected.erase(expected.begin() + (position - 1));
    EXPECT_EQ(ws->analysis.GeneralDiseases, expected) << which;
  }
}

TEST_F(ResultsTest, DeletingIsRefusedOnBayesianResults) {
  AddDisease("Alpha", {{1}});
  Start();
  EnterAttributes(1, 1);
  Keys({"F", "1", "<Enter>", "1", "<Enter>", "<Enter>"});
  Then([&] { EXPECT_TRUE(Shows("Prob%")); });
  Keys({"<Down>", "<Right>", "<Right>", "<Enter>"});
  Then([&] { EXPECT_TRUE(Shows(ws->Text(62))); });
  Keys({"<Enter>"});
  Run();
  EXPECT_TRUE(Shows("Prob%"));
  EXPECT_EQ(ws->analysis.ResultMode, engine::Analysis::kBayesian);
}

}  // namespace
}  // namespace zel::workstation::testing
