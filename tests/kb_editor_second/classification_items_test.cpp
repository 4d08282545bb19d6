// I and J, and the class files they leave: a rename carries the class file along, a deleted
// classification's empty class file stays and is taken over by a later name only while empty.
#include <gtest/gtest.h>

#include "tests/kb_editor_second/kbaux_fixture.h"

namespace zel::kbaux_testing {
namespace {

using ClassificationItemsTest = KbauxTest;

// One message serves the names of classifications and those of other files, for a new
// classification as well as for a rename.
const char kSameAsCurrent[] = "The classification entered is the same as a current classification;";

// Adds a fourth classification without attributes; it sorts last, so the tests choose it by the
// number 4.
zelkb::KbModel WithEmptyClassification() {
  zelkb::KbModel m = SmallModel();
  m.classifications.push_back("Zempty");
  return m;
}

// Moves the attributes only. The list of classifications is a separate part of the model, and the
// caller must change it to match.
void Reclassify(zelkb::KbModel& m, const std::string& from, const std::string& to) {
  for (zelkb::AttributeDef& a : m.attributes)
    if (a.classification == from) a.classification = to;
}

// The slash becomes a hyphen and the space an underscore, while capitals are kept: "A/B TEST"
// gives A-B_TEST. The old class file must be gone, not left beside the new one.
TEST_F(ClassificationItemsTest, ARenameStoresTheNameByTheRuleAndRenamesTheClassFile) {
  Run('I', "1\rA/B TEST\r");
  EXPECT_EQ(Violations(), "");
  zelkb::KbModel expected = SmallModel();
  expected.classifications = {"A-B_TEST", "History", "Laboratory"};
  Reclassify(expected, "Findings", "A-B_TEST");
  EXPECT_EQ(Difference(BuiltFrom(expected), DataBaseFiles()), "");
  EXPECT_FALSE(Exists("Findings.zel"));
}

// "Laboratory values" and Laboratory share "Laborato", and HISTORY differs from History only in
// case. KEY would claim the name of key.zel, a file of the data base itself.
TEST_F(ClassificationItemsTest, ANameWhoseFirstEightCharactersCollideIsRefused) {
  for (const char* name : {"Laboratory values", "HISTORY", "KEY", "Prev", "standard"}) {
    SCOPED_TRACE(name);
    const Files before = DataBaseFiles();
    Run('I', std::string("1\r") + name + "\r");
    EXPECT_NE(Screen().find(kSameAsCurrent), std::string::npos) << Screen();
    EXPECT_EQ(Difference(before, DataBaseFiles()), "");
  }
}

TEST_F(ClassificationItemsTest, OnlyAnEmptyClassificationIsDeletedAndItsFileStays) {
  Build(WithEmptyClassification());
  const Files full = DataBaseFiles();
  Run('J', "1\r");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_NE(Screen().find("This classification still has attributes in it,"), std::string::npos)
      << Screen();
  EXPECT_EQ(Difference(full, DataBaseFiles()), "");

  // After Enter and Esc, J is chosen a second time from the menu, and 4 names the empty
  // classification.
  Run('J', std::string(kEnter) + kEsc + "J4\r");
  EXPECT_EQ(Violations(), "");
  // The data base equals one built without Zempty, except for the class file: it stays behind with
  // no content and is therefore added to the expected files by hand.
  Files expected = BuiltFrom(SmallModel());
  expected["Zempty.zel"] = "";
  EXPECT_EQ(Difference(expected, DataBaseFiles()), "");
}

TEST_F(ClassificationItemsTest, ALeftoverClassFileIsTakenOverOnlyWhileEmpty) {
  struct Case {
    const char* name;
    char key;
    std::string keys;
    void (*change)(zelkb::KbModel&);
  };
  const Case cases[] = {
      {"a new classification of G", 'G', "1\r2\rC\rZempty\r",
       [](zelkb::KbModel& m) { m.attributes[5].classification = "Zempty"; }},
      {"a rename", 'I', "1\rZempty\r",
       [](zelkb::KbModel& m) {
         // The renamed classification moves from the front to the end, since the names are kept
         // sorted.
         m.classifications = {"History", "Laboratory", "Zempty"};
         Reclassify(m, "Findings", "Zempty");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(WithEmptyClassification());
    Run('J', "4\r");  // leaves Zempty.zel, empty
    ASSERT_TRUE(Exists("Zempty.zel"));
    Run(c.key, c.keys);
    EXPECT_EQ(Violations(), "");
    // The model with Zempty is the right start for both cases: the classification deleted by J is
    // in use again afterwards. The rename replaces the list completely, so the name does not
    // appear twice.
    zelkb::KbModel expected = WithEmptyClassification();
    c.change(expected);
    EXPECT_EQ(Difference(BuiltFrom(expected), DataBaseFiles()), "");
  }

  // A file under the name that holds lines is never overwritten or merged.
  Build(SmallModel());
  // The file belongs to no classification and is not empty. The copy is taken after it is put
  // there, so the comparison also proves that its line survives both attempts.
  Put("Zold.zel", "00003Cough\r\n");
  const Files before = DataBaseFiles();
  for (const auto& [key, keys] : {std::pair{'G', "1\r2\rC\rZold\r"}, {'I', "1\rZold\r"}}) {
    SCOPED_TRACE(key);
    Run(key, keys);
    EXPECT_NE(Screen().find(kSameAsCurrent), std::string::npos) << Screen();
    EXPECT_EQ(Difference(before, DataBaseFiles()), "");
  }
}

}  // namespace
}  // namespace zel::kbaux_testing
