// Deleting a disease through the menu's C: the disease chosen, confirmed with D, gone from
// every file; the last disease takes its number. Each case ends with the data-base check and
// the files' bytes as written out by hand: those that must change and those that must not.
#include <algorithm>

#include "file_bytes.h"
#include "kbmgr_fixture.h"

namespace zel::kb_editor::testing {
namespace {

// Diseases 1 … n named "Disease A", "Disease B" ... in name order. Every disease has
// attribute 1 at sensitivity d % 10 + 1; the last one also attribute 2 (sensitivity 3) and
// attribute 3 (essential, sensitivity 7) and a comment; disease 3 also attribute 4 at 2.
class DeleteDiseaseTest : public KbmgrTest {
 protected:
  void Build(int n, int fixedCount) {
    count = n;
    model.fixedDiseaseCount = fixedCount;
    for (int d = 1; d <= n; ++d) {
      std::vector<TestFinding> findings;
      for (const Entry& e : EntriesOf(d))
        findings.push_back({e.attribute, e.sensitivity, e.essential});
      AddDisease(Name(d), findings);
      model.diseases.back().icd = "00" + std::to_string(d % 10) + ".0" + std::to_string(d % 10);
      model.diseases.back().drg = std::to_string(100 + d);
      if (d == n) model.diseases.back().chains[3] = {"A comment", "\xff"};
    }
    Write();
    before = Files();
  }
  static std::string Name(int d) {
    return std::string("Disease ") + static_cast<char>('A' + d - 1);
  }
  std::vector<Entry> EntriesOf(int d) const {
    std::vector<Entry> entries{{1, d % 10 + 1}};
    if (d == count) {
      entries.push_back({2, 3});
      entries.push_back({3, 7, true});
    }
    if (d == 3) entries.push_back({4, 2});
    return entries;
  }
  void Delete(int d) { Keys({"c", std::to_string(d), "<Enter>", "d"}); }

  int count = 0;
  std::map<std::string, std::string> before;
};

struct DeletionCase {
  const char* name;
  int diseases;
  int fixedCount;
  int deleted;
  int mover;
  int countAfter;
};

TEST_F(DeleteDiseaseTest, TheLastDiseaseTakesTheNumberInEveryFile) {
  const DeletionCase cases[] = {
      {"disease 3 of 10", 10, 0, 3, 10, 9},
      {"the last disease", 10, 0, 10, 10, 9},
      {"the count fixed at 10", 10, 10, 3, 10, 10},
      {"disease 1 of 2", 2, 0, 1, 2, 1},
  };
  for (const DeletionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    model.diseases.clear();
    Build(c.diseases, c.fixedCount);
    NewMachine();
    Delete(c.deleted);
    Keys({"p"});
    Run();
    ASSERT_TRUE(quit);
    const int d = c.deleted, m = c.mover, n = c.diseases;
    const auto after = Files();
    EXPECT_EQ(CheckFindings(), "");

    // The disease records: d holds m's, m the removed mark; the others are as they were.
    const std::string& names = after.at("disease.zel");
    const std::string& lists = after.at("attribin.zel");
    const std::string& icd = after.at("icd9cm.zel");
    const std::string& drg = after.at("drg.zel");
    const std::string& starts = after.at("dispoint.zel");
    ASSERT_EQ(names.size(), before.at("disease.zel").size());
    for (int r = 1; r <= n; ++r) {
      SCOPED_TRACE(r);
      const int source = r == d ? m : r;
      const bool removed = r == m;
      EXPECT_EQ(RecordOf(names, r, 30), Padded(removed ? "$" : Name(source), 30));
      EXPECT_EQ(RecordOf(lists, r, 100),
                removed ? Padded("$", 100) : AttributeListRecord(EntriesOf(source)));
      EXPECT_EQ(RecordOf(icd, r, 6),
                removed ? Padded("$", 6)
                        : "00" + std::to_string(source % 10) + ".0" + std::to_string(source % 10));
      EXPECT_EQ(RecordOf(drg, r, 9), Padded(removed ? "$" : std::to_string(100 + source), 9));
      EXPECT_EQ(RecordOf(starts, r, 16),
                removed ? std::string(16, '\0') : RecordOf(before.at("dispoint.zel"), source, 16));
    }

    // Attribute 1 listed every disease: d's reference gave way to the last one's, which now
    // names d; attribute 2 and 3 followed the last disease; attribute 4 lost disease 3.
    std::vector<int> first;
    for (int r = 1; r <= n; ++r) first.push_back(10 * r + r % 10);
    const auto slot = std::find(first.begin(), first.end(), 10 * d + d % 10) - first.begin();
    first[static_cast<size_t>(slot)] = first.back();
    first.pop_back();
    if (m != d) std::replace(first.begin(), first.end(), 10 * m + m % 10, 10 * d + m % 10);
    const std::string& shortLists = after.at("ds.zel");
    EXPECT_EQ(RecordOf(shortLists, 1, 40), ListRecord(first, 20));
    const std::vector<int> none;
    EXPECT_EQ(RecordOf(shortLists, 2, 40),
              ListRecord(m != d ? std::vector<int>{10 * d + 2} : none, 20));
    EXPECT_EQ(RecordOf(shortLists, 3, 40),
              ListRecord(m != d ? std::vector<int>{10 * d + 6} : none, 20));
    EXPECT_EQ(RecordOf(shortLists, 4, 40),
              ListRecord(d == 3 || n < 3 ? none : std::vector<int>{3 * 10 + 1}, 20));

    // Name keys, prevalence and order: d takes m's, m's become 0.
    const std::string& keysBefore = before.at("disindex.zel");
    const std::string& keysAfter = after.at("disindex.zel");
    if (m != d) {
      EXPECT_EQ(ArrayElement(keysAfter, d), ArrayElement(keysBefore, m));
      EXPECT_EQ(ArrayElement(after.at("prev.zel"), d), ArrayElement(before.at("prev.zel"), m));
    }
    EXPECT_EQ(ArrayElement(keysAfter, m), 0);
    EXPECT_EQ(ArrayElement(after.at("prev.zel"), m), 0);
    // The order lists the names alphabetically: every disease but the deleted one, m as d.
    const std::string& order = after.at("disorder.zel");
    ASSERT_EQ(ArrayElement(order, 0), n - 1);
    int k = 1;
    for (int r = 1; r <= n; ++r) {
      if (r == d) continue;
      EXPECT_EQ(ArrayElement(order, k++), r == m ? d : r);
    }

    // The counts: one lower unless fixed; the rest of the line as before.
    std::string key = before.at("key.zel");
    key.replace(0, key.find(','), " " + std::to_string(c.countAfter) + " ");
    EXPECT_EQ(after.at("key.zel"), key);

    // Nothing else changed.
    std::vector<std::string> changed = Changed(before, after);
    const std::vector<std::string> allowed{
        "attribin.zel", "disease.zel", "disindex.zel", "disorder.zel", "dispoint.zel",
        "drg.zel",      "ds.zel",      "icd9cm.zel",   "key.zel",      "prev.zel"};
    for (const std::string& name : changed)
      EXPECT_TRUE(std::count(allowed.begin(), allowed.end(), name)) << name << " changed";
  }
}

TEST_F(DeleteDiseaseTest, EscAtTheConfirmationWritesNothingAndOtherKeysBeep) {
  Build(4, 0);
  NewMachine();
  Keys({"c", "2", "<Enter>"});
  Then([this] {
    EXPECT_TRUE(Shows("ZEL/M: Deleting Disease B")) << Screen();
    EXPECT_EQ(Region(12, 24, 57), "To continue press appropriate key.");
  });
  ExpectBeeps(2, {"x", "<Enter>"});
  Keys({"<Esc>"});
  Then([this] { EXPECT_TRUE(Shows("ZEL/M: Main Menu")) << Screen(); });
  Keys({"p"});
  Run();
  EXPECT_TRUE(quit);
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
}

TEST_F(DeleteDiseaseTest, UnderAFixedCountARemovedRecordIsNotOfferedAndTheNextMoverIsLower) {
  Build(10, 10);
  NewMachine();
  Delete(3);  // disease 10 becomes 3; record 10 is marked, the count stays 10
  Keys({"c"});
  ExpectBeeps(1, {"10", "<Enter>"});  // the removed record inside the count asks again
  Keys({"5", "<Enter>", "d", "p"});   // the last in the order (9) now moves into 5
  Run();
  ASSERT_TRUE(quit);
  EXPECT_EQ(CheckFindings(), "");
  const auto after = Files();
  const std::string& names = after.at("disease.zel");
  EXPECT_EQ(RecordOf(names, 3, 30), Padded(Name(10), 30));
  EXPECT_EQ(RecordOf(names, 5, 30), Padded(Name(9), 30));
  EXPECT_EQ(RecordOf(names, 9, 30), Padded("$", 30));
  EXPECT_EQ(RecordOf(names, 10, 30), Padded("$", 30));
  EXPECT_EQ(after.at("key.zel").substr(0, 4), " 10 ");
  EXPECT_EQ(ArrayElement(after.at("disorder.zel"), 0), 8);
}

TEST_F(DeleteDiseaseTest, TheMovingDiseaseTakesAllFiftyOfItsReferencesAlong) {
  SetAttributes(50);
  for (int d = 1; d <= 4; ++d) AddDisease(Name(d), {{d, 2}});
  std::vector<TestFinding> fifty;
  for (int a = 1; a <= 50; ++a) fifty.push_back({a, a % 10 + 1, a == 7});
  AddDisease(Name(5), fifty);
  Write();
  const auto initial = Files();
  NewMachine();
  Delete(2);
  Keys({"p"});
  Run();
  ASSERT_TRUE(quit);
  EXPECT_EQ(CheckFindings(), "");
  const auto after = Files();
  EXPECT_EQ(RecordOf(after.at("attribin.zel"), 2, 100),
            RecordOf(initial.at("attribin.zel"), 5, 100));
  // Every attribute's list names disease 2 where it named 5; attribute 2 lost disease 2's own.
  for (int a = 1; a <= 50; ++a) {
    std::vector<int> references;
    if (a <= 4 && a != 2) references.push_back(10 * a + 1);
    references.push_back(10 * 2 + a % 10);
    if (a == 2) references = {10 * 2 + a % 10};
    EXPECT_EQ(RecordOf(after.at("ds.zel"), a, 40), ListRecord(references, 20)) << a;
  }
}

}  // namespace
}  // namespace zel::kb_editor::testing
