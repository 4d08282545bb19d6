// Entering and editing the patient's attributes.
#include "foundation/screen.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation_fixture.h"

namespace zel::workstation::testing {
namespace {

class AttributeEntryTest : public WorkstationTest {
 protected:
  void Enter(int first, int count, char marker = '+') {
    for (int a = first; a < first + count; ++a) {
      char name[32];
      std::snprintf(name, sizeof name, "Attribute %04d", a);
      ASSERT_EQ(ws->analysis.AddEnteredAttribute(engine::FormatEnteredAttribute(marker, a, name)),
                engine::AddOutcome::kAdded);
    }
  }
  bool RowHas(int row, const std::string& text) const {
    return Row(row).find(text) != std::string::npos;
  }
};

TEST_F(AttributeEntryTest, NumberModeMarksEssentialAndAbsentAndRefusesRepeats) {
  Start();
  ExpectBeeps(0, {"A", "N", "<Enter>", "*12", "<Enter>", "-14", "<Enter>"});
  Then([&] {
    EXPECT_EQ(Entered(),
              (std::vector<std::string>{"*00012Attribute 0012", "-00014Attribute 0014"}));
    // The list shows the entries: the absent one with "No ", the essential mark hidden.
    EXPECT_TRUE(RowHas(4, "   1  Attribute 0012"));
    EXPECT_TRUE(RowHas(5, "   2  No Attribute 0014"));
  });
  ExpectBeeps(1, {"12", "<Enter>"});
  ExpectBeeps(1, {"-12", "<Enter>"});
  Run();
  EXPECT_EQ(Entered().size(), 2u);
}

TEST_F(AttributeEntryTest, NumberFieldTakesOnlyOneToTheAttributeCount) {
  Start();
  Keys({"A", "N", "<Enter>"});
  for (const char* typed : {"0", "0.4", "-0.2", "*-3", "*0", "x"}) {
    Then([&, typed] { SCOPED_TRACE(typed); });
    ExpectBeeps(1, {typed, "<Enter>"});
    Then([&] { EXPECT_TRUE(Entered().empty()); });
  }
  // A value above the bound is refused as it is typed; the field starts again.
  ExpectBeeps(1, {"61"});
  // A fraction is rounded, a half away from zero.
  ExpectBeeps(0, {"2.5", "<Enter>"});
  Run();
  EXPECT_EQ(Entered(), std::vector<std::string>{"+00003Attribute 0003"});
}

TEST_F(AttributeEntryTest, ClassListItemsCanBeChosenOnlyOnceListed) {
  SetAttributes(100);  // 50 Signs: a page of 36, then 14
  Start();
  Keys({"A", "1", "<Enter>"});
  Then([&] { EXPECT_TRUE(Shows("ZEL/D: Signs")); });
  // Only 36 items are listed: 40 is refused as it is typed.
  ExpectBeeps(1, {"40"});
  Then([&] { EXPECT_TRUE(Entered().empty()); });
  ExpectBeeps(0, {"<Space>", "-40", "<Enter>"});
  Run();
  // Item 40 of the Signs (by wording) is attribute 79, shown again in reverse at its place.
  EXPECT_EQ(Entered(), std::vector<std::string>{"-00079Attribute 0079"});
  EXPECT_EQ(Region(7, 8, 24), "No Attribute 0079");
  EXPECT_EQ(Attribute(7, 8), foundation::ColorAttribute(0, 7));
}

TEST_F(AttributeEntryTest, EmptyClassListBeepsAndEscBacksUp) {
  model.classifications = {"Empty", "Signs", "Symptoms"};
  Start();
  Keys({"A", "1", "<Enter>"});
  Then([&] { EXPECT_TRUE(Shows("ZEL/D: Empty")); });
  ExpectBeeps(1, {"1", "<Enter>"});
  Keys({"<Esc>"});
  Run();
  EXPECT_TRUE(Shows("Classifications Menu"));
  EXPECT_TRUE(Entered().empty());
}

TEST_F(AttributeEntryTest, HundredthAttributeEndsAtTheMainMenuAndTheMenuRefusesMore) {
  SetAttributes(120);
  Start();
  Enter(1, 99);
  Keys({"A", "N", "<Enter>", "100", "<Enter>"});
  Then([&] {
    EXPECT_EQ(Entered().size(), 100u);
    EXPECT_TRUE(Shows(ws->Text(63)));
  });
  Keys({"<Enter>"});
  Then([&] { EXPECT_TRUE(Shows("Main Menu")); });
  Keys({"A"});
  Run();
  EXPECT_TRUE(Shows(ws->Text(63)));
  EXPECT_EQ(Entered().size(), 100u);
}

TEST_F(AttributeEntryTest, DeletingOnThePageShownRedisplaysThatPage) {
  Start();
  Enter(1, 40);
  Keys({"B", "<Space>"});
  Then([&] { EXPECT_TRUE(RowHas(4, "  37  Attribute 0037")); });
  Keys({"D", "5", "<Enter>"});
  Run();
  ASSERT_EQ(Entered().size(), 39u);
  // The second page again, now starting with the former entry 38.
  EXPECT_TRUE(RowHas(4, "  37  Attribute 0038"));
  EXPECT_TRUE(RowHas(6, "  39  Attribute 0040"));
  EXPECT_FALSE(Shows("Attribute 0001"));
  EXPECT_EQ(Entered()[4], "+00006Attribute 0006");
}

// A handed-over entry keeps the name it came with, of any length: the list stops it at the
// frame's right edge.
TEST_F(AttributeEntryTest, AnOverlongHandedOverNameStopsAtTheFrame) {
  Start();
  ws->analysis.AddEnteredAttribute("+00092" + std::string(90, 'N'));
  Keys({"B"});
  Run();
  EXPECT_EQ(Region(4, 60, 78), std::string(19, 'N'));
  EXPECT_EQ(static_cast<uint8_t>(Region(4, 79, 79)[0]), foundation::glyph::kVertical);
}

TEST_F(AttributeEntryTest, DeleteFieldRefusalsAndDeleteAll) {
  Start();
  Enter(1, 3);
  Keys({"B", "D"});
  // "4" beeps as it is typed and once more as the empty field it leaves.
  for (auto [typed, beeps] : {std::pair{"0", 1}, {"4", 2}, {"1x", 1}, {"-1", 1}}) {
    ExpectBeeps(beeps, {typed, "<Enter>"});
    Then([&, typed = typed] { EXPECT_EQ(Entered().size(), 3u) << typed; });
  }
  ExpectBeeps(1, {"<Enter>"});  // an empty field
  Keys({"a", "<Enter>"});
  Then([&] {
    EXPECT_TRUE(Entered().empty());
    EXPECT_TRUE(Shows("Main Menu"));
  });
  Keys({"B"});
  Run();
  EXPECT_TRUE(Shows("No attributes to edit, "));
}

TEST_F(AttributeEntryTest, EveryChangeOfTheAttributesEmptiesTheResults) {
  AddDisease("Alpha", {{1}, {2}});
  Start();
  Enter(1, 2);
  Keys({"C", "<Enter>"});
  Then([&] { ASSERT_GT(ws->analysis.GeneralCount(), 0); });
  Keys({"<Esc>", "A", "N", "<Enter>", "3", "<Enter>"});
  Then([&] { EXPECT_FALSE(ws->analysis.HasAnyResults()); });
  Keys({"<Esc>", "<Esc>", "C", "<Enter>"});
  Then([&] { ASSERT_GT(ws->analysis.GeneralCount(), 0); });
  Keys({"<Esc>", "B", "D", "1", "<Enter>"});
  Run();
  EXPECT_FALSE(ws->analysis.HasAnyResults());
  EXPECT_EQ(Entered().size(), 2u);
}

}  // namespace
}  // namespace zel::workstation::testing
