// The engine over the knowledge-base files: list records of every size class, removed
// diseases, damaged records and the start-up data.
#include "workstation/engine/knowledge_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "knowledge_base/disease_lists.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/key_file.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "tests/engine/kb_fixture.h"
#include "workstation/engine/general_analysis.h"
#include "workstation/engine/weighted_analysis.h"

namespace zel::workstation::engine {
namespace {

using knowledge_base::AttributeEntry;
using testing::FixtureDisease;
using testing::KnowledgeBaseFixture;

std::vector<FixtureDisease> DiseasesWithAttributeOne(int count) {
  std::vector<FixtureDisease> diseases(count);
  for (int d = 1; d <= count; ++d) {
    diseases[d - 1].name = "Disease " + std::to_string(d);
    diseases[d - 1].findings = {AttributeEntry{1, 5, false}};
  }
  return diseases;
}

TEST(KnowledgeFiles, FullListRecordsAreUsedWhole) {
  struct Case {
    int diseases, capacity;
  };
  for (const Case& c : {Case{20, 20}, Case{80, 80}, Case{400, 400}, Case{21, 80}}) {
    KnowledgeBaseFixture fixture("full" + std::to_string(c.diseases));
    fixture.Write(DiseasesWithAttributeOne(c.diseases), 3, 0.9);
    KnowledgeFiles files(fixture.kb());
    DiseaseList list;
    files.ReadDiseaseList(1, list);
    EXPECT_EQ(list.ListLength(), c.diseases);
    EXPECT_EQ(list.capacity, c.capacity) << c.diseases;
    files.ReadDiseaseList(2, list);
    EXPECT_EQ(list.ListLength(), 0);

    AnalysisState state;
    state.AddEnteredAttribute("+00001");
    GeneralAnalysis(state, files);
    EXPECT_EQ(state.GeneralCount(), c.diseases);
  }
}

TEST(KnowledgeFiles, RemovedOrNamelessDiseaseHasNoAttributes) {
  KnowledgeBaseFixture fixture("removed");
  std::vector<FixtureDisease> diseases = DiseasesWithAttributeOne(3);
  diseases[1].name = "";
  fixture.Write(diseases, 3, 0.9);
  knowledge_base::WriteRemovedDisease(fixture.kb(), 3);
  KnowledgeFiles files(fixture.kb());
  EXPECT_EQ(files.ReadDiseaseAttributes(1).size(), 1u);
  EXPECT_TRUE(files.ReadDiseaseAttributes(2).empty());
  EXPECT_TRUE(files.ReadDiseaseAttributes(3).empty());
  EXPECT_TRUE(files.ReadDiseaseAttributes(900).empty());  // past the end of the files
}

TEST(KnowledgeFiles, AttributeListBeyondTheDataBaseIsDamaged) {
  KnowledgeBaseFixture fixture("damaged");
  std::vector<FixtureDisease> diseases = DiseasesWithAttributeOne(2);
  diseases[1].findings.push_back(AttributeEntry{9, 10, false});
  fixture.Write(diseases, 9, 0.9);
  knowledge_base::Counts counts = knowledge_base::ReadCounts(fixture.kb());
  counts.AttributeCount = 5;  // attribute 9 no longer exists
  knowledge_base::WriteCounts(fixture.kb(), counts);
  KnowledgeFiles files(fixture.kb());
  try {
    files.ReadDiseaseAttributes(2);
    FAIL() << "no error";
  } catch (const platform::SystemError& e) {
    EXPECT_EQ(e.number(), platform::kDamagedFile);
  }
}

// A list record is the references, then zeros: any other slot pattern is a damaged file,
// wherever in the record it lies (the check takes the slots eight at a time).
TEST(KnowledgeFiles, ListRecordsOtherThanReferencesThenZerosAreDamaged) {
  struct Case {
    int slots;                                // 20 ("ds.") or 400 ("dl.")
    std::vector<std::pair<int, int>> values;  // slot (0-based) and value over a sound list
    int length;                               // the list's length, -1 for damaged
  };
  const int kD = 400;  // diseases; the sound list names each of them once
  const std::vector<Case> cases{
      {20, {}, 20},
      {20, {{12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}, {19, 0}}, 12},
      {20, {{7, 0}}, -1},              // a gap at the end of the first eight
      {20, {{8, 0}}, -1},              // a gap at the start of the next eight
      {20, {{18, 0}}, -1},             // a gap before the last slot
      {20, {{3, 10 * (kD + 1)}}, -1},  // a disease past the count
      {20, {{0, 5}}, -1},              // disease 0
      {20, {{19, -10}}, -1},           // a negative value in the last slot
      {20, {{2, -32768}}, -1},         // the lowest value, inside the first eight
      {400, {}, 400},
      {400, {{399, 0}}, 399},
      {400, {{200, 0}}, -1},
      {400, {{391, 10 * kD + 9}}, 400},  // the highest reference
      {400, {{391, 10 * kD + 10}}, -1},
  };
  for (const Case& c : cases) {
    KnowledgeBaseFixture fixture("slots" + std::to_string(c.slots));
    fixture.Write(DiseasesWithAttributeOne(c.slots == 20 ? 20 : kD), 3, 0.9);
    if (c.slots == 20) {
      // More diseases than the list names, so that references up to 10 x 400 + 9 are sound.
      knowledge_base::Counts counts = knowledge_base::ReadCounts(fixture.kb());
      counts.DiseaseCount = kD;
      knowledge_base::WriteCounts(fixture.kb(), counts);
    }
    const auto& kind =
        c.slots == 20 ? knowledge_base::files::kShortLists : knowledge_base::files::kLongLists;
    std::string record(static_cast<size_t>(2 * c.slots), '\0');
    for (int k = 0; k < c.slots; ++k) platform::PutInt16(record, 2 * k, 10 * (k + 1) + 4);
    for (const auto& [slot, value] : c.values)
      platform::PutInt16(record, 2 * slot, static_cast<int16_t>(value));
    platform::RandomFile(fixture.kb().drives(), fixture.kb().FileName(kind), kind.recordLength)
        .Write(1, record);
    KnowledgeFiles files(fixture.kb());
    DiseaseList list;
    if (c.length < 0) {
      try {
        files.ReadDiseaseList(1, list);
        ADD_FAILURE() << "no error for a case of " << c.slots << " slots";
      } catch (const platform::SystemError& e) {
        EXPECT_EQ(e.number(), platform::kDamagedFile);
      }
      continue;
    }
    files.ReadDiseaseList(1, list);
    ASSERT_EQ(list.ListLength(), c.length);
    for (int k = 0; k < c.length; ++k) {
      const auto changed = std::find_if(c.values.begin(), c.values.end(),
                                        [k](const auto& v) { return v.first == k; });
      EXPECT_EQ(list.entries[k], changed != c.values.end() ? changed->second : 10 * (k + 1) + 4);
    }
  }
}

TEST(KnowledgeFiles, StartUpDataAndAWeightedRunFromTheFiles) {
  KnowledgeBaseFixture fixture("startup");
  std::vector<FixtureDisease> diseases = DiseasesWithAttributeOne(8);
  diseases[0].findings = {AttributeEntry{1, 7, false}, AttributeEntry{2, 9, true}};
  diseases[3].prevalenceCode = 12345;
  fixture.Write(diseases, 2, 0.75);
  KnowledgeFiles files(fixture.kb());
  EXPECT_EQ(files.DiseaseCount(), 8);
  EXPECT_EQ(files.AttributeCount(), 2);
  EXPECT_EQ(files.DataBaseSerial(), "S0042");
  AnalysisState state;
  LoadAnalysisData(state, fixture.kb(), files);
  EXPECT_FLOAT_EQ(state.OtherDiseaseLimit, 0.75f);
  EXPECT_EQ(state.PrevalenceTable[4], 12345);
  EXPECT_EQ(state.PrevalenceTable[1], -32768 + 31);

  state.AddEnteredAttribute("+00001");
  WeightedAnalysis(state, files);
  ASSERT_EQ(state.WeightedCount(), 8);
  EXPECT_EQ(state.WeightedScores[0], 50 + 50);
  // Disease 1 scores 50 + 70 and loses 45 for its essential 90 % attribute not reported.
  EXPECT_EQ(state.WeightedDiseases[7], 1);
  EXPECT_EQ(state.WeightedScores[7], 120 - 45);
}

// The workstation's start-up order: counts, codes, then the list files.
void RunStartUpSteps(KnowledgeFiles& files, const knowledge_base::KnowledgeBase& kb) {
  const knowledge_base::Counts counts = knowledge_base::ReadCounts(kb);
  files.SetCounts(counts);
  files.SetListCodes(
      knowledge_base::ReadCodesFile(kb, knowledge_base::files::kMediumCodes, counts.AttributeCount),
      knowledge_base::ReadCodesFile(kb, knowledge_base::files::kLongCodes, counts.AttributeCount));
  files.OpenListFiles();
}

TEST(KnowledgeFiles, StepByStepAndLazyLoadingReadAsTheOneShotLoad) {
  KnowledgeBaseFixture fixture("steps");
  std::vector<FixtureDisease> diseases = DiseasesWithAttributeOne(21);  // a "dm." list
  diseases[4].findings.push_back(AttributeEntry{2, 3, true});
  fixture.Write(diseases, 2, 0.5);
  KnowledgeFiles atOnce(fixture.kb());
  KnowledgeFiles stepwise(fixture.kb(), LoadStepByStep{});
  RunStartUpSteps(stepwise, fixture.kb());
  KnowledgeFiles lazy(fixture.kb(), LoadStepByStep{});  // nothing run: the first read loads
  for (KnowledgeFiles* files : {&stepwise, &lazy}) {
    for (int a = 1; a <= 2; ++a) {
      DiseaseList expected, got;
      atOnce.ReadDiseaseList(a, expected);
      files->ReadDiseaseList(a, got);
      EXPECT_EQ(got.entries, expected.entries) << a;
      EXPECT_EQ(got.capacity, expected.capacity) << a;
    }
    EXPECT_EQ(files->ReadDiseaseAttributes(5), atOnce.ReadDiseaseAttributes(5));
    EXPECT_EQ(files->DataBaseSerial(), "S0042");
    EXPECT_EQ(files->MediumListCodes(), std::vector<int>{1});
    EXPECT_FLOAT_EQ(files->OtherDiseaseLimit(), 0.5f);
  }
}

TEST(KnowledgeFiles, MissingListFileRaises53AndIsNotCreated) {
  namespace kbf = knowledge_base::files;
  for (const knowledge_base::FileKind* kind :
       {&kbf::kShortLists, &kbf::kMediumLists, &kbf::kLongLists}) {
    for (const bool stepwise : {false, true}) {
      KnowledgeBaseFixture fixture("missing");
      fixture.Write(DiseasesWithAttributeOne(2), 1, 0.9);
      const std::string name = fixture.kb().FileName(*kind);
      platform::RemoveFile(fixture.kb().drives(), name);
      try {
        if (stepwise) {
          KnowledgeFiles files(fixture.kb(), LoadStepByStep{});
          RunStartUpSteps(files, fixture.kb());
        } else {
          KnowledgeFiles files(fixture.kb());
        }
        ADD_FAILURE() << name << " opened";
      } catch (const platform::SystemError& e) {
        EXPECT_EQ(e.number(), platform::kFileNotFound) << name;
      }
      EXPECT_FALSE(platform::FileExists(fixture.kb().drives(), name)) << name << " " << stepwise;
    }
  }
}

}  // namespace
}  // namespace zel::workstation::engine
