// Creating an attribute through the menu's D: the classification (new or chosen), the
// wording, the similar attributes, the cost; and the refusals on the way.
#include "file_bytes.h"
#include "kb_editor/attributes/pending_items.h"
#include "kbmgr_fixture.h"

namespace zel::kb_editor::testing {
namespace {

class CreateAttributeTest : public KbmgrTest {
 protected:
  CreateAttributeTest() {
    SetAttributes(4);  // odd ones Signs, even ones Symptoms
    AddDisease("Alpha", {{1}, {2}});
  }
  void Start() {
    Write();
    before = Files();
    NewMachine();
  }
  std::map<std::string, std::string> before;
};

// The real 4-byte form of a cost as written by hand: 12.5 and 0 (MBF single precision).
const std::string kCost12_5{"\x00\x00\x48\x84", 4};
const std::string kCostZero(4, '\0');

TEST_F(CreateAttributeTest, InAnExistingClassificationWithItsCost) {
  Start();
  Keys({"d"});
  Then([this] {
    EXPECT_TRUE(Shows("ZEL/M: Creating a new attribute")) << Screen();
    EXPECT_EQ(Region(5, 4, 11), " 1 Signs");
    EXPECT_EQ(Region(5, 29, 39), " 2 Symptoms");
  });
  Keys({"<Enter>", "2", "<Enter>", "Zebra stripes   ", "<Enter>", "12.5", "<Enter>", "p"});
  Run();
  ASSERT_TRUE(quit);
  EXPECT_EQ(CheckFindings(), "");
  const auto after = Files();
  EXPECT_EQ(RecordOf(after.at("attriran.zel"), 5, 30), Padded("Zebra stripes", 30));
  EXPECT_EQ(RecordOf(after.at("attrcost.zel"), 5, 4), kCost12_5);
  EXPECT_EQ(after.at("Symptoms.zel"),
            "00002Attribute 0002\r\n00004Attribute 0004\r\n"
            "00005Zebra stripes\r\n");
  EXPECT_EQ(after.at("key.zel").substr(0, 6), " 1 , 5");
  EXPECT_EQ(ArrayElement(after.at("attorder.zel"), 0), 5);
  EXPECT_EQ(ArrayElement(after.at("attorder.zel"), 5), 5);  // "Z" sorts last
  const std::vector<std::string> changed = Changed(before, after);
  EXPECT_EQ(changed,
            (std::vector<std::string>{"Symptoms.zel", "atindex1.zel", "atindex2.zel",
                                      "attorder.zel", "attrcost.zel", "attriran.zel", "key.zel"}));
}

TEST_F(CreateAttributeTest, NewClassificationsAreNormalizedAndSortedIntoClass) {
  const struct {
    const char* typed;
    const char* stored;
    const char* classFile;
    const char* classLines;
  } cases[] = {
      {"A/B TEST", "A-B_TEST", "A-B_TEST.zel", "A-B_TEST\r\nSigns\r\nSymptoms\r\n"},
      {"A+B", "A&B", "A&B.zel", "A&B\r\nSigns\r\nSymptoms\r\n"},
      {"Xray findings", "Xray_findings", "Xray_fin.zel", "Signs\r\nSymptoms\r\nXray_findings\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    Start();
    Keys({"d", "y", "<Enter>", c.typed, "<Enter>", "Quartz dust", "<Enter>", "<Enter>", "p"});
    Run();
    ASSERT_TRUE(quit);
    EXPECT_EQ(CheckFindings(), "");
    const auto after = Files();
    EXPECT_EQ(after.at("class.zel"), c.classLines);
    ASSERT_TRUE(after.count(c.classFile)) << c.classFile;
    EXPECT_EQ(after.at(c.classFile), "00005Quartz dust\r\n");
    EXPECT_EQ(RecordOf(after.at("attrcost.zel"), 5, 4), kCostZero);
  }
}

TEST_F(CreateAttributeTest, RefusedValuesAskAgainAndEscWritesNothing) {
  Start();
  Keys({"d", "x", "<Enter>"});  // neither y nor n
  Then([this] { EXPECT_EQ(Beeps(), 1); });
  Keys({"y", "<Enter>", "sIGNS", "<Enter>"});  // "Signs" on a disk that ignores case
  Then([this] {
    EXPECT_TRUE(Shows("The classification entered is the same as a current classification;"))
        << Screen();
  });
  Keys({"<Enter>", "dmcodes", "<Enter>"});  // a data-base file's name
  Then([this] { EXPECT_TRUE(Shows("is the same as a current")) << Screen(); });
  Keys({"<Enter>", "<Esc>", "n", "<Enter>", "3", "<Enter>"});  // no third classification
  Then([this] { EXPECT_EQ(Beeps(), 3); });  // the digit beyond the bound, the empty field
  Keys({"1", "<Enter>"});
  ExpectBeeps(2, {"Cost $5", "<Enter>", "<Space>"});
  Keys({"Attribute 0003", "<Enter>"});  // an existing wording
  Then([this] { EXPECT_TRUE(Shows("Attribute 0003 is already present;")) << Screen(); });
  Keys({"<Enter>", "Quartz", "<Enter>"});
  ExpectBeeps(3, {"-1", "<Enter>", "abc", "<Enter>", "<Space>"});
  Keys({"<Esc>", "<Esc>", "<Esc>", "<Esc>"});  // cost, wording, choice, question: the menu
  Then([this] { EXPECT_TRUE(Shows("ZEL/M: Main Menu")) << Screen(); });
  Keys({"p"});
  Run();
  ASSERT_TRUE(quit);
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
}

TEST_F(CreateAttributeTest, ASimilarWordingIsShownAndAnExistingOneMayBeTakenInstead) {
  Start();
  Keys({"d", "n", "<Enter>", "1", "<Enter>", "Attributes galore", "<Enter>"});
  Then([this] {
    EXPECT_TRUE(Shows("ZEL/M: Attributes similar to Attributes galore")) << Screen();
    EXPECT_TRUE(Shows("   3 Attribute 0003")) << Screen();
  });
  ExpectBeeps(1, {"q"});
  Keys({"n"});
  ExpectBeeps(1, {"0", "<Enter>"});  // not among those listed
  Keys({"3", "<Enter>"});            // taken instead: nothing to write from item D
  Then([this] { EXPECT_TRUE(Shows("ZEL/M: Main Menu")) << Screen(); });
  Keys({"d", "n", "<Enter>", "1", "<Enter>", "Attributes galore", "<Enter>", "y", "<Enter>", "p"});
  Run();
  ASSERT_TRUE(quit);
  EXPECT_EQ(CheckFindings(), "");
  EXPECT_EQ(RecordOf(ReadFile("attriran.zel"), 5, 30), Padded("Attributes galore", 30));
  EXPECT_EQ(ReadFile("Signs.zel"),
            "00001Attribute 0001\r\n00003Attribute 0003\r\n00005Attributes galore\r\n");
}

TEST_F(CreateAttributeTest, TheTwelveHundredthIsAllowedAndTheNextShowsTheLimit) {
  SetAttributes(1199);
  Start();
  Keys({"d", "n", "<Enter>", "1", "<Enter>", "Zz last one", "<Enter>", "<Enter>"});
  Keys({"d"});
  Then([this] { EXPECT_TRUE(Shows("(1200) of attributes")) << Screen(); });
  Keys({"<Enter>", "p"});
  Run();
  ASSERT_TRUE(quit);
  EXPECT_EQ(ReadFile("key.zel").substr(0, 9), " 1 , 1200");
  EXPECT_EQ(CheckFindings(), "");
}

TEST_F(CreateAttributeTest, FiftyClassificationsShowTheLimitAndGoStraightToTheChoice) {
  model.classifications.clear();
  for (int c = 0; c < 50; ++c) model.classifications.push_back("Class" + std::to_string(100 + c));
  for (auto& attribute : model.attributes) attribute.classification = "Class100";
  Start();
  Keys({"d"});
  Then([this] { EXPECT_TRUE(Shows("(50) of classifications")) << Screen(); });
  Keys({"<Enter>", "50", "<Enter>", "Quartz", "<Enter>", "<Enter>", "p"});
  Run();
  ASSERT_TRUE(quit);
  EXPECT_EQ(ReadFile("Class149.zel"), "00005Quartz\r\n");
  EXPECT_EQ(CheckFindings(), "");
}

// Pending items handed over in the state (a disease being built elsewhere): the wording of a
// pending attribute is taken, a pending classification is offered by its number after the
// others, and all of them are written with each attribute in its classification by name,
// although the new classification sorts before the existing ones.
TEST_F(CreateAttributeTest, PendingItemsAreCheckedAndWrittenByTheirClassificationsNames) {
  Start();
  const auto handover = FromKbaux('D', [](foundation::SharedState& state) {
    state.disease.PendingClasses = {"Aardvark"};
    state.disease.PendingAttributes = {EncodePending({5, "Pending one", "Symptoms", "1.5"}),
                                       EncodePending({6, "Pending two", "Aardvark", "0"})};
  });
  Then([this] { EXPECT_EQ(Region(5, 54, 64), " 3 Aardvark"); });
  Keys({"<Enter>", "3", "<Enter>", "Pending one", "<Enter>"});
  Then([this] { EXPECT_TRUE(Shows("Pending one is already present;")) << Screen(); });
  Keys({"<Enter>", "Quartz", "<Enter>", "<Enter>", "p"});
  Run(handover);
  ASSERT_TRUE(quit);
  EXPECT_EQ(CheckFindings(), "");
  EXPECT_EQ(ReadFile("class.zel"), "Aardvark\r\nSigns\r\nSymptoms\r\n");
  EXPECT_EQ(ReadFile("Aardvark.zel"), "00006Pending two\r\n00007Quartz\r\n");
  EXPECT_EQ(ReadFile("Symptoms.zel"),
            "00002Attribute 0002\r\n00004Attribute 0004\r\n"
            "00005Pending one\r\n");
  EXPECT_EQ(RecordOf(ReadFile("attriran.zel"), 7, 30), Padded("Quartz", 30));
  EXPECT_EQ(ReadFile("key.zel").substr(0, 6), " 1 , 7");
}

}  // namespace
}  // namespace zel::kb_editor::testing
