// Changing a disease through the change menu on a headless kbmgr: each item written as one
// change and judged by the checker and by the bytes the files must hold.
#include <gtest/gtest.h>

#include "foundation/shared_state.h"
#include "kbmgr_fixture.h"
#include "knowledge_base/file_set/checker.h"
#include "tests/common/hex.h"

namespace zel::kb_editor::testing {
namespace {
using zel::testing::Hex;
using zel::testing::ToHex;

class ChangeMenuTest : public KbmgrTest {
 protected:
  ChangeMenuTest() {
    AddDisease("Alpha", {{1}, {2, 3, true}});
    AddDisease("Beta", {{3}, {4}, {5}, {6}, {7}});
    model.diseases[1].chains[0] = {"Crowds", "Winter"};
    Write();
    PutProgramFile("zeleditr");
    NewMachine();
  }
  // Main menu, B, the disease by its number: the change menu.
  void Choose(int disease) { Keys({"B", std::to_string(disease), "<Enter>"}); }
  std::string Record(const std::string& file, int record, int length) const {
    const std::string bytes = ReadFile(file);
    const size_t at = static_cast<size_t>(record - 1) * static_cast<size_t>(length);
    return at < bytes.size() ? bytes.substr(at, static_cast<size_t>(length)) : "";
  }
  std::string List(int disease) const { return ToHex(Record("attribin.zel", disease, 100)); }
  std::vector<std::string> Check() const { return zelkb::CheckKnowledgeBase(directory); }
  // Every file's bytes but the lock file's.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
      if (entry.is_regular_file() && entry.path().filename().string().rfind(".zel-lock", 0) != 0)
        files[entry.path().filename().string()] = ReadFile(entry.path().filename().string());
    return files;
  }
};

std::string Blanks(size_t n) {
  return std::string(n, ' ');
}

TEST_F(ChangeMenuTest, ShowsTheMenuAndEscGoesBackToTheSelection) {
  Choose(2);
  Then([this] {
    EXPECT_NE(Row(2).find("ZEL/M: Changing Beta"), std::string::npos) << Screen();
    EXPECT_EQ(Region(6, 7, 16), "ATTRIBUTES");
    EXPECT_EQ(Region(13, 13, 24), "an attribute");
    EXPECT_EQ(Region(16, 54, 61), "diseases");
    EXPECT_EQ(Region(17, 43, 66), "K)  Change COMPLICATIONS");
    EXPECT_EQ(Attribute(6, 41), 15);
  });
  ExpectBeeps(1, {"Z"});
  Keys({"<Esc>"});
  Then([this] { EXPECT_TRUE(Shows(": Selecting a disease")) << Screen(); });
  Keys({"<Esc>"});
  Then([this] { EXPECT_TRUE(Shows("Main Menu")); });
  Run();
}

TEST_F(ChangeMenuTest, AddingPutsTheNewEntriesAfterTheOldOnesInBothDirections) {
  Choose(1);
  // No viewing; Signs line 3 (Attribute 0005) at 40 %.
  Keys({"A", "n", "<Enter>", "1", "<Enter>", "3", "<Enter>", "<Enter>", "4", "<Enter>"});
  // Attribute 0001 is listed already: it beeps.
  ExpectBeeps(1, {"1", "<Enter>", "1", "<Enter>"});
  Keys({"S", "<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Changing Alpha")) << Screen(); });
  Run();
  EXPECT_EQ(Check(), std::vector<std::string>{});
  // 1201 x 4 + 1 = 4805; 1201 x 2 + 2 + 12010 = 14414; 1201 x 3 + 5 = 3608.
  EXPECT_EQ(List(1), ToHex(Hex("C5 12 4E 38 18 0E") + Blanks(94)));
  // Attribute 0005: Beta's 10 x 2 + 4 = 24, then Alpha's 10 + 3 = 13.
  EXPECT_EQ(ToHex(Record("ds.zel", 5, 40).substr(0, 6)), "18 00 0D 00 00 00");
}

TEST_F(ChangeMenuTest, DeletingMarksSeveralAndRefusesRepeatsAndNumbersPastTheList) {
  Choose(2);
  Keys({"B", "3", "<Enter>"});
  ExpectBeeps(1, {"3", "<Enter>"});  // marked already
  ExpectBeeps(1, {"6"});             // past the list of five
  Keys({"<Backspace>", "5", "<Enter>"});
  Then([this] {
    // The marked numbers shown bright in their places.
    EXPECT_EQ(Attribute(6, 4), 15) << Screen();
    EXPECT_EQ(Attribute(5, 4), 7);
  });
  Keys({"<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Changing Beta")) << Screen(); });
  // Nothing marked: the main menu.
  Keys({"B", "<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Main Menu")) << Screen(); });
  Run();
  EXPECT_EQ(Check(), std::vector<std::string>{});
  // Attributes 3, 4, 6 stay at 50 %: 1201 x 4 + a = 4807, 4808, 4810.
  EXPECT_EQ(List(2), ToHex(Hex("C7 12 C8 12 CA 12") + Blanks(94)));
  EXPECT_EQ(ToHex(Record("ds.zel", 5, 40).substr(0, 2)), "00 00");
  EXPECT_EQ(ToHex(Record("ds.zel", 7, 40).substr(0, 2)), "00 00");
}

TEST_F(ChangeMenuTest, SubstitutionKeepsThePlaceAndRefusesAnAttributeListedElsewhere) {
  Choose(1);
  ExpectBeeps(1, {"C", "3", "<Enter>"});  // past the list of two
  // Entry 2 (attribute 2) by Attribute 0001, listed at entry 1: beeps.
  Keys({"2", "<Enter>"});
  ExpectBeeps(1, {"N", "<Enter>", "1", "<Enter>"});
  // By itself at 90 %, no longer essential.
  Keys({"N", "<Enter>", "2", "<Enter>", "n", "<Enter>", "9", "<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Substituting")) << Screen(); });
  Keys({"<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Main Menu")) << Screen(); });
  Run();
  EXPECT_EQ(Check(), std::vector<std::string>{});
  // 1201 x 4 + 1 = 4805; 1201 x 8 + 2 = 9610.
  EXPECT_EQ(List(1), ToHex(Hex("C5 12 8A 25") + Blanks(96)));
  EXPECT_EQ(ToHex(Record("ds.zel", 2, 40).substr(0, 4)), "12 00 00 00");
}

TEST_F(ChangeMenuTest, RenamingRefusesTheOwnNameAndKeepsTheOrder) {
  Choose(2);
  Keys({"D", "Beta  ", "<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Beta is already present;")) << Screen(); });
  Keys({"<Enter>", "Aardvark", "<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Changing Aardvark")) << Screen(); });
  Keys({"E", "0.25", "<Enter>"});
  Keys({"F", "123.45", "<Enter>"});
  ExpectBeeps(1, {"G", "999", "<Enter>"});  // no DRG 999
  Keys({"<Esc>"});
  Run();
  EXPECT_EQ(Check(), std::vector<std::string>{});
  EXPECT_EQ(Record("disease.zel", 2, 30), "Aardvark" + Blanks(22));
  EXPECT_EQ(ToHex(ReadFile("disorder.zel").substr(7, 6)), "02 00 02 00 01 00");
  // .25 x 62500 - 32768 = -17143.
  EXPECT_EQ(ToHex(ReadFile("prev.zel").substr(7 + 4, 2)), "09 BD");
  EXPECT_EQ(Record("icd9cm.zel", 2, 6), "123.45");
}

TEST_F(ChangeMenuTest, AssociationEditorWritesOnEnterAndLeavesEverythingOnEsc) {
  const auto before = Files();
  Choose(2);
  // Insert before 1, change 2, delete 3; then Esc: nothing written.
  Keys({"I", "I", "1", "<Enter>", "Heat", "<Enter>", "C", "2", "<Enter>", "Dust", "<Enter>", "D",
        "3", "<Enter>", "<Esc>"});
  Then([&] { EXPECT_EQ(Files(), before); });
  // The same, then Enter: two lines in place of the two old ones.
  Keys({"I", "I", "1", "<Enter>", "Heat", "<Enter>", "C", "2", "<Enter>", "Dust  storm", "<Enter>",
        "D", "3", "<Enter>"});
  ExpectBeeps(1, {"D", "3", "<Enter>"});  // past the end
  Keys({"<Esc>", "<Enter>"});
  Run();
  EXPECT_EQ(Check(), std::vector<std::string>{});
  // Two lines in the two records of the old chain (5 and 6 after Alpha's none): in place.
  const std::string starts = Record("dispoint.zel", 2, 16);
  EXPECT_EQ(ToHex(starts.substr(0, 4)), "00 00 00 81");
  EXPECT_EQ(Record("predis.zel", 1, 34), Hex("00 00 00 82") + "Heat" + Blanks(26));
  EXPECT_EQ(Record("predis.zel", 2, 34), Hex("00 00 00 00") + "Dust storm" + Blanks(20));
}

TEST_F(ChangeMenuTest, CommentsGoToTheEditorAndAreStoredOnEscOnly) {
  Choose(2);
  Keys({"H"});
  started.reset();
  Run();
  ASSERT_TRUE(started.has_value()) << Screen();
  foundation::SharedState state = *foundation::Deserialize(*started->sharedState);
  EXPECT_EQ(state.handover.EditMode, "2");
  EXPECT_EQ(state.disease.CurrentDisease, 2);
  EXPECT_EQ(state.editing.PredisposingCount, 2);
  EXPECT_TRUE(state.editing.CommentLines.empty());

  // Ctrl+Esc: nothing written, the change menu again.
  const auto before = Files();
  foundation::SharedState aborted = state;
  aborted.editing.CommentLines = {"Lost.\xff"};
  aborted.handover.EditorAborted = true;
  NewMachine();
  Then([this] { EXPECT_TRUE(Shows("Changing Beta")) << Screen(); });
  Run(platform::Handover{headless->machine.video, foundation::Serialize(aborted)});
  EXPECT_EQ(Files(), before);

  // Esc with an open line: stored as a new chain, the open line with its mark.
  state.editing.CommentLines = {"Spreads in spring.\xff"};
  state.editing.OpenLine = "Rare";
  NewMachine();
  Then([this] { EXPECT_TRUE(Shows("Changing Beta")) << Screen(); });
  Run(platform::Handover{headless->machine.video, foundation::Serialize(state)});
  EXPECT_EQ(Check(), std::vector<std::string>{});
  EXPECT_EQ(ToHex(Record("dispoint.zel", 2, 16).substr(12, 4)), "00 00 00 81");
  EXPECT_EQ(Record("cmts.zel", 1, 40),
            Hex("00 00 00 82") + "Spreads in spring.\xff" + std::string(17, '\x7f'));
  EXPECT_EQ(Record("cmts.zel", 2, 40), Hex("00 00 00 00") + "Rare\xff" + std::string(31, '\x7f'));
}

}  // namespace
}  // namespace zel::kb_editor::testing
