// The start of kbmgr: anew with the lock held for the whole run, from kbaux with a menu key
// (no loading pause, the function at once), and the patient filer's diskette check.
#include "kbmgr_fixture.h"
#include "knowledge_base/data_base_lock.h"

namespace zel::kb_editor::testing {
namespace {

class StartTest : public KbmgrTest {
 protected:
  StartTest() {
    for (int d = 1; d <= 4; ++d) AddDisease("Disease " + std::to_string(d), {{d}});
  }
  platform::Handover FromKbaux(char key, const std::string& editMode = "") {
    return KbmgrTest::FromKbaux(
        key, [&](foundation::SharedState& state) { state.handover.EditMode = editMode; });
  }
};

TEST_F(StartTest, TheWritersLockIsHeldWhileTheProgramRunsAndRefusesASecondWriter) {
  Write();
  NewMachine();
  const knowledge_base::KnowledgeBase base(headless->machine.drives(), "C:", "C:", "zel");
  Then([&] {
    EXPECT_TRUE(Shows("ZEL/M: Main Menu"));
    EXPECT_THROW(knowledge_base::WriterLock second(base), knowledge_base::DataBaseInUse);
  });
  Keys({"p"});
  Run();
  ASSERT_TRUE(quit);
  ed.reset();  // the program has ended
  EXPECT_NO_THROW(knowledge_base::WriterLock again(base));

  // Another writer holding the data base ends the start, nothing written.
  knowledge_base::WriterLock other(base);
  NewMachine();
  try {
    RunKbmgr(*ed, std::nullopt);
    ADD_FAILURE() << "started beside another writer";
  } catch (const foundation::FatalStartup& refused) {
    EXPECT_EQ(refused.message, knowledge_base::kDataBaseInUse);
  }
}

TEST_F(StartTest, FromKbauxTheFunctionOfTheKeyRunsAtOnce) {
  Write();
  NewMachine();
  // C: the deletion's choice of a disease, without the loading note.
  Then([this] {
    EXPECT_TRUE(Shows("ZEL/M: Selecting a disease")) << Screen();
    EXPECT_FALSE(Shows("Loading data"));
    EXPECT_EQ(ed->console.config.OwnProgramName, "zelkbmgr");
  });
  Keys({"2", "<Enter>", "d"});
  // The tables were read again after the deletion: disease 4 is no longer counted.
  Keys({"c"});
  ExpectBeeps(1, {"4"});  // beyond the count: the field takes no such number
  Keys({"<Esc>", "p"});
  Run(FromKbaux('C', "Deleting "));
  ASSERT_TRUE(quit);
  EXPECT_EQ(ReadFile("key.zel").substr(0, 3), " 3 ");
  EXPECT_EQ(CheckFindings(), "");

  // D: the creation of an attribute.
  NewMachine();
  Then([this] { EXPECT_TRUE(Shows("ZEL/M: Creating a new attribute")) << Screen(); });
  Keys({"<Esc>", "p"});
  Run(FromKbaux('d'));
  EXPECT_TRUE(quit);
}

TEST_F(StartTest, ADamagedTableIsReportedAndEscEndsTheStartWithoutWriting) {
  Write();
  WriteFile("dmcodes.zel", "7\r\n7\r\n");  // one attribute owning two slots
  const auto before = Files();
  NewMachine();
  Then([this] { EXPECT_TRUE(Shows("Error 100 in line 102")) << Screen(); });
  Keys({"<Enter>"});
  try {
    RunKbmgr(*ed, std::nullopt);
    ADD_FAILURE() << "started on a damaged table";
  } catch (const foundation::FatalStartup& fatal) {
    EXPECT_EQ(fatal.message, "The data base zel could not be loaded.");
    EXPECT_NE(fatal.detail.find("dmcodes.zel"), std::string::npos) << fatal.detail;
  }
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
}

TEST_F(StartTest, AStateOfAnotherDataBaseIsNotTakenForAHandOver) {
  Write();
  NewMachine();
  platform::Handover handover = FromKbaux('C', "Deleting ");
  auto state = foundation::Deserialize(*handover.sharedState);
  state->config.DataBaseName = "other";
  handover.sharedState = foundation::Serialize(*state);
  Then([this] { EXPECT_TRUE(Shows("ZEL/M: Main Menu")) << Screen(); });
  Keys({"p"});
  Run(handover);
  EXPECT_TRUE(quit);
}

TEST_F(StartTest, ThePatientFilerFromADisketteDriveIsCheckedFirst) {
  model.drives = "A:,C:";
  Write();
  WriteFile("zeldrive.map", "A=.\n");  // the program diskette is the working directory
  PutProgramFile("zelchart");
  NewMachine();
  Keys({"o"});
  Then([this] { EXPECT_TRUE(Shows("Insert Patient Filer diskette in drive A, and")) << Screen(); });
  Keys({"<Esc>"});
  Then([this] { EXPECT_TRUE(Shows("ZEL/M: Main Menu")) << Screen(); });
  Keys({"p"});
  Run();
  EXPECT_TRUE(quit);
  EXPECT_FALSE(started.has_value());

  WriteFile("dsknam.zel", "Patient Filer\r\n");
  NewMachine();
  Keys({"o"});
  Run();
  ASSERT_TRUE(started.has_value());
  EXPECT_EQ(started->pcName, "A:zelchart");
}

}  // namespace
}  // namespace zel::kb_editor::testing
