// Printing from the screens: start codes and the report, the printer failures that Enter
// retries and Esc gives up, devices that are files of the data base, and single sheets in
// the document print.
#include "workstation/reports/print_screen.h"

#include <gtest/gtest.h>

#include "foundation/screen.h"
#include "platform/system_error.h"
#include "tests/research/research_fixture.h"
#include "tests/workstation/follow_screens.h"
#include "workstation/research/research_screens.h"

namespace zel::workstation::reports {
namespace {

using research::testing::ResearchFixture;
using testing::FollowScreens;

class PrintScreenTest : public ::testing::Test {
 protected:
  PrintScreenTest() : ws(f.MakeWorkstation()) {}
  platform::HeadlessMachine& m() { return f.machine(); }
  // Grid cell 19 on the Reference screen of Anemia.
  Next PrintReference() {
    ws->CurrentDisease = 1;
    ws->ScreenHistory.push_back({ScreenId::kReference, f.texts[28], 1, 0});
    return FollowScreens(*ws, PrintScreen(*ws, session, PrintOrigin::kGrid));
  }
  ResearchFixture f;
  std::unique_ptr<Workstation> ws;
  research::ResearchSession session;
};

TEST_F(PrintScreenTest, ReferencePrintSendsTheStartCodesThenTheReport) {
  m().keyboard.Keys({"Enter", "Esc"});  // printer check; Esc on the Reference screen again
  EXPECT_EQ(PrintReference(), Next::kMainMenu);
  const std::string& printed = m().printer.printed;
  EXPECT_EQ(printed.substr(0, 2), "\x1b@");
  EXPECT_NE(printed.find("Disease: \x1b"
                         "EAnemia\x1b"
                         "F"),
            std::string::npos);
  EXPECT_EQ(m().keyboard.Remaining(), 0u);
  EXPECT_TRUE(session.print.PrintStarted);
}

TEST_F(PrintScreenTest, PrinterFailureEnterRetriesEscGivesUpAndBacksUp) {
  m().printer.failWith = platform::kDeviceTimeout;
  const int beeps = m().sound.beeps;
  // Check screen, "not ready": Enter (again from the check screen), "not ready": Esc, then
  // the Reference screen it was chosen from, left with Esc.
  m().keyboard.Keys({"Enter", "Enter", "Enter", "Esc", "Esc"});
  EXPECT_EQ(PrintReference(), Next::kMainMenu);
  EXPECT_EQ(m().keyboard.Remaining(), 0u);
  EXPECT_EQ(m().sound.beeps, beeps + 2);
  EXPECT_EQ(m().printer.printed, "");
  EXPECT_FALSE(session.print.PrintStarted);
}

TEST_F(PrintScreenTest, SpoolersReasonIsShownUnderNotReady) {
  m().printer.failWith = platform::kDeviceTimeout;
  m().printer.failReason = "lp: The printer or class does not exist.";
  m().keyboard.Keys({"Enter"});  // the check screen; then the message waits
  EXPECT_THROW(PrintReference(), platform::ScriptExhausted);
  EXPECT_NE(m().Row(11).find("Printer not ready (press select button?); please correct and"),
            std::string::npos);
  EXPECT_NE(m().Row(15).find("lp: The printer or class does not exist."), std::string::npos);
}

TEST_F(PrintScreenTest, DeviceThatIsADataBaseFileIsRefused) {
  ws->data.PrinterSettings[0] = "C:disease.zel";
  m().keyboard.Keys({"Enter", "Enter", "Esc"});  // check screen, the refusal, back up
  EXPECT_EQ(PrintReference(), Next::kMainMenu);
  EXPECT_EQ(m().printer.printed, "");
  EXPECT_EQ(m().keyboard.Remaining(), 0u);
}

TEST_F(PrintScreenTest, GeneralResultsAskTheHaltLevelAgainAlsoOnTheirCodeLists) {
  const struct {
    ScreenId screen;
    int titleIndex;
    std::vector<std::string> keysAfterPrint;  // the screen backed up to, left with Esc
    Next next;
  } cases[] = {
      {ScreenId::kGeneral, 26, {}, Next::kResults},
      {ScreenId::kDrg, 39, {"A", "Esc"}, Next::kMainMenu},
      {ScreenId::kIcd, 40, {"Esc"}, Next::kMainMenu},
  };
  for (const auto& c : cases) {
    ws = f.MakeWorkstation();
    session = {};
    m().printer.printed.clear();
    auto& a = ws->analysis;
    for (const char* text : {"+00001Fever", "-00002Cough", "+00003Pallor"}) {
      a.AddEnteredAttribute(text);
    }
    a.GeneralDiseases = {1, 3, 2};
    a.SupportCounts = {2, 1, 0};  // 67%, 33%, 0%
    a.SupportThreshold = 0;
    a.ResultMode = engine::Analysis::kGeneral;
    ws->ScreenHistory.push_back({c.screen, f.texts[c.titleIndex], 0, 0});
    m().keyboard.Key("Enter");  // printer check
    m().keyboard.Text("50");    // the halt level asked anew
    m().keyboard.Key("Enter");
    for (const std::string& key : c.keysAfterPrint) m().keyboard.Key(key);
    EXPECT_EQ(FollowScreens(*ws, PrintScreen(*ws, session, PrintOrigin::kGrid)), c.next)
        << c.titleIndex;
    EXPECT_EQ(m().keyboard.Remaining(), 0u) << c.titleIndex;
    const std::string& printed = m().printer.printed;
    EXPECT_NE(printed.find("Anemia"), std::string::npos) << c.titleIndex;
    EXPECT_EQ(printed.find("Cholera"), std::string::npos) << c.titleIndex;  // 33% < 50%
  }
}

TEST_F(PrintScreenTest, HaltLevelAskedAnewUnderThePrintTitleWithTheAnalysisHeading) {
  auto& a = ws->analysis;
  a.AddEnteredAttribute("+00001Fever");
  a.GeneralDiseases = {1};
  a.SupportCounts = {1};
  a.ResultMode = engine::Analysis::kGeneral;
  const std::string& title = f.texts[26];
  ws->ScreenHistory.push_back({ScreenId::kGeneral, title, 0, 0});
  m().keyboard.Key("Enter");  // printer check; the keys end at the halt-level field
  EXPECT_THROW(PrintScreen(*ws, session, PrintOrigin::kGrid), platform::ScriptExhausted);
  EXPECT_NE(m().Row(16).find("to halt the listing"), std::string::npos);
  const std::string words = title.rfind(": ", 0) == 0 ? title.substr(2) : title;
  EXPECT_EQ(m().Region(5, 5, 14 + static_cast<int>(words.size())), "Analysis: " + words);
  EXPECT_EQ(m().Attribute(5, 15), foundation::ColorAttribute(15, 0));
  EXPECT_EQ(m().Attribute(5, 5), foundation::ColorAttribute(7, 0));
  EXPECT_EQ(ws->ScreenTitle, f.texts[41]);  // the frame keeps the print's title
}

TEST_F(PrintScreenTest, PrintCellOnSupportingOfAPairShowsTheMessageWithoutABeep) {
  ws->CurrentDisease = 1;
  ws->SecondDisease = 2;
  const int beeps = m().sound.beeps;
  // Cell 19 (down, then left wraps to column 9), the message, then Esc twice: the print
  // choice pushed the screen's title, so the first Esc shows the same screen again.
  m().keyboard.Keys({"Down", "Left", "Enter", "Enter", "Esc", "Esc"});
  EXPECT_EQ(FollowScreens(*ws, research::ShowAttributeScreen(*ws, session, ScreenId::kSupporting)),
            Next::kMainMenu);
  EXPECT_EQ(m().keyboard.Remaining(), 0u);
  EXPECT_EQ(m().sound.beeps, beeps);
  EXPECT_EQ(m().printer.printed, "");
}

TEST(PrintTargets, FilesOfTheDataBaseAndConfigurationAreProtected) {
  const struct {
    const char* name;
    bool protectedTarget;
  } cases[] = {
      {"C:disease.zel", true}, {"B:KEY.ZEL", true},   {"spec", true},          {"pfdata.sav", true},
      {"A:helpzeli", true},    {"zelinfer", true},    {"C:report.prt", false}, {"LPT1:", false},
      {"print.txt", false},    {"C:sub/x.zel", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsProtectedPrintTarget(c.name, "zel"), c.protectedTarget) << c.name;
  }
}

TEST_F(PrintScreenTest, EscDuringTheDocumentPrintEndsItAtTheMainMenu) {
  m().keyboard.Text("1");
  m().keyboard.Key("Enter");
  m().keyboard.Text("2");
  m().keyboard.Keys({"Enter", "Enter", "Esc"});  // first, last, printer check, Esc typed
  EXPECT_EQ(PrintScreen(*ws, session, PrintOrigin::kDocument), Next::kMainMenu);
  EXPECT_EQ(m().keyboard.Remaining(), 0u);
  EXPECT_NE(m().printer.printed.find("Document Data Base#S0042"), std::string::npos);
  EXPECT_EQ(m().printer.printed.find("Disease Name:"), std::string::npos);
}

TEST_F(PrintScreenTest, DocumentPrintIsRefusedWithASeparateDataDiskette) {
  ws->console.config.DataBaseDriveNumber = 2;
  ws->console.config.ProgramDriveNumber = 1;
  m().keyboard.Key("Enter");  // the message
  EXPECT_EQ(PrintScreen(*ws, session, PrintOrigin::kDocument), Next::kMainMenu);
  EXPECT_EQ(m().printer.printed, "");
}

}  // namespace
}  // namespace zel::workstation::reports
