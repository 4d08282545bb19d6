// Choosing the disease to delete: by number, by up to three letters, from the list in name
// order; a removed record and a number past the count are not taken.
#include "kbmgr_fixture.h"

namespace zel::kb_editor::testing {
namespace {

class SelectionTest : public KbmgrTest {
 protected:
  SelectionTest() {
    for (const char* name : {"Croup", "Asthma", "Bronchitis", "Cardiac arrest", "Cough reflex"})
      AddDisease(name, {{1}});
    Write();
    NewMachine();
  }
  // Keys ending on the confirmation screen of the disease chosen; its name is the subtitle.
  void ExpectChosen(const std::string& name) {
    Then([this, name] {
      EXPECT_TRUE(Shows("ZEL/M: Deleting " + name)) << Screen();
      EXPECT_TRUE(Shows("To continue press appropriate key."));
    });
    Keys({"<Esc>"});
  }
  // `text` shown at (row, column).
  void ExpectAt(int row, int column, const std::string& text) const {
    EXPECT_EQ(Region(row, column, column + static_cast<int>(text.size()) - 1), text)
        << "at " << row << ", " << column;
  }
};

TEST_F(SelectionTest, ByNumberLettersOrTheListInNameOrder) {
  Keys({"c"});
  Then([this] {
    EXPECT_TRUE(Shows("ZEL/M: Selecting a disease")) << Screen();
    ExpectAt(23, 4, "<Esc>=BU   <Enter>=List    NUMBER or up to 3 LETTERS of the disease:");
  });
  Keys({"3", "<Enter>"});
  ExpectChosen("Bronchitis");

  // Letters of either case; one letter lists every name that starts with it, in number order.
  Keys({"c", "c", "<Enter>"});
  Then([this] {
    ExpectAt(4, 2, "   1  Croup");
    ExpectAt(5, 2, "   4  Cardiac arrest");
    ExpectAt(6, 2, "   5  Cough reflex");
    ExpectAt(23, 4, "     Enter number next to disease:");
  });
  Keys({"4", "<Enter>"});
  ExpectChosen("Cardiac arrest");

  Keys({"c", "COU", "<Enter>", "5", "<Enter>"});
  ExpectChosen("Cough reflex");

  // Enter on the empty field: every disease in name order.
  Keys({"c", "<Enter>"});
  Then([this] {
    ExpectAt(4, 2, "   2  Asthma");
    ExpectAt(5, 2, "   3  Bronchitis");
    ExpectAt(8, 2, "   1  Croup");
  });
  Keys({"2", "<Enter>"});
  ExpectChosen("Asthma");

  Keys({"c", "zq", "<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("No disease found which starts with zq;")) << Screen(); });
  Keys({"<Enter>"});
  ExpectBeeps(2, {"<Space>", "0", "<Enter>"});
  Keys({"<Esc>"});
  Then([this] { EXPECT_TRUE(Shows("ZEL/M: Main Menu")) << Screen(); });
  Keys({"p"});
  Run();
  EXPECT_TRUE(quit);
}

}  // namespace
}  // namespace zel::kb_editor::testing
