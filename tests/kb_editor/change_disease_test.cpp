// The changes of an existing disease as single changes of the data base: the bytes each one
// writes, the lists moving between sizes and back, the substitution that finds no room, and a
// failure at every write point of each change leaving the files as before or as after.
#include <gtest/gtest.h>

#include <functional>

#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_creation.h"
#include "knowledge_base/disease_changes.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/text_chains.h"
#include "platform/fault_injection.h"
#include "platform/system_error.h"
#include "tests/common/hex.h"
#include "tests/common/temp_dir.h"
#include "tests/journal/small_data_base.h"
#include "tests/kb_editor/small_bases.h"

namespace zel::kb_editor_testing {
namespace {
namespace kb = zel::knowledge_base;
using journal_testing::Difference;
using journal_testing::TakeSnapshot;
using zel::testing::Hex;
using zel::testing::ToHex;

using ChangeBody = std::function<void(BuiltBase&, kb::Counts&, kb::DiseaseLists&)>;

struct ChangeCase {
  const char* name;
  ChangeBody change;
  // The records that must read so afterwards (file, record, length, hex), worked out by hand.
  std::vector<std::tuple<const char*, int, int, std::string>> records;
};

std::string Blanks(size_t n) {
  return std::string(n, ' ');
}
std::string Zeros(size_t n) {
  return std::string(n, '\0');
}

std::vector<ChangeCase> TinyChanges() {
  return {
      {"add Rash at 60 % to Beta fever",
       [](BuiltBase& base, kb::Counts& counts, kb::DiseaseLists& lists) {
         EXPECT_TRUE(
             kb::AddAttributesToDisease(base.kb(), lists, counts, 1, {{3, 6, false}}, 0).empty());
       },
       // Fever at 50 %: 1201 x 4 + 2 = 4806; Rash at 60 %: 1201 x 5 + 3 = 6008.
       {{"attribin.zel", 1, 100, Hex("C6 12 78 17") + Blanks(96)},
        {"ds.zel", 3, 40, Hex("17 00 0F 00") + Zeros(36)}}},
      {"delete both attributes of Alpha pox",
       [](BuiltBase& base, kb::Counts& counts, kb::DiseaseLists& lists) {
         kb::RemoveAttributesFromDisease(base.kb(), lists, counts, 2, {1, 2});
       },
       {{"attribin.zel", 2, 100, Blanks(100)},
        {"ds.zel", 1, 40, Zeros(40)},
        {"ds.zel", 3, 40, Zeros(40)}}},
      {"substitute Cough by itself at 90 %",
       [](BuiltBase& base, kb::Counts& counts, kb::DiseaseLists& lists) {
         const auto done = kb::SubstituteAttribute(base.kb(), lists, counts, 2, 2, {1, 9, false}, 0,
                                                   base.CallSuffix());
         EXPECT_FALSE(done.refused);
       },
       // Rash at 40 % essential: 1201 x 3 + 3 + 12010 = 15616; Cough at 90 %: 9609.
       {{"attribin.zel", 2, 100, Hex("00 3D 89 25") + Blanks(96)},
        {"ds.zel", 1, 40, Hex("1C 00") + Zeros(38)}}},
      {"substitute Rash by the new Itch in the new Skin",
       [](BuiltBase& base, kb::Counts& counts, kb::DiseaseLists& lists) {
         const auto done = kb::SubstituteAttribute(base.kb(), lists, counts, 2, 1, {4, 1, true}, 1,
                                                   base.CallSuffix());
         EXPECT_FALSE(done.refused);
         kb::AddAttributes(base.kb(), counts, {"Skin"}, {{"Itch", "Skin", 0}}, base.Alphabet());
       },
       // Itch essential at 10 %: 4 + 12010 = 12014; Cough at 20 %: 1202.
       {{"attribin.zel", 2, 100, Hex("EE 2E B2 04") + Blanks(96)},
        {"ds.zel", 3, 40, Zeros(40)},
        {"ds.zel", 4, 40, Hex("14 00") + Zeros(38)},
        {"Skin.zel", 0, 0, "00004Itch\r\n"},
        {"class.zel", 0, 0, "Findings\r\nHistory\r\nSkin\r\n"}}},
      {"rename Beta fever to Aardvark pox",
       [](BuiltBase& base, kb::Counts& counts, kb::DiseaseLists&) {
         kb::RenameDisease(base.kb(), counts, 1, "Aardvark pox", base.Alphabet());
       },
       {{"disease.zel", 1, 30, "Aardvark pox" + Blanks(18)}}},
      {"prevalence of Beta fever to .25",
       [](BuiltBase& base, kb::Counts& counts, kb::DiseaseLists&) {
         kb::ChangePrevalence(base.kb(), counts, 1, kb::PrevalenceCode(".25"));
       },
       {}},
      {"predisposing conditions of Alpha pox",
       [](BuiltBase& base, kb::Counts& counts, kb::DiseaseLists&) {
         kb::StoreChain(base.kb(), counts, 2, kb::Chain::kPredisposing, {"Crowds", "Winter"});
       },
       {{"predis.zel", 1, 34, Hex("00 00 00 82") + "Crowds" + Blanks(24)},
        {"predis.zel", 2, 34, Hex("00 00 00 00") + "Winter" + Blanks(24)},
        {"dispoint.zel", 2, 16, Hex("00 00 00 81") + Zeros(12)},
        {"key.zel", 0, 0, " 2 , 3 , 3 , 1 , 1 , 1 , 0 , 0 \r\n"}}},
      {"complications of Alpha pox, predis. having the same next-free number",
       [](BuiltBase& base, kb::Counts& counts, kb::DiseaseLists&) {
         kb::StoreChain(base.kb(), counts, 2, kb::Chain::kComplication, {"Scars"});
       },
       // Only the complications start changes.
       {{"compli.zel", 1, 34, Hex("00 00 00 00") + "Scars" + Blanks(25)},
        {"dispoint.zel", 2, 16, Zeros(8) + Hex("00 00 00 81") + Zeros(4)},
        {"key.zel", 0, 0, " 2 , 3 , 1 , 1 , 2 , 1 , 0 , 0 \r\n"}}},
  };
}

void ExpectRecords(const BuiltBase& base, const ChangeCase& c) {
  for (const auto& [file, record, length, bytes] : c.records) {
    if (record == 0) {
      if (!bytes.empty()) {
        EXPECT_EQ(base.File(file), bytes) << file;
      }
    } else {
      EXPECT_EQ(ToHex(base.Record(file, record, length)), ToHex(bytes)) << file << " " << record;
    }
  }
}

TEST(ChangeDisease, EachChangeWritesWhatTheFormatsPrescribe) {
  for (const ChangeCase& c : TinyChanges()) {
    SCOPED_TRACE(c.name);
    zel::testing::TempDir tmp;
    BuiltBase base(TinyModel(), tmp.path() / "db");
    base.Change(
        [&](kb::Counts& counts, kb::DiseaseLists& lists) { c.change(base, counts, lists); });
    EXPECT_EQ(base.Check(), std::vector<std::string>{});
    ExpectRecords(base, c);
  }
  zel::testing::TempDir tmp;
  BuiltBase base(TinyModel(), tmp.path() / "db");
  base.Change([&](kb::Counts& counts, kb::DiseaseLists&) {
    kb::RenameDisease(base.kb(), counts, 1, "Aardvark pox", base.Alphabet());
    kb::ChangePrevalence(base.kb(), counts, 1, kb::PrevalenceCode(".25"));
  });
  EXPECT_EQ(ToHex(base.File("disorder.zel").substr(7, 6)), "02 00 01 00 02 00");
  // .25 x 62500 - 32768 = -17143: 0xBD09.
  EXPECT_EQ(ToHex(base.File("prev.zel").substr(7 + 2, 2)), "09 BD");
}

TEST(ChangeDisease, ListsMoveUpAtTheTwentyFirstAndEightyFirstAndBackAtTwentyAndEighty) {
  for (const int size : {20, 80}) {
    SCOPED_TRACE(size);
    zel::testing::TempDir tmp;
    // Attribute 1 at the edge; a further disease has only attribute 2.
    zelkb::KbModel model = ListedModel({size, 1});
    zelkb::DiseaseDef extra;
    extra.name = "Extra disease";
    extra.prevalenceCode = kb::PrevalenceCode(".0005");
    extra.findings = {{2, 3, false}};
    model.diseases.push_back(extra);
    BuiltBase base(model, tmp.path() / "db");
    const int d = kb::ReadCounts(base.kb()).DiseaseCount;
    ASSERT_GT(d, size);  // a disease without attribute 1
    const journal_testing::Snapshot before = TakeSnapshot(base.dir());
    base.Change([&](kb::Counts& counts, kb::DiseaseLists& lists) {
      EXPECT_TRUE(
          kb::AddAttributesToDisease(base.kb(), lists, counts, d, {{1, 4, false}}, 0).empty());
    });
    EXPECT_EQ(base.Check(), std::vector<std::string>{});
    EXPECT_EQ(base.File(size == 20 ? "dmcodes.zel" : "dlcodes.zel"), "1\r\n");
    // Back: the reference leaves, the list moves down into its old size.
    base.Change([&](kb::Counts& counts, kb::DiseaseLists& lists) {
      const auto entries = kb::ReadAttributeList(base.kb(), d, counts.AttributeCount);
      kb::RemoveAttributesFromDisease(base.kb(), lists, counts, d,
                                      {static_cast<int>(entries.size())});
    });
    EXPECT_EQ(base.Check(), std::vector<std::string>{});
    const journal_testing::Snapshot after = TakeSnapshot(base.dir());
    if (size == 20) {
      // Back in "ds.": every file as it was (the codes file empty again) but the freed "dm."
      // slot, which stays as a record of zeros.
      journal_testing::Snapshot expected = before;
      expected["dm.zel"] = Zeros(160);
      EXPECT_EQ(Difference(expected, after), "");
    } else {
      EXPECT_EQ(base.File("dlcodes.zel"), "");
      EXPECT_EQ(base.File("dmcodes.zel"), "1\r\n");
    }
  }
}

TEST(ChangeDisease, SelfSubstitutionAtTwentyOneAndEightyOneWithTheMediumFileFull) {
  // 250 medium lists (all "dm." slots) with attribute 1 among them at 21; attribute 251 holds
  // 81 in a long list.
  std::vector<int> references(250, 21);
  references.push_back(81);
  for (const int attribute : {1, 251}) {
    SCOPED_TRACE(attribute);
    zel::testing::TempDir tmp;
    BuiltBase base(ListedModel(references), tmp.path() / "db");
    kb::Counts counts = kb::ReadCounts(base.kb());
    // The first disease that has the attribute, and its entry's position.
    int d = 0;
    int position = 0;
    kb::AttributeEntry old;
    for (int disease = 1; disease <= counts.DiseaseCount && d == 0; ++disease) {
      const auto entries = kb::ReadAttributeList(base.kb(), disease, counts.AttributeCount);
      for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].attribute == attribute) {
          d = disease;
          position = static_cast<int>(i + 1);
          old = entries[i];
        }
    }
    ASSERT_NE(d, 0);
    const int sensitivity = old.sensitivity == 10 ? 9 : old.sensitivity + 1;
    kb::Substitution done;
    base.Change([&](kb::Counts& c, kb::DiseaseLists& lists) {
      done = kb::SubstituteAttribute(base.kb(), lists, c, d, position,
                                     {attribute, sensitivity, old.essential}, 0, base.CallSuffix());
    });
    EXPECT_FALSE(done.refused);
    // At 81 the list cannot move down for the moment between the two steps: all "dm." slots
    // are taken. It stays long, and says so.
    EXPECT_EQ(done.messages.size(), attribute == 251 ? 1u : 0u);
    EXPECT_EQ(base.Check(), std::vector<std::string>{});
    kb::DiseaseLists lists(base.kb(), counts.DiseaseCount, counts.AttributeCount, "");
    const auto listed = lists.References(attribute);
    EXPECT_EQ(listed.size(), attribute == 1 ? 21u : 81u);
    EXPECT_NE(std::find(listed.begin(), listed.end(), kb::DiseaseReference(d, sensitivity)),
              listed.end());
    EXPECT_EQ(lists.MediumSlotCount(), 250);
  }
}

TEST(ChangeDisease, SubstitutionWithoutRoomChangesNothing) {
  // All "dm." slots taken; attribute 251's short list is full.
  std::vector<int> references(250, 21);
  references.push_back(20);
  zel::testing::TempDir tmp;
  BuiltBase base(ListedModel(references), tmp.path() / "db");
  const journal_testing::Snapshot before = TakeSnapshot(base.dir());
  kb::Substitution done;
  // Disease 1's first entry is attribute 1; attribute 251 is not in disease 1's list.
  kb::Counts counts = kb::ReadCounts(base.kb());
  kb::DiseaseLists lists(base.kb(), counts.DiseaseCount, counts.AttributeCount, base.CallSuffix());
  done = kb::SubstituteAttribute(base.kb(), lists, counts, 1, 1, {251, 1, false}, 0,
                                 base.CallSuffix());
  ASSERT_TRUE(done.refused);
  EXPECT_EQ(*done.refused, "dmcodes.zel max at 251" + base.CallSuffix());
  EXPECT_EQ(Difference(before, TakeSnapshot(base.dir())), "");
}

// Every write point of every change failing: the files stay as before (or, past the commit
// point, are as after).
TEST(ChangeDisease, AFailureAtAnyWritePointLeavesTheFilesAsBeforeOrAfter) {
  for (const ChangeCase& c : TinyChanges()) {
    SCOPED_TRACE(c.name);
    zel::testing::TempDir tmp;
    journal_testing::Snapshot before;
    journal_testing::Snapshot after;
    long points = 0;
    {
      BuiltBase base(TinyModel(), tmp.path() / "count");
      before = TakeSnapshot(base.dir());
      platform::FaultInjector counter;
      base.drives().InjectFaults(&counter);
      base.Change(
          [&](kb::Counts& counts, kb::DiseaseLists& lists) { c.change(base, counts, lists); });
      points = counter.Calls();
      base.drives().InjectFaults(nullptr);
      after = TakeSnapshot(base.dir());
    }
    ASSERT_GT(points, 3);
    for (long n = 1; n <= points; ++n) {
      for (const platform::Fault fault : {platform::Fault::kNoSpace, platform::Fault::kReadOnly}) {
        SCOPED_TRACE("write point " + std::to_string(n) + " of " + std::to_string(points));
        BuiltBase base(TinyModel(), tmp.path() / ("at" + std::to_string(n) +
                                                  std::to_string(static_cast<int>(fault))));
        platform::FaultInjector faults;
        base.drives().InjectFaults(&faults);
        faults.FailAt(n, fault);
        try {
          base.Change(
              [&](kb::Counts& counts, kb::DiseaseLists& lists) { c.change(base, counts, lists); });
        } catch (const platform::SystemError&) {
        }
        base.drives().InjectFaults(nullptr);
        const journal_testing::Snapshot now = TakeSnapshot(base.dir());
        EXPECT_TRUE(Difference(before, now).empty() || Difference(after, now).empty())
            << Difference(before, now);
        EXPECT_EQ(base.Check(), std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
}  // namespace zel::kb_editor_testing
