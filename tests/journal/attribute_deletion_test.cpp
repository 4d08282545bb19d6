// The deletion of an attribute as one operation: the highest attribute takes its number in
// every file, and a deletion of the highest one moves nothing.
#include "knowledge_base/attribute_deletion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/edit.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "tests/common/temp_dir.h"
#include "tests/journal/small_data_base.h"

namespace zel::journal_testing {
namespace {
namespace kb = zel::knowledge_base;

TEST(AttributeDeletion, TheHighestAttributeTakesTheNumberEverywhere) {
  // 4's list is long like 12's (z's list moves into the freed slot), 5's is short, 12 is z.
  for (const int a : {4, 5, 12}) {
    SCOPED_TRACE("deleting attribute " + std::to_string(a));
    // The deletion rewrites the files, so each number starts from a newly built data base.
    testing::TempDir dir;
    const zelkb::KbModel model = SmallModel();
    zelkb::BuildKnowledgeBase(model, dir.path() / "db");
    platform::Drives drives(dir.path() / "db");
    const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
    // Taken before the counts and lists are read, so the edit works from figures read under the
    // lock.
    kb::WriterLock lock(base);
    kb::Counts counts = kb::ReadCounts(base);
    kb::DiseaseLists lists(base, counts.DiseaseCount, counts.AttributeCount, "");
    // Copied now, because after the deletion this list is to be found under the freed number.
    const std::vector<int16_t> highest = lists.References(12);
    {
      kb::Edit edit(base, lock);
      // Has to come before the deletion, so that the lists are tied to the edit's files when the
      // first change is made.
      lists.FollowRollback(edit.files());
      kb::DeleteAttribute(base, lists, counts, a);
      edit.Commit();
    }
    EXPECT_EQ(zelkb::CheckKnowledgeBase(dir.path() / "db"), std::vector<std::string>{});
    EXPECT_EQ(kb::ReadCounts(base).AttributeCount, 11);
    // The last record is not cut off: number 12 keeps a place, marked as removed, while the count
    // drops to 11.
    EXPECT_EQ(kb::ReadWording(base, 12), kb::kRemovedMark);
    lists.Reload(counts.DiseaseCount, 11);
    // Nothing moved, so the checks below do not apply.
    if (a == 12) continue;
    EXPECT_EQ(kb::ReadWording(base, a), "Lymph nodes");
    // 18, the cost attribute 12 had.
    EXPECT_FLOAT_EQ(kb::ReadCost(base, a), 12 * 1.5f);
    EXPECT_EQ(lists.References(a), highest);
    // For 5 this means a change of class, since its own list was short.
    EXPECT_EQ(lists.FindSizeClass(a).size, kb::SizeClass::kLong);
    // The link is checked from the other side too: each disease that named 12 must now name the
    // freed number.
    for (const int16_t reference : highest) {
      const int disease = kb::ReferenceDisease(reference);
      const auto entries = kb::ReadAttributeList(base, disease, 11);
      // Diseases are numbered from 1, the vector from 0.
      const auto& finding = model.diseases[static_cast<size_t>(disease - 1)].findings;
      const auto original = std::find_if(finding.begin(), finding.end(),
                                         [](const zelkb::Finding& f) { return f.attribute == 12; });
      // Only the number changes; sensitivity and the essential mark move along unchanged.
      const kb::AttributeEntry moved{a, original->sensitivity, original->essential};
      EXPECT_NE(std::find(entries.begin(), entries.end(), moved), entries.end()) << disease;
    }
    // Index 11 is attribute 12. Its line in the class file must carry the new number as well.
    const std::string classification = model.attributes[11].classification;
    const auto lines = kb::ReadClassFile(base, classification, 11);
    EXPECT_NE(std::find(lines.begin(), lines.end(), kb::ClassEntry{a, "Lymph nodes"}), lines.end());
  }
}

}  // namespace
}  // namespace zel::journal_testing
