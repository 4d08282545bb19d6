// Deleting the attribute kbaux hands over with "H": confirmed with D, gone from its class file,
// every disease's list and its slot; the highest attribute takes its number. Each case ends with
// the data-base check and the files' bytes as written out by hand.
#include <algorithm>
#include <functional>

#include "file_bytes.h"
#include "kbmgr_fixture.h"

namespace zel::kb_editor::testing {
namespace {

// Entry encoding with the one exception of the format: a plain value of two blanks (the end
// of a list) is stored essential.
int EntryValue(int attribute, int sensitivity, bool essential) {
  const int plain = 1201 * (sensitivity - 1) + attribute;
  return plain + (essential || plain == 8224 ? 12010 : 0);
}
std::string ListOf(const std::vector<zelkb::Finding>& findings) {
  std::string bytes;
  for (const auto& f : findings) bytes += Le16(EntryValue(f.attribute, f.sensitivity, f.essential));
  bytes.resize(100, ' ');
  return bytes;
}

class DeleteAttributeTest : public KbmgrTest {
 protected:
  // `diseases` diseases; `lists(attribute)` gives the diseases and sensitivity of each
  // attribute's list.
  void Build(int attributes, int diseases,
             const std::function<void(int d, std::vector<TestFinding>&)>& findingsOf) {
    SetAttributes(attributes);
    model.diseases.clear();
    for (int d = 1; d <= diseases; ++d) {
      std::vector<TestFinding> findings;
      findingsOf(d, findings);
      AddDisease("Disease " + std::to_string(1000 + d), findings);
    }
    Write();
    before = Files();
  }
  // kbaux continuing in kbmgr with "H" for attribute a in its class file line.
  platform::Handover FromKbaux(int a, const std::string& classFile, int line) {
    return KbmgrTest::FromKbaux('H', [&](foundation::SharedState& state) {
      state.handover.HandedAttribute = a;
      state.handover.HandedClassFile = classFile;
      state.handover.HandedClassLine = line;
    });
  }
  // The expected "attribin." record of disease d after attribute a left and z took number a.
  std::string ListAfter(int d, int a, int z) const {
    std::vector<zelkb::Finding> findings;
    for (zelkb::Finding f : model.diseases[static_cast<size_t>(d - 1)].findings) {
      if (f.attribute == a) continue;
      if (f.attribute == z) f.attribute = a;
      findings.push_back(f);
    }
    return ListOf(findings);
  }
  std::vector<int> References(int attribute) const {
    std::vector<int> references;
    for (size_t d = 0; d < model.diseases.size(); ++d)
      for (const auto& f : model.diseases[d].findings)
        if (f.attribute == attribute)
          references.push_back(10 * static_cast<int>(d + 1) + f.sensitivity - 1);
    return references;
  }

  std::map<std::string, std::string> before;
};

struct AttributeCase {
  const char* name;
  int a;
  int z;  // the highest attribute
  std::function<void(int, std::vector<TestFinding>&)> findings;
  const char* dmcodesAfter;
  const char* dlcodesAfter;
  // "ds." record a after the deletion: z's short record, or what a's record held (stale, as
  // a's list now lies in a codes table), or nothing when a = z.
  enum { kZsList, kAsOld, kZeros } shortRecordA;
};

TEST_F(DeleteAttributeTest, TheHighestAttributeTakesTheNumberInEveryFile) {
  // 400 diseases; attribute 2 is listed by diseases 101-180 where it is present (dm. slot 1).
  const AttributeCase cases[] = {
      {"z long, a short", 1, 3,
       [](int d, auto& f) {
         if (d <= 5) f.push_back({1, 2});
         if (d <= 3) f.push_back({2, 4});
         f.push_back({3, d % 10 + 1, d % 7 == 0});
       },
       "", "1\r\n", AttributeCase::kAsOld},
      {"z medium in the last dm. slot, a long", 1, 3,
       [](int d, auto& f) {
         f.push_back({1, 3});
         if (d > 100 && d <= 180) f.push_back({2, 4});
         if (d <= 80) f.push_back({3, 9, d == 4});
       },
       "2\r\n1\r\n", "", AttributeCase::kZsList},
      {"a = z, long", 3, 3,
       [](int d, auto& f) {
         if (d <= 5) f.push_back({1, 2});
         f.push_back({3, 5});
       },
       "", "", AttributeCase::kZeros},
      {"a = z, medium", 3, 3,
       [](int d, auto& f) {
         if (d > 100 && d <= 180) f.push_back({2, 4});
         if (d <= 80) f.push_back({3, 5});
       },
       "2\r\n", "", AttributeCase::kZeros},
      {"z short, a long", 1, 3,
       [](int d, auto& f) {
         f.push_back({1, 3, d == 400});
         if (d <= 3) f.push_back({2, 4});
         if (d >= 396) f.push_back({3, 7});
       },
       "", "", AttributeCase::kZsList},
  };
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    Build(c.z, 400, c.findings);
    const int a = c.a, z = c.z;
    const std::vector<int> zReferences = References(z);
    NewMachine();
    Then([this, a] {
      EXPECT_TRUE(Shows("ZEL/M: Deleting Attribute 000" + std::to_string(a))) << Screen();
      EXPECT_EQ(ed->shared.handover.EditMode, "DA");
    });
    Keys({"d", "p"});
    // Attribute 1 is line 1 of Signs, attribute 3 its line 2.
    Run(FromKbaux(a, "C:Signs.zel", a == 1 ? 1 : 2));
    ASSERT_TRUE(quit);
    EXPECT_EQ(CheckFindings(), "");
    const auto after = Files();

    EXPECT_EQ(after.at("key.zel").substr(0, 6), " 400 ," + std::string(""));
    EXPECT_EQ(after.at("key.zel").substr(6, 3), " " + std::to_string(z - 1) + " ");
    const std::string& wordings = after.at("attriran.zel");
    if (a != z) {
      EXPECT_EQ(RecordOf(wordings, a, 30), RecordOf(before.at("attriran.zel"), z, 30));
      EXPECT_EQ(RecordOf(after.at("attrcost.zel"), a, 4),
                RecordOf(before.at("attrcost.zel"), z, 4));
    }
    EXPECT_EQ(RecordOf(wordings, z, 30), Padded("$", 30));
    EXPECT_EQ(RecordOf(after.at("attrcost.zel"), z, 4), std::string(4, '\0'));
    EXPECT_EQ(after.at("dmcodes.zel"), c.dmcodesAfter);
    EXPECT_EQ(after.at("dlcodes.zel"), c.dlcodesAfter);
    EXPECT_EQ(RecordOf(after.at("ds.zel"), z, 40), std::string(40, '\0'));
    if (a != z) {
      // A short z's list moves to record a; a medium z's short record is empty (as built).
      const std::string expected = c.shortRecordA == AttributeCase::kAsOld
                                       ? RecordOf(before.at("ds.zel"), a, 40)
                                   : zReferences.size() <= 20 ? ListRecord(zReferences, 20)
                                                              : std::string(40, '\0');
      EXPECT_EQ(RecordOf(after.at("ds.zel"), a, 40), expected);
    }
    for (int d = 1; d <= 400; ++d) {
      ASSERT_EQ(RecordOf(after.at("attribin.zel"), d, 100), ListAfter(d, a, z)) << d;
    }
    // The class file: a's line gone, z's line renumbered in place.
    std::string signs;
    for (int attribute = 1; attribute <= z; attribute += 2) {
      if (attribute == a) continue;
      char line[32];
      std::snprintf(line, sizeof line, "%05d", attribute == z ? a : attribute);
      signs += std::string(line) + "Attribute 000" + std::to_string(attribute) + "\r\n";
    }
    EXPECT_EQ(after.at("Signs.zel"), signs);
    for (const char* same : {"disease.zel", "icd9cm.zel", "drg.zel", "dispoint.zel", "prev.zel",
                             "disindex.zel", "disorder.zel", "Symptoms.zel", "class.zel"})
      EXPECT_EQ(after.at(same), before.at(same)) << same;
  }
}

TEST_F(DeleteAttributeTest, AnEntryRenumberedToTheEndOfListValueIsStoredEssential) {
  // Attribute 1019 at sensitivity 7 in disease 2 becomes 1018: 1201 x 6 + 1018 = 8224.
  Build(1019, 3, [](int d, auto& f) {
    if (d == 1) f.push_back({1018, 2});
    if (d == 2) f.push_back({1019, 7});
    f.push_back({5, 3});
  });
  NewMachine();
  Keys({"d", "p"});
  Run(FromKbaux(1018, "C:Symptoms.zel", 509));
  ASSERT_TRUE(quit);
  EXPECT_EQ(CheckFindings(), "");
  const std::string lists = ReadFile("attribin.zel");
  EXPECT_EQ(RecordOf(lists, 2, 100), Padded(Le16(8224 + 12010) + Le16(1201 * 2 + 5), 100));
  EXPECT_EQ(RecordOf(lists, 1, 100), Padded(Le16(1201 * 2 + 5), 100));
  EXPECT_EQ(RecordOf(ReadFile("ds.zel"), 1018, 40), ListRecord({26}, 20));
}

// The line kbaux names is removed only when it is the attribute's; otherwise the search of the
// class files finds the attribute's line, and another attribute's line stays.
TEST_F(DeleteAttributeTest, OnlyTheAttributesOwnClassLineIsRemoved) {
  const struct {
    const char* name;
    std::function<void(foundation::SharedState&)> handOver;
  } cases[] = {
      {"another attribute's line",
       [](foundation::SharedState& s) {
         s.handover.HandedAttribute = 1;
         s.handover.HandedClassFile = "C:Symptoms.zel";
         s.handover.HandedClassLine = 1;
       }},
      {"the classification's name, the number as the current disease",
       [](foundation::SharedState& s) {
         s.disease.CurrentDisease = 1;
         s.handover.HandedClassFile = "SIGNS";
         s.handover.HandedClassLine = 1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    Build(4, 3, [](int d, auto& f) { f.push_back({d, 2}); });
    NewMachine();
    Keys({"d", "p"});
    Run(KbmgrTest::FromKbaux('H', c.handOver));
    ASSERT_TRUE(quit);
    EXPECT_EQ(CheckFindings(), "");
    EXPECT_EQ(ReadFile("Signs.zel"), "00003Attribute 0003\r\n");
    EXPECT_EQ(ReadFile("Symptoms.zel"), "00002Attribute 0002\r\n00001Attribute 0004\r\n");
  }
}

TEST_F(DeleteAttributeTest, AHandOverNamingNoAttributeBeepsAndWritesNothing) {
  Build(3, 2, [](int, auto& f) { f.push_back({1, 2}); });
  NewMachine();
  Then([this] { EXPECT_EQ(Beeps(), 1); });
  Keys({"p"});
  Run(FromKbaux(7, "C:Signs.zel", 1));
  EXPECT_TRUE(quit);
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
}

}  // namespace
}  // namespace zel::kb_editor::testing
