// E, F, G and H on the small data base: each change ends with the checker's verdict and the
// files compared byte for byte with the data base built from the changed source; a refused
// value changes no file.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/document_mode.h"
#include "knowledge_base/attribute_deletion.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/edit.h"
#include "knowledge_base/key_file.h"
#include "tests/kb_editor_second/kbaux_fixture.h"

namespace zel::kbaux_testing {
namespace {
namespace kb = knowledge_base;

using AttributeItemsTest = KbauxTest;

// Classification 1 is "Findings": Cough (3), Fever (6), Itching (9), Lymph nodes (12).
constexpr char kFever[] = "1\r2\r";

// The expected files are not written out by hand: the same change is made to the source model, a
// data base is built from it, and the two sets of files must be equal. An index or a class file
// that the editor forgot to update shows up as a difference.
TEST_F(AttributeItemsTest, ChangesMatchTheDataBaseBuiltFromTheChangedSource) {
  struct Case {
    const char* name;
    char key;
    std::string keys;
    void (*change)(zelkb::KbModel&);
  };
  const Case cases[] = {
      {"a wording that moves the attribute to the end of the order", 'E',
       std::string(kFever) + "Zoster rash\r",
       [](zelkb::KbModel& m) { m.attributes[5].wording = "Zoster rash"; }},
      {"a wording that moves it to the front", 'E', std::string(kFever) + "Acid reflux\r",
       [](zelkb::KbModel& m) { m.attributes[5].wording = "Acid reflux"; }},
      {"a cost", 'F', std::string(kFever) + "12.5\r",
       [](zelkb::KbModel& m) { m.attributes[5].cost = 12.5f; }},
      {"a cost of 0", 'F', std::string(kFever) + "0\r",
       [](zelkb::KbModel& m) { m.attributes[5].cost = 0; }},
      {"the largest cost", 'F', std::string(kFever) + "9999.99\r",
       [](zelkb::KbModel& m) { m.attributes[5].cost = 9999.99f; }},
      {"another classification", 'G', std::string(kFever) + "2\r",
       [](zelkb::KbModel& m) { m.attributes[5].classification = "History"; }},
      // The new classification sorts first: class numbers move, the old class file is found
      // again by its name and the line by the attribute's number.
      {"a new classification that sorts first", 'G', std::string(kFever) + "c\rAcute/upper gi\r",
       [](zelkb::KbModel& m) {
         // The typed "Acute/upper gi" is stored as "Acute-upper_gi": the slash becomes a hyphen
         // and the space an underscore. It goes to the front because it sorts before Findings,
         // which moves from class 1 to class 2.
         m.classifications.insert(m.classifications.begin(), "Acute-upper_gi");
         m.attributes[5].classification = "Acute-upper_gi";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh data base, so that its change is the only difference from
    // SmallModel.
    Build(SmallModel());
    const Outcome outcome = Run(c.key, c.keys);
    EXPECT_NE(Screen().find("ZEL/M: Main Menu"), std::string::npos) << Screen();
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(Violations(), "");
    zelkb::KbModel expected = SmallModel();
    c.change(expected);
    EXPECT_EQ(Difference(BuiltFrom(expected), DataBaseFiles()), "");
    // The counter runs on from case to case. Clearing it here keeps the beeps of a failed case
    // from failing the next one too.
    pc().sound.beeps = 0;
  }
}

// Covers values refused when Enter is pressed, characters the field does not take, and names
// refused with a message. The number of beeps tells whether each wrong entry in a row of keys was
// refused separately.
TEST_F(AttributeItemsTest, RefusedValuesChangeNothing) {
  struct Case {
    const char* name;
    char key;
    std::string keys;
    int beeps;
    const char* message;  // shown in the message box, "" for none
  };
  // Several refusals share one run. In the third case the space, the empty wording, "Gout " and
  // "$ign" give 4 beeps. "10000" has no Enter behind it: the last digit is refused and 1000
  // remains in the field, which Enter would store as a valid cost. In the line case 0 beeps once,
  // 5 is refused by the field, and the Enter then meets an empty field: 3 beeps.
  const Case cases[] = {
      {"the attribute's own wording", 'E', std::string(kFever) + "Fever\r", 0,
       "Fever is already present;"},
      {"another attribute's wording", 'E', std::string(kFever) + "Cough\r", 0,
       "Cough is already present;"},
      {"a leading space, an empty wording, a trailing blank, a $", 'E',
       std::string(kFever) + " \rGout \r$ign\r", 4, ""},
      {"a negative cost, a cost that is no plain number", 'F',
       std::string(kFever) + "-5\r1.2.3\r1e2\r", 3, ""},
      {"a cost above 9999.99 (the field refuses the last digit)", 'F',
       std::string(kFever) + "10000", 1, ""},
      {"the attribute's own classification and 0", 'G', std::string(kFever) + "1\r0\r", 2, ""},
      {"a new classification named like a current one", 'G',
       std::string(kFever) + "C\rlaboratory tests\r", 0,
       "The classification entered is the same as a current classification;"},
      {"a new classification named like a file of the data base", 'G',
       std::string(kFever) + "C\rDMCODES\r", 0,
       "The classification entered is the same as a current classification;"},
      {"line 0 and a line beyond the list (the field refuses it)", 'E', "1\r0\r5\r", 3, ""},
      {"class number 0, a space, an empty number", 'E', "0\r \r", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(SmallModel());
    // Taken after Build and before the keys, so that any file written during a refusal counts as a
    // change.
    const Files before = DataBaseFiles();
    pc().sound.beeps = 0;
    Run(c.key, c.keys);
    EXPECT_EQ(Beeps(), c.beeps) << Screen();
    if (*c.message) {
      EXPECT_NE(Screen().find(c.message), std::string::npos) << Screen();
    }
    EXPECT_EQ(Difference(before, DataBaseFiles()), "");
  }
}

TEST_F(AttributeItemsTest, TheTextsMoveLeftBesideADocument) {
  // The state is handed in with a document already shown, which is the situation that moves the
  // texts. The keys stop at the question for the new wording, so the screen still holds it.
  foundation::SharedState sent = Handed('E');
  sent.document.DocumentMode = foundation::kDocumentShown;
  sent.document.DocumentFileName = "C:NOTES.TXT";
  sent.document.DocumentLines = {"A note beside the work"};
  Run(sent, kFever);
  // The three texts must begin at the same offset of 4; the lengths 25 and 20 are those of the
  // texts compared.
  EXPECT_EQ(Row(10).substr(4, 25), "The current attribute is:") << Screen();
  EXPECT_EQ(Row(11).substr(4, 5), "Fever");
  EXPECT_EQ(Row(13).substr(4, 20), "Enter new attribute:");
}

TEST_F(AttributeItemsTest, ANewClassificationIsRefusedAtFifty) {
  zelkb::KbModel full = SmallModel();
  // SmallModel has three classifications, so numbers 4 to 50 add 47 and reach 50 exactly. Even
  // "Zclass50" has only eight characters, so the names stay different where class files are told
  // apart by the first eight.
  for (int c = 4; c <= 50; ++c) full.classifications.push_back("Zclass" + std::to_string(c));
  Build(full);
  const Files before = DataBaseFiles();
  // The keys end with the choice of a new classification: the refusal comes before a name is asked
  // for.
  Run('G', std::string(kFever) + "C\r");
  EXPECT_NE(Screen().find("Maximum number (50) of classification reached;"), std::string::npos)
      << Screen();
  EXPECT_EQ(Difference(before, DataBaseFiles()), "");
}

// The deletion is split between two programs: kbaux only finds the attribute and passes it on, and
// kbmgr's code deletes it. The first half checks the state handed over, the second half carries
// out the deletion with exactly that state.
TEST_F(AttributeItemsTest, HHandsAnAttributeOfFourHundredDiseasesToKbmgrsDeletion) {
  // Classification 2 is "History": Abdominal pain (1) on line 1, listed by diseases 1-400.
  const foundation::SharedState sent = Handed('H');
  const Files before = DataBaseFiles();
  const Outcome outcome = Run(sent, "2\r1\r");
  // The handed state is dereferenced next, so the test must stop here if there is none.
  ASSERT_TRUE(outcome.handedOn) << Screen();
  const foundation::SharedState& back = *outcome.handedOn;
  EXPECT_EQ(outcome.started->pcName, "C:zelkbmgr");
  // The lock travels with the state: the started program gets the same descriptor, which leaves no
  // gap for another writer.
  EXPECT_EQ(outcome.started->writerLock, outcome.lockDescriptor);
  EXPECT_EQ(back.key.KeyCode, 'H');
  EXPECT_EQ(back.handover.HandedAttribute, 1);
  EXPECT_EQ(back.handover.HandedClassFile, "C:History.zel");
  EXPECT_EQ(back.handover.HandedClassLine, 1);
  EXPECT_EQ(back.handover.EditMode, "DA");
  EXPECT_EQ(back.disease.CurrentDisease, 1);
  EXPECT_EQ(back.knowledgeBase.WorkingList,
            (std::vector<std::string>{"00001Abdominal pain", "00004Dyspnea", "00007Goitre",
                                      "00010Sore throat"}));
  EXPECT_EQ(back.knowledgeBase.ClassNames, sent.knowledgeBase.ClassNames);
  EXPECT_EQ(back.knowledgeBase.RegionB, sent.knowledgeBase.RegionB);
  EXPECT_EQ(Difference(before, DataBaseFiles()), "") << "kbaux itself writes nothing";

  // kbmgr's deletion of what was handed.
  const kb::KnowledgeBase base = Base();
  // The lock comes before the counts, so that no other writer can change the numbers between
  // reading and editing.
  kb::WriterLock lock(base);
  kb::Counts counts = kb::ReadCounts(base);
  kb::DiseaseLists lists(base, counts.DiseaseCount, counts.AttributeCount, "");
  {
    kb::Edit edit(base, lock);
    // The lists are tied to the edit before the deletion touches them, because they are held in
    // memory beside the files that the edit may roll back.
    lists.FollowRollback(edit.files());
    kb::DeleteAttribute(base, lists, counts, back.handover.HandedAttribute);
    edit.Commit();
  }
  EXPECT_EQ(Violations(), "");
  // Twelve attributes less one. The last, Lymph nodes, takes over the free number 1 instead of 12,
  // so the numbers stay without a gap.
  EXPECT_EQ(kb::ReadCounts(base).AttributeCount, 11);
  EXPECT_EQ(kb::ReadWording(base, 1), "Lymph nodes");
  // The first, a middle and the last of the 400 diseases stand for the rest. An entry left with
  // number 1 would now mean Lymph nodes, a finding these diseases do not have.
  for (const int d : {1, 200, 400}) {
    const auto entries = kb::ReadAttributeList(base, d, 11);
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(), [](const kb::AttributeEntry& e) {
      return e.attribute == 1;
    })) << d;
  }
}

}  // namespace
}  // namespace zel::kbaux_testing
