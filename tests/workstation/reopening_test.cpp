// A change committed while the workstation runs: the next analysis ranks what was committed,
// through the files it keeps open and the counts and codes it keeps in memory.
#include "knowledge_base/attribute_deletion.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/edit.h"
#include "knowledge_base/key_file.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation_fixture.h"

namespace zel::workstation::testing {
namespace {

namespace kb = knowledge_base;

class ReopeningTest : public WorkstationTest {
 protected:
  // Diseases 1-20 list attribute 1, a full short list; disease 21 lists attribute 2 only.
  void StartWithAFullShortList() {
    for (int d = 1; d <= 21; ++d) {
      char name[32];
      std::snprintf(name, sizeof name, "Disease %02d", d);
      AddDisease(name, {{d <= 20 ? 1 : 2}});
    }
    Start();
    ws->analysis.AddEnteredAttribute(engine::FormatEnteredAttribute('+', 1, "Attribute"));
  }

  // An editor's change: `body` runs inside one edit of the data base, which it commits.
  void Commit(const std::function<void(kb::DiseaseLists&, kb::Counts&)>& body) {
    const kb::KnowledgeBase& base = ws->Kb();
    kb::WriterLock lock(base);
    kb::Edit edit(base, lock);
    kb::Counts counts = kb::ReadCounts(base);
    kb::DiseaseLists lists(base, counts.DiseaseCount, counts.AttributeCount, "");
    lists.FollowRollback(edit.files());
    body(lists, counts);
    edit.Commit();
  }
};

struct CommittedChange {
  const char* what;
  bool keyRewritten;
  std::function<void(const kb::KnowledgeBase&, kb::DiseaseLists&, kb::Counts&)> change;
};

TEST_F(ReopeningTest, TheNextAnalysisRanksWhatAnEditorCommittedMeanwhile) {
  const CommittedChange changes[] = {
      {"a new disease listing the attribute (the counts grow)", true,
       [](const kb::KnowledgeBase& base, kb::DiseaseLists& lists, kb::Counts& counts) {
         counts.DiseaseCount = 22;
         kb::WriteDiseaseName(base, 22, "Added disease");
         kb::WriteAttributeList(base, 22, {{1, 5, false}});
         lists.SetCounts(counts.DiseaseCount, counts.AttributeCount);
         lists.AddReference(1, kb::DiseaseReference(22, 5));
         kb::WriteCounts(base, counts);
       }},
      // Only the list files and the codes change: the writers' count of commits tells.
      {"a 21st reference moving the list into the medium file", false,
       [](const kb::KnowledgeBase& base, kb::DiseaseLists& lists, kb::Counts&) {
         kb::WriteAttributeList(base, 21, {{2, 5, false}, {1, 5, false}});
         lists.AddReference(1, kb::DiseaseReference(21, 5));
       }},
  };
  for (const CommittedChange& change : changes) {
    SCOPED_TRACE(change.what);
    for (const auto& file : std::filesystem::directory_iterator(directory)) {
      std::filesystem::remove_all(file.path());
    }
    model.diseases.clear();
    StartWithAFullShortList();
    const std::string keyBefore = ReadFile("key.zel");
    Keys({"C"});
    Then([&] { EXPECT_TRUE(Shows("Number of possible diagnoses: 20")) << Screen(); });
    Keys({"<Esc>"});
    Then([&] {
      Commit([&](kb::DiseaseLists& lists, kb::Counts& counts) {
        change.change(ws->Kb(), lists, counts);
      });
      EXPECT_EQ(ReadFile("key.zel") != keyBefore, change.keyRewritten);
    });
    Keys({"C"});
    Then([&] { EXPECT_TRUE(Shows("Number of possible diagnoses: 21")) << Screen(); });
    Keys({"<Esc>"});
    Run();
    EXPECT_EQ(ws->console.failure.ErrorNumber, 0) << Screen();
  }
}

// The research choosers count the diseases: one an editor added while the main menu was
// shown can be chosen before any analysis ran.
TEST_F(ReopeningTest, AResearchScreenOffersADiseaseAddedMeanwhile) {
  StartWithAFullShortList();
  Then([&] {
    Commit([&](kb::DiseaseLists& lists, kb::Counts& counts) {
      counts.DiseaseCount = 22;
      kb::WriteDiseaseName(ws->Kb(), 22, "Added disease");
      kb::WriteAttributeList(ws->Kb(), 22, {{1, 5, false}});
      lists.SetCounts(counts.DiseaseCount, counts.AttributeCount);
      lists.AddReference(1, kb::DiseaseReference(22, 5));
      kb::WriteCounts(ws->Kb(), counts);
    });
  });
  Keys({"M", "22", "<Enter>"});
  Then([&] { EXPECT_TRUE(Shows("Concerning: Added disease")) << Screen(); });
  Run();
}

// An editor deleting an attribute gives its number to the highest one: the entered attributes
// follow their wordings, so the next analysis ranks what the physician entered, and one that
// was deleted is removed with a message instead of standing for another attribute.
TEST_F(ReopeningTest, EnteredAttributesFollowTheirWordingsWhenAnEditorDeletesOne) {
  AddDisease("Disease of the first", {{1}});
  AddDisease("Disease of the last", {{60}});
  AddDisease("Disease of the second", {{2}});
  Start();
  const auto wording = [&](int a) { return kb::ReadWording(ws->Kb(), a); };
  const std::string first = wording(1), second = wording(2), last = wording(60);
  for (int a : {1, 2, 60}) {
    ws->analysis.AddEnteredAttribute(engine::FormatEnteredAttribute('+', a, wording(a)));
  }
  Then([&] {
    Commit([&](kb::DiseaseLists& lists, kb::Counts& counts) {
      kb::DeleteAttribute(ws->Kb(), lists, counts, 1);
    });
    EXPECT_EQ(wording(1), last);  // the highest took the deleted number
  });
  Keys({"C"});
  Then([&] {
    EXPECT_TRUE(Shows("An entered attribute was deleted from the data base and is removed."))
        << Screen();
  });
  Keys({"<Enter>"});
  Then([&] {
    EXPECT_EQ(Entered(),
              (std::vector<std::string>{engine::FormatEnteredAttribute('+', 1, last),
                                        engine::FormatEnteredAttribute('+', 2, second)}));
    EXPECT_TRUE(Shows("Number of possible diagnoses: 2")) << Screen();
    EXPECT_FALSE(Shows("Disease of the first")) << Screen();
  });
  Keys({"<Esc>"});
  Run();
  EXPECT_EQ(ws->console.failure.ErrorNumber, 0) << Screen();
  for (const std::string& text : Entered()) EXPECT_EQ(text.find(first), std::string::npos);
}

// A data base built anew and put in place file by file: every file the workstation keeps open
// was replaced, with no writer's count to tell; "key." was replaced too.
TEST_F(ReopeningTest, FilesReplacedUnderTheWorkstationAreOpenedAgain) {
  StartWithAFullShortList();
  Keys({"C"});
  Then([&] { EXPECT_TRUE(Shows("Number of possible diagnoses: 20")) << Screen(); });
  Keys({"<Esc>"});
  Then([&] {
    zel::testing::TempDir rebuilt{"zel-rebuilt"};
    model.diseases[20].findings = {{1, 5, false}};  // disease 21 lists attribute 1 as well
    zelkb::WriteKnowledgeBase(model, rebuilt.path(), true);
    for (const auto& file : std::filesystem::directory_iterator(rebuilt.path())) {
      std::filesystem::rename(file.path(), directory / file.path().filename());
    }
  });
  Keys({"C"});
  Then([&] { EXPECT_TRUE(Shows("Number of possible diagnoses: 21")) << Screen(); });
  Keys({"<Esc>"});
  Run();
}

}  // namespace
}  // namespace zel::workstation::testing
