// Entering kbaux from kbmgr and handing control back: the menu key carried out at once, the
// shared state and the writers' lock passed on item by item.
#include <gtest/gtest.h>

#include "foundation/configuration.h"
#include "knowledge_base/data_base_lock.h"
#include "tests/kb_editor_second/kbaux_fixture.h"

namespace zel::kbaux_testing {
namespace {
namespace kb = knowledge_base;

using EntryTest = KbauxTest;

// Everything but the console's own parts (screen, key, field, failure) and the program name
// comes back as it went.
void ExpectCarried(const foundation::SharedState& sent, const foundation::SharedState& back) {
  EXPECT_EQ(back.config.DataBaseName, sent.config.DataBaseName);
  EXPECT_EQ(back.config.ProgramDrive, sent.config.ProgramDrive);
  EXPECT_EQ(back.config.DataBaseDrive, sent.config.DataBaseDrive);
  // The one configuration value expected to differ: the program handing back puts in its own name.
  EXPECT_EQ(back.config.OwnProgramName, "zelkbaux");
  EXPECT_EQ(back.messages.set1, sent.messages.set1);
  EXPECT_EQ(back.messages.set2, sent.messages.set2);
  EXPECT_EQ(back.knowledgeBase, sent.knowledgeBase);
  EXPECT_EQ(back.disease, sent.disease);
  EXPECT_EQ(back.editing, sent.editing);
  EXPECT_EQ(back.document, sent.document);
  EXPECT_EQ(back.telecom, sent.telecom);
  EXPECT_EQ(back.screen.TitlePrefix, "ZEL/M");
}

// The lower-case e counts as E. No further keys follow, so the screen left is the first one of the
// item, and the menu must not have appeared on the way.
TEST_F(EntryTest, AKeyAfterDIsCarriedOutWithoutTheMenu) {
  const Outcome outcome = Run('e', "");
  EXPECT_NE(Screen().find("Changing an attribute's wording"), std::string::npos) << Screen();
  EXPECT_EQ(Screen().find("Main Menu"), std::string::npos);
  EXPECT_TRUE(outcome.othersRefused) << "the lock passed on is held";
  EXPECT_NO_THROW(kb::WriterLock again(Base())) << "released when kbaux ends";
}

// These four items belong to kbmgr, so choosing one in kbaux must start kbmgr with the key already
// pressed. The disease name and the pending class are set to recognisable values first, so that a
// lost field shows.
TEST_F(EntryTest, TheKeysOfKbmgrContinueInItWithTheStateAndTheLock) {
  for (const char key : {'A', 'B', 'C', 'D'}) {
    SCOPED_TRACE(key);
    foundation::SharedState sent = Handed('A');  // a key up to D shows the menu
    sent.disease.CurrentDiseaseName = "Syndrome 004";
    sent.disease.PendingClasses = {"Pending"};
    // Adding 32 turns a capital into its small letter, as 'A' (65) into 'a' (97). The key handed
    // on is expected as a capital again.
    const Outcome outcome = Run(sent, std::string(1, static_cast<char>(key + 32)));
    ASSERT_TRUE(outcome.handedOn) << Screen();
    EXPECT_EQ(outcome.started->pcName, "C:zelkbmgr");
    EXPECT_EQ(outcome.started->writerLock, outcome.lockDescriptor);
    EXPECT_EQ(outcome.handedOn->key.KeyCode, key);
    ExpectCarried(sent, *outcome.handedOn);
    // Only C passes on the title of the deletion; for A, B and D both fields must be empty, or an
    // old value would mark the next function as a deletion.
    const std::string deleting = key == 'C' ? "Deleting " : "";
    EXPECT_EQ(outcome.handedOn->handover.DeletionTitle, deleting);
    EXPECT_EQ(outcome.handedOn->handover.EditMode, deleting);
  }
}

// These programs are no continuation of the editing: they get neither the shared state nor the
// descriptor of the lock. P starts nothing and simply ends the run.
TEST_F(EntryTest, TheOtherProgramsAreStartedAnewWithoutTheLock) {
  for (const auto& [key, program] :
       {std::pair{'M', "C:zelcomms"}, {'N', "C:zelinfer"}, {'O', "C:zelchart"}}) {
    SCOPED_TRACE(key);
    const Outcome outcome = Run('A', std::string(1, key));
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.started->pcName, program);
    EXPECT_FALSE(outcome.started->sharedState);
    EXPECT_FALSE(outcome.started->writerLock);
  }
  const Outcome quit = Run('A', "P");
  EXPECT_TRUE(quit.ended);
  EXPECT_FALSE(quit.started);
}

TEST_F(EntryTest, TheFullListsGiveTheIndexRegionsBackExactly) {
  // Both full lists, a page each and past the end, then A for kbmgr's new disease.
  const foundation::SharedState sent = Handed('K');
  // K opens the first full list, Enter and five spaces page through it, and two Escs lead back to
  // the menu. L does the same for the second list with one space. A then hands the state over for
  // comparison.
  const Outcome outcome = Run(
      sent, std::string(kEnter) + "     " + kEsc + kEsc + "L" + kEnter + " " + kEsc + kEsc + "A");
  ASSERT_TRUE(outcome.handedOn) << Screen();
  EXPECT_EQ(outcome.handedOn->knowledgeBase.RegionA, sent.knowledgeBase.RegionA);
  EXPECT_EQ(outcome.handedOn->knowledgeBase.RegionB, sent.knowledgeBase.RegionB);
  EXPECT_TRUE(outcome.handedOn->knowledgeBase.PrevalenceLoaded);
  EXPECT_TRUE(outcome.handedOn->knowledgeBase.DiseaseIndexLoaded);
}

TEST_F(EntryTest, CountsAndClassificationsComeFromTheFilesUnderTheLock) {
  foundation::SharedState sent = Handed('E');
  sent.knowledgeBase.ClassNames = {"Stale"};
  sent.knowledgeBase.AttributeCount = 0;
  const Outcome outcome = Run(sent, std::string("3\r2\r") + kEsc + kEsc + kEsc + "A");
  ASSERT_TRUE(outcome.handedOn) << Screen();
  EXPECT_EQ(outcome.handedOn->knowledgeBase.ClassNames,
            (std::vector<std::string>{"Findings", "History", "Laboratory"}));
  EXPECT_EQ(outcome.handedOn->knowledgeBase.AttributeCount, 12);
  EXPECT_EQ(Beeps(), 0) << "line 2 of Laboratory was listed";
}

TEST_F(EntryTest, ARecordNamingNoDataBaseIsRefused) {
  for (const char* name : {"", "z/l", "1zel"}) {
    SCOPED_TRACE(name);
    foundation::SharedState sent = Handed('E');
    sent.config.DataBaseName = name;
    // The start is called directly, without Run, because the exception itself is the result. The
    // missing lock shows that the name is refused before the data base is locked.
    kb_editor_second::Kbaux aux(pc().machine());
    EXPECT_THROW(kb_editor_second::EnterKbaux(aux, sent, std::nullopt), foundation::FatalStartup);
    EXPECT_FALSE(aux.lock);
  }
}

// The first number is the foreground and the second the background. The choice must reach both the
// state handed back and the colour file, or the two programs would show different colours.
TEST_F(EntryTest, TheColoursChangedUnderRGoBackToKbmgr) {
  const Outcome outcome = Run('R', "3\r1\rA");
  ASSERT_TRUE(outcome.handedOn) << Screen();
  EXPECT_EQ(outcome.handedOn->config.ForegroundColor, 3);
  EXPECT_EQ(outcome.handedOn->config.BackgroundColor, 1);
  EXPECT_EQ(Get("color.zel"), foundation::ColorFileLine(3, 1) + "\r\n");
}

// S is the first letter after R; a digit and a control character stand for keys that are no
// letters. Three keys give three beeps, and the menu stays.
TEST_F(EntryTest, MenuKeysOutsideAToRBeep) {
  Run('A', "S1\x02");
  EXPECT_EQ(Beeps(), 3);
  EXPECT_NE(Screen().find("ZEL/M: Main Menu"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("Q)  Change LOS, Weight or"), std::string::npos);
}

}  // namespace
}  // namespace zel::kbaux_testing
