// The save of a new disease and of the classifications and attributes created with it, as one
// change: the bytes the formats prescribe, both directions of the relation in step at the list
// limits, and every write point failing leaving the files as before or as after.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_creation.h"
#include "knowledge_base/disease_creation.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/message_files.h"
#include "platform/fault_injection.h"
#include "platform/system_error.h"
#include "tests/common/hex.h"
#include "tests/common/temp_dir.h"
#include "tests/journal/small_data_base.h"
#include "tests/kb_editor/small_bases.h"

namespace zel::kb_editor_testing {
namespace {
namespace kb = zel::knowledge_base;
using zel::testing::Hex;
using zel::testing::ToHex;

std::string Padded(const std::string& text, size_t width, char pad = ' ') {
  return text + std::string(width - text.size(), pad);
}

// "Gamma cold": Cough at 30 % essential, the new "Ache" (in the new classification "Aches",
// which sorts before both) at 100 %, the new "Sneezing" (in Findings) at 10 %; one
// predisposing line and two comment lines.
kb::NewDisease GammaCold() {
  kb::NewDisease disease;
  disease.name = "Gamma cold";
  disease.prevalenceCode = kb::PrevalenceCode(".0005");
  disease.icd = "460.00";
  disease.drg = "069";
  disease.entries = {{1, 3, true}, {4, 10, false}, {5, 1, false}};
  disease.chains[0] = {"Winter"};
  disease.chains[3] = {"Catches on.", "\xff"};
  return disease;
}
// The save as the editor makes it: the disease, then the two attributes created with it.
std::vector<std::string> SaveGammaCold(const kb::KnowledgeBase& base, kb::DiseaseLists& lists,
                                       kb::Counts& counts, const std::string& alphabet) {
  std::vector<std::string> refusals =
      kb::SaveNewDisease(base, lists, counts, GammaCold(), 2, alphabet);
  kb::AddAttributes(base, counts, {"Aches"}, {{"Ache", "Aches", 0}, {"Sneezing", "Findings", 2.5f}},
                    alphabet);
  return refusals;
}

TEST(SaveNewDisease, WritesTheRecordsListsAndPendingItemsTheFormatsPrescribe) {
  zel::testing::TempDir tmp;
  BuiltBase base(TinyModel(), tmp.path() / "db");
  const journal_testing::Snapshot before = journal_testing::TakeSnapshot(base.dir());
  std::vector<std::string> refusals;
  base.Change([&](kb::Counts& counts, kb::DiseaseLists& lists) {
    refusals = SaveGammaCold(base.kb(), lists, counts, base.Alphabet());
  });
  EXPECT_TRUE(refusals.empty());
  EXPECT_EQ(base.Check(), std::vector<std::string>{});

  // Entries: 1201 x 2 + 1 + 12010 = 14413, 1201 x 9 + 4 = 10813, 5; then blanks.
  EXPECT_EQ(ToHex(base.Record("attribin.zel", 3, 100)),
            ToHex(Hex("4D 38 3D 2A 05 00") + std::string(94, ' ')));
  // Cough's short list gains 10 x 3 + 2 = 32 after disease 2's 21; Ache holds 39, Sneezing 30.
  EXPECT_EQ(ToHex(base.Record("ds.zel", 1, 40)), ToHex(Hex("15 00 20 00") + std::string(36, '\0')));
  EXPECT_EQ(ToHex(base.Record("ds.zel", 4, 40)), ToHex(Hex("27 00") + std::string(38, '\0')));
  EXPECT_EQ(ToHex(base.Record("ds.zel", 5, 40)), ToHex(Hex("1E 00") + std::string(38, '\0')));
  EXPECT_EQ(base.Record("disease.zel", 3, 30), Padded("Gamma cold", 30));
  EXPECT_EQ(base.Record("icd9cm.zel", 3, 6), "460.00");
  EXPECT_EQ(base.Record("drg.zel", 3, 9), Padded("069", 9));
  // Predisposing chain at record 1, comments at record 1 (both files were empty): reals 1.0.
  EXPECT_EQ(ToHex(base.Record("dispoint.zel", 3, 16)),
            ToHex(Hex("00 00 00 81  00 00 00 00  00 00 00 00  00 00 00 81")));
  EXPECT_EQ(base.Record("predis.zel", 1, 34), Hex("00 00 00 00") + Padded("Winter", 30));
  EXPECT_EQ(base.Record("cmts.zel", 1, 40), Hex("00 00 00 82") + Padded("Catches on.", 36, '\x7f'));
  EXPECT_EQ(base.Record("cmts.zel", 2, 40), Hex("00 00 00 00") + Padded("\xff", 36, '\x7f'));
  // The new classification sorts first; each attribute is in its own classification's file.
  EXPECT_EQ(base.File("class.zel"), "Aches\r\nFindings\r\nHistory\r\n");
  EXPECT_EQ(base.File("Aches.zel"), "00004Ache\r\n");
  EXPECT_EQ(base.File("Findings.zel"), "00001Cough\r\n00003Rash\r\n00005Sneezing\r\n");
  EXPECT_EQ(base.Record("attriran.zel", 4, 30), Padded("Ache", 30));
  EXPECT_EQ(base.Record("attriran.zel", 5, 30), Padded("Sneezing", 30));
  // 2.5 as a 4-byte real: mantissa 0x20 (with the sign bit clear), exponent 0x82.
  EXPECT_EQ(ToHex(base.Record("attrcost.zel", 5, 4)), "00 00 20 82");
  EXPECT_EQ(base.File("key.zel"), " 3 , 5 , 2 , 1 , 1 , 3 , 0 , 0 \r\n");
  // Disease order Alpha pox (2), Beta fever (1), Gamma cold (3); attribute order by wording:
  // Ache 4, Cough 1, Fever 2, Rash 3, Sneezing 5. Images: FD, segment, offset, length 2402.
  const std::string order = base.File("disorder.zel");
  EXPECT_EQ(ToHex(order.substr(7, 8)), "03 00 02 00 01 00 03 00");
  const std::string attributeOrder = base.File("attorder.zel");
  EXPECT_EQ(ToHex(attributeOrder.substr(7, 12)), "05 00 04 00 01 00 02 00 03 00 05 00");

  // Files the save has no business with are unchanged.
  const journal_testing::Snapshot after = journal_testing::TakeSnapshot(base.dir());
  for (const char* unchanged : {"dm.zel", "dl.zel", "dmcodes.zel", "dlcodes.zel", "simpre.zel",
                                "compli.zel", "History.zel", "string1.zel"}) {
    const auto was = before.find(unchanged);
    const auto is = after.find(unchanged);
    ASSERT_EQ(was == before.end(), is == after.end()) << unchanged;
    if (was != before.end()) {
      EXPECT_EQ(was->second, is->second) << unchanged;
    }
  }
}

// One attribute at the edge of its list's size; the new disease refers to it.
struct LimitCase {
  const char* name;
  std::vector<int> references;  // per attribute of the data base
  int attribute;                // the one the new disease takes
  bool stored;
  const char* message;  // of a refused reference
};

TEST(SaveNewDisease, ReferencesAtTheListLimitsKeepBothDirectionsInStep) {
  const std::vector<int> mediumFull(250, 21);
  std::vector<int> dmFull = mediumFull;
  dmFull.push_back(20);
  std::vector<int> dlFull(50, 81);
  dlFull.push_back(80);
  const LimitCase cases[] = {
      {"21st reference opens a dm slot", {20}, 1, true, ""},
      {"81st reference opens a dl slot", {80}, 1, true, ""},
      {"251st dm slot", dmFull, 251, false, "dmcodes.zel max at 251"},
      {"51st dl slot", dlFull, 51, false, "dlcodes.zel max at 51"},
      {"401st reference", {400}, 1, false, "dl.zel full at 4010"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    zel::testing::TempDir tmp;
    BuiltBase base(ListedModel(c.references), tmp.path() / "db");
    const int d = kb::ReadCounts(base.kb()).DiseaseCount + 1;
    const std::string shortBefore = base.Record("ds.zel", c.attribute, 40);
    std::vector<std::string> refusals;
    kb::NewDisease disease;
    disease.name = "New disease";
    disease.prevalenceCode = kb::PrevalenceCode(".0005");
    disease.entries = {{c.attribute, 1, false}, {c.attribute == 1 ? 2 : 1, 2, true}};
    if (c.references.size() == 1) disease.entries.pop_back();
    base.Change([&](kb::Counts& counts, kb::DiseaseLists& lists) {
      refusals = kb::SaveNewDisease(base.kb(), lists, counts, disease, 0, base.Alphabet());
    });
    EXPECT_EQ(base.Check(), std::vector<std::string>{});
    const kb::Counts counts = kb::ReadCounts(base.kb());
    kb::DiseaseLists lists(base.kb(), counts.DiseaseCount, counts.AttributeCount, "");
    const std::vector<kb::AttributeEntry> stored =
        kb::ReadAttributeList(base.kb(), d, counts.AttributeCount);
    const auto references = lists.References(c.attribute);
    const bool listed = std::find(references.begin(), references.end(),
                                  kb::DiseaseReference(d, 1)) != references.end();
    EXPECT_EQ(listed, c.stored);
    EXPECT_EQ(std::find(stored.begin(), stored.end(), kb::AttributeEntry{c.attribute, 1, false}) !=
                  stored.end(),
              c.stored);
    if (c.stored) {
      EXPECT_TRUE(refusals.empty());
      // The short record stays as it was when the list moved up.
      EXPECT_EQ(base.Record("ds.zel", c.attribute, 40), shortBefore);
    } else {
      ASSERT_EQ(refusals.size(), 1u);
      EXPECT_EQ(refusals[0], c.message + base.CallSuffix());
      // The other entry is stored in both directions.
      if (disease.entries.size() == 2) {
        EXPECT_EQ(stored.size(), 1u);
      }
    }
  }
}

TEST(SaveNewDisease, FiftyAttributesFillTheRecordWithoutSentinel) {
  zel::testing::TempDir tmp;
  BuiltBase base(ListedModel(std::vector<int>(50, 1)), tmp.path() / "db");
  kb::NewDisease disease;
  disease.name = "Full disease";
  disease.prevalenceCode = kb::PrevalenceCode("0");
  for (int a = 1; a <= 50; ++a) disease.entries.push_back({a, 1 + a % 10, a % 3 == 0});
  base.Change([&](kb::Counts& counts, kb::DiseaseLists& lists) {
    EXPECT_TRUE(kb::SaveNewDisease(base.kb(), lists, counts, disease, 0, base.Alphabet()).empty());
  });
  EXPECT_EQ(base.Check(), std::vector<std::string>{});
  const std::string record = base.Record("attribin.zel", 2, 100);
  EXPECT_EQ(kb::DecodeAttributeList(record), disease.entries);
  // A prevalence of 0 is stored as 0.000016: code 1 - 32768.
  const std::string prevalence = base.File("prev.zel");
  EXPECT_EQ(ToHex(prevalence.substr(7 + 2 * 2, 2)), "01 80");
}

// Every write point of the save failing (no room, an I/O error, a read-only disk) leaves every
// file as before; a crash at any point leaves, after recovery, every file as before or after.
TEST(SaveNewDisease, AFailureAtAnyWritePointLeavesTheFilesAsBeforeOrAfter) {
  zel::testing::TempDir tmp;
  const auto save = [](BuiltBase& base) {
    base.Change([&](kb::Counts& counts, kb::DiseaseLists& lists) {
      SaveGammaCold(base.kb(), lists, counts, base.Alphabet());
    });
  };
  journal_testing::Snapshot before;
  journal_testing::Snapshot after;
  long points = 0;
  {
    BuiltBase base(TinyModel(), tmp.path() / "count");
    before = journal_testing::TakeSnapshot(base.dir());
    platform::FaultInjector counter;
    base.drives().InjectFaults(&counter);
    save(base);
    points = counter.Calls();
    base.drives().InjectFaults(nullptr);
    after = journal_testing::TakeSnapshot(base.dir());
  }
  ASSERT_GT(points, 10);
  for (long n = 1; n <= points; ++n) {
    for (const platform::Fault fault :
         {platform::Fault::kNoSpace, platform::Fault::kIoError, platform::Fault::kCrash}) {
      SCOPED_TRACE("write point " + std::to_string(n) + " of " + std::to_string(points) +
                   ", fault " + std::to_string(static_cast<int>(fault)));
      const auto dir =
          tmp.path() / ("at" + std::to_string(n) + "_" + std::to_string(static_cast<int>(fault)));
      if (fault == platform::Fault::kCrash) {
        { BuiltBase base(TinyModel(), dir); }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          platform::Drives drives(dir);
          const kb::KnowledgeBase kbase(drives, "C:", "C:", "zel");
          platform::FaultInjector faults;
          drives.InjectFaults(&faults);
          faults.FailAt(n, fault);
          kb::WriterLock lock(kbase);
          kb::Counts counts = kb::ReadCounts(kbase);
          kb::DiseaseLists lists(kbase, counts.DiseaseCount, counts.AttributeCount, "");
          kb::Edit edit(kbase, lock);
          lists.FollowRollback(edit.files());
          const std::string alphabet = kb::ReadMessageTexts(kbase).set2[kb::kNameKeyAlphabet];
          SaveGammaCold(kbase, lists, counts, alphabet);
          edit.Commit();
          _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), platform::kCrashStatus);
        platform::Drives drives(dir);
        const kb::KnowledgeBase kbase(drives, "C:", "C:", "zel");
        { kb::WriterLock recover(kbase); }  // rolls back the journal left behind
      } else {
        BuiltBase base(TinyModel(), dir);
        platform::FaultInjector faults;
        base.drives().InjectFaults(&faults);
        faults.FailAt(n, fault);
        bool raised = false;
        try {
          save(base);
        } catch (const platform::SystemError&) {
          raised = true;
        }
        base.drives().InjectFaults(nullptr);
        // Past the commit point (the journal removed) a failure no longer undoes the change.
        if (!raised) {
          EXPECT_EQ(journal_testing::Difference(after, journal_testing::TakeSnapshot(dir)), "");
        }
      }
      const journal_testing::Snapshot now = journal_testing::TakeSnapshot(dir);
      EXPECT_TRUE(journal_testing::Difference(before, now).empty() ||
                  journal_testing::Difference(after, now).empty())
          << journal_testing::Difference(before, now);
      EXPECT_EQ(zelkb::CheckKnowledgeBase(dir), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace zel::kb_editor_testing
