// Printing from the screens: start codes and the report, the printer failures that Enter
// retries and Esc gives up, devices that are files of the data base, and single sheets in
// the document print.
#include "workstation/reports/print_screen.h"

#include <gtest/gtest.h>

#include "platform/system_error.h"
#include "tests/research/research_fixture.h"

namespace zel::workstation::reports {
namespace {

using research::testing::ResearchFixture;

class PrintScreenTest : public ::testing::Test {
 protected:
  PrintScreenTest() : ws(f.MakeWorkstation()) {}
  platform::HeadlessMachine& m() { return f.machine(); }
  // Grid cell 19 on the Reference screen of Anemia.
  Next PrintReference() {
    ws->CurrentDisease = 1;
    ws->ScreenHistory.push_back({ScreenId::kReference, f.texts[28], 1, 0});
    return PrintScreen(*ws, session, PrintOrigin::kGrid);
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

TEST_F(PrintScreenTest, DeviceThatIsADataBaseFileIsRefused) {
  ws->data.PrinterSettings[0] = "C:disease.zel";
  m().keyboard.Keys({"Enter", "Enter", "Esc"});  // check screen, the refusal, back up
  EXPECT_EQ(PrintReference(), Next::kMainMenu);
  EXPECT_EQ(m().printer.printed, "");
  EXPECT_EQ(m().keyboard.Remaining(), 0u);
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
