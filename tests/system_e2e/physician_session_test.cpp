// A physician's session with the sample knowledge base, from the launcher on: three attributes
// of a patient with acute bronchitis, the four analyses, the research screens of one diagnosis,
// the patient report printed to a file, and leaving the workstation.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "terminal_fixture.h"

namespace zel::system_e2e {
namespace {

// The support percents of the first column of a General result page (rows 6-19).
std::vector<int> FirstColumnSupport(const std::string& pane) {
  std::vector<int> support;
  std::istringstream lines(pane);
  std::string line;
  for (int row = 1; std::getline(lines, line); ++row) {
    if (row < 6 || row > 19 || line.size() < 40) continue;
    const std::string cell = line.substr(35, 4);
    if (cell.find_first_not_of(' ') != std::string::npos) support.push_back(std::stoi(cell));
  }
  return support;
}

// The number the sample source gives an attribute or a disease ("attribute 12 Cough").
int SampleNumber(const std::string& kind, const std::string& name) {
  std::istringstream source(ReadFile(std::string(ZEL_SOURCE_DIR) + "/data/sample.kbsrc"));
  std::string line;
  while (std::getline(source, line)) {
    std::istringstream fields(line);
    std::string word, rest;
    int number = 0;
    if (fields >> word >> number && word == kind && std::getline(fields >> std::ws, rest) &&
        rest == name)
      return number;
  }
  return 0;
}

class PhysicianSession : public SystemOnTerminal {
 protected:
  // The attributes of the patient, all three recorded for acute bronchitis in the sample.
  const std::vector<std::string> attributes_ = {"Cough", "Expiratory wheeze",
                                                "Significant dyspnea"};
  const std::string diagnosis_ = "Acute bronchitis";

  void EnterAttributes() {
    Send("A");
    ASSERT_TRUE(WaitFor("Enter desired number:"));
    const int respiratory = NumberInFront(Pane(), "Respiratory");
    ASSERT_GT(respiratory, 0) << Pane();
    Type(std::to_string(respiratory));
    Send("Enter");
    ASSERT_TRUE(WaitFor("ZEL/D: Respiratory"));
    ASSERT_TRUE(WaitFor("Number to add:"));
    const std::string list = Pane();
    for (const std::string& name : attributes_) {
      const int number = NumberInFront(list, name);
      ASSERT_GT(number, 0) << name << " is not listed:\n" << list;
      Type(std::to_string(number));
      Send("Enter");
    }
    SendEsc();
    ASSERT_TRUE(WaitFor("Enter desired number:"));
    SendEsc();
    ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
    Send("B");
    ASSERT_TRUE(WaitFor("ZEL/D: Attribute Editor"));
    for (const std::string& name : attributes_)
      EXPECT_TRUE(WaitUntil([&] { return NumberInFront(Pane(), name) > 0; }, name + " entered"));
    SendEsc();
    ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  }

  // Main-menu C with the proposed halt level; leaves the General result list on the screen.
  void RunGeneral() {
    Send("C");
    ASSERT_TRUE(WaitFor("Number of attributes entered for analysis: 3"));
    Send("Enter");
    ASSERT_TRUE(WaitFor("Supp%"));
    ASSERT_TRUE(WaitFor("to highlight selection"));
  }

  // Chooses the diagnosis from the General list at the "Enter number of diagnosis:" prompt.
  void ChooseDiagnosis(const std::string& pane) {
    ASSERT_TRUE(WaitFor("Enter number of diagnosis:"));
    const int number = NumberInFront(pane, diagnosis_);
    ASSERT_GT(number, 0) << pane;
    Type(std::to_string(number));
    Send("Enter");
  }
};

TEST_F(PhysicianSession, FromTheLauncherThroughAnalysesResearchAndTheReport) {
  StartLauncher();
  ASSERT_TRUE(WaitFor("5) Quit"));
  Send("1");
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  EnterAttributes();

  // The ranked list: the diagnosis that has all three attributes leads with full support.
  RunGeneral();
  std::string general = Pane();
  EXPECT_NE(general.find("Possible diagnosis"), std::string::npos);
  EXPECT_NE(general.find("GeneralPaired"), std::string::npos) << "the grid";
  const std::vector<int> support = FirstColumnSupport(general);
  ASSERT_FALSE(support.empty()) << general;
  EXPECT_EQ(support.front(), 100) << general;
  EXPECT_TRUE(std::is_sorted(support.rbegin(), support.rend())) << general;
  EXPECT_GT(NumberInFront(general, diagnosis_), 0) << general;

  // Grid cells 3, 2 from the list, then Esc walks back through the history.
  Grid(3);
  ASSERT_TRUE(WaitFor("ZEL/D: Weighted analysis"));
  Grid(2);
  ASSERT_TRUE(WaitFor("Possible paired diagnoses"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/D: Weighted analysis"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/D: General analysis"));
  ASSERT_TRUE(WaitFor("Supp%"));
  Grid(4);
  ASSERT_TRUE(WaitFor("Number of diagnoses to use"));
  Send("Enter");
  ASSERT_TRUE(WaitFor("Prob%"));
  EXPECT_TRUE(WaitFor("All other diseases"));
  SendEsc();
  ASSERT_TRUE(WaitFor("Supp%"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));

  // The other analyses from the main menu.
  Send("D");
  ASSERT_TRUE(WaitFor("Possible paired diagnoses"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  Send("E");
  ASSERT_TRUE(WaitFor("Weight"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  Send("F");
  ASSERT_TRUE(WaitFor("Number of diagnoses to use"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));

  // The research screens of one diagnosis.
  RunGeneral();
  general = Pane();
  Grid(5);
  ChooseDiagnosis(general);
  ASSERT_TRUE(WaitFor("Concerning: " + diagnosis_));
  EXPECT_TRUE(WaitFor("Sensitivity:"));
  Grid(6);
  ASSERT_TRUE(WaitFor("ZEL/D: Comments"));
  EXPECT_TRUE(WaitUntil([&] { return Row(4).find(diagnosis_) != std::string::npos; },
                        "the name above the comments"));
  Grid(9);
  ASSERT_TRUE(WaitFor("ZEL/D: Supporting attributes"));
  ASSERT_TRUE(WaitFor("Concerning: " + diagnosis_));
  for (const std::string& name : attributes_) EXPECT_TRUE(WaitFor(name)) << "supporting";
  Grid(13);
  ASSERT_TRUE(WaitFor("Number of diagnoses to use (2-10):"));
  Type("2");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Enter diagnosis #1:"));
  Type(std::to_string(NumberInFront(general, diagnosis_)));
  Send("Enter");
  ASSERT_TRUE(WaitFor("Enter diagnosis #2:"));
  Type(std::to_string(NumberInFront(general, diagnosis_) == 1 ? 2 : 1));
  Send("Enter");
  ASSERT_TRUE(WaitFor("Unique to " + diagnosis_));
  Grid(17);
  ASSERT_TRUE(WaitFor("A)  Age >69 and/or C.C."));
  Send("B");
  ASSERT_TRUE(WaitFor("REIMBURSEMENT"));
  EXPECT_TRUE(WaitUntil(
      [&] {
        const std::string pane = Pane();
        const size_t at = pane.find(diagnosis_);
        return at != std::string::npos &&
               pane.substr(at, pane.find('\n', at) - at).find("$") != std::string::npos;
      },
      "the reimbursement of " + diagnosis_));
  Grid(11);
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));

  // The printer is a file in the working directory.
  Send("G");
  ASSERT_TRUE(WaitFor("Enter number of desired change:"));
  Type("1");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Please enter NEW value."));
  Type("report.txt");
  Send("Enter");
  ASSERT_TRUE(WaitFor("1)  Printer: report.txt"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  EXPECT_EQ(Read("print.zel").rfind("report.txt,", 0), 0u) << Read("print.zel");

  // The patient report, printed from the Supporting attributes screen.
  RunGeneral();
  general = Pane();
  Grid(9);
  ChooseDiagnosis(general);
  ASSERT_TRUE(WaitFor("Concerning: " + diagnosis_));
  Grid(19);
  ASSERT_TRUE(WaitFor("Make sure the printer is turned on, and that"));
  Send("Enter");
  ASSERT_TRUE(WaitFor("A)  Age >69 and/or C.C."));
  Send("B");
  ASSERT_TRUE(WaitFor("Concerning: " + diagnosis_)) << "back on the screen printed";
  ASSERT_TRUE(WaitUntil([&] { return Read("report.txt").find("print.") != std::string::npos; },
                        "the end of the report"));
  const std::string report = Read("report.txt");
  for (const std::string& text :
       {std::string("Date: "), std::string("ZEL #ZEL01"), std::string("Patient Name: "),
        std::string("Preliminary Diagnosis:"), std::string("Supporting Attributes:"), diagnosis_,
        attributes_[0], attributes_[1], attributes_[2]})
    EXPECT_NE(report.find(text), std::string::npos) << text << " is not in the report:\n" << report;
  EXPECT_LT(report.find("Patient Name: "), report.find("Preliminary Diagnosis:"));
  EXPECT_LT(report.find("Preliminary Diagnosis:"), report.find(diagnosis_));

  // Leaving: the shell gets its terminal back.
  SendEsc();
  ASSERT_TRUE(WaitFor("Supp%"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  Send("L");
  EXPECT_EQ(WaitForEnd(), "0");
  EXPECT_EQ(PaneFormat("#{alternate_on}"), "0") << "still on the program's screen";
  EXPECT_EQ(PaneFormat("#{cursor_flag}"), "1") << "the cursor stays hidden";
  EXPECT_EQ(PaneFormat("#{keypad_cursor_flag}#{keypad_flag}#{mouse_any_flag}"), "000");
}

// The patient filer hands the patient's data and attributes to the workstation it starts; the
// report carries them, and leaving the workstation resets the hand-over files.
TEST_F(PhysicianSession, ThePatientFilerHandsOverToTheWorkstationAndItsReport) {
  const int cough = SampleNumber("attribute", "Cough");
  const int afterEating = SampleNumber("attribute", "Worse after eating");
  const int palpitations = SampleNumber("attribute", "Palpitations");
  ASSERT_GT(afterEating, 0);
  ASSERT_GT(palpitations, 0);
  const int bronchitis = SampleNumber("disease", diagnosis_);
  ASSERT_GT(cough, 0);
  ASSERT_GT(bronchitis, 0);
  const std::string blankPatient = Read("pfdata.sav");
  Write("print.zel", "report.txt,10,6,8.5,11,,,,,1,,N,Y\r\n");
  StartLauncher();
  ASSERT_TRUE(WaitFor("5) Quit"));
  Send("4");
  ASSERT_TRUE(WaitFor("ZEL/P: Main Menu"));
  Send("A");
  for (const auto& [item, value] : {std::pair<int, std::string>{2, "Jane Roe"}, {24, "P-0042"}}) {
    ASSERT_TRUE(WaitFor("Enter number of item to change:"));
    Type(std::to_string(item));
    Send("Enter");
    ASSERT_TRUE(WaitFor("New "));
    Type(value);
    Send("Enter");
    ASSERT_TRUE(WaitFor(value));
  }
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/P: Main Menu"));
  // F1 shows the patient filer's own help.
  Send("F1");
  ASSERT_TRUE(WaitFor("Patient filer: A types the patient's data"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/P: Main Menu"));
  Send("B");
  ASSERT_TRUE(WaitFor("A)dd by number or letters"));
  // Three attributes: by number, by letters from the list, from a classification's list.
  Send("A");
  ASSERT_TRUE(WaitFor("Attribute NUMBER or up to 3 LETTERS:"));
  Type(std::to_string(cough));
  Send("Enter");
  ASSERT_TRUE(WaitFor("P)resent or A)bsent?"));
  Send("P");
  ASSERT_TRUE(WaitFor("Cough                    present"));
  Send("A");
  ASSERT_TRUE(WaitFor("Attribute NUMBER or up to 3 LETTERS:"));
  Type("WOR");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Worse after eating"));
  Type(std::to_string(afterEating));
  Send("Enter");
  ASSERT_TRUE(WaitFor("P)resent or A)bsent?"));
  Send("A");
  ASSERT_TRUE(WaitFor("Worse after eating"));
  Send("C");
  ASSERT_TRUE(WaitFor("Enter number of classification:"));
  Type("1");  // Cardiovascular
  Send("Enter");
  ASSERT_TRUE(WaitFor("Palpitations"));
  Type(std::to_string(palpitations));
  Send("Enter");
  ASSERT_TRUE(WaitFor("P)resent or A)bsent?"));
  Send("P");
  ASSERT_TRUE(WaitFor("Palpitations             present"));
  EXPECT_TRUE(WaitFor("Worse after eating        absent"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/P: Main Menu"));
  Send("C");
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  // The workstation lists what the filer handed over.
  Send("B");
  for (const char* wording : {"Cough", "Worse after eating", "Palpitations"}) {
    EXPECT_TRUE(WaitFor(wording)) << wording << " was not handed over";
  }
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));

  Send("Q");
  ASSERT_TRUE(WaitFor("NUMBER or up to 3 LETTERS of the disease:"));
  Type(std::to_string(bronchitis));
  Send("Enter");
  ASSERT_TRUE(WaitFor("Concerning: " + diagnosis_));
  EXPECT_TRUE(WaitFor("Cough")) << "the handed-over attribute";
  Grid(19);
  ASSERT_TRUE(WaitFor("Make sure the printer is turned on, and that"));
  Send("Enter");
  ASSERT_TRUE(WaitFor("A)  Age >69 and/or C.C."));
  Send("A");
  ASSERT_TRUE(WaitFor("Concerning: " + diagnosis_));
  ASSERT_TRUE(WaitUntil([&] { return Read("report.txt").find("print.") != std::string::npos; },
                        "the end of the report"));
  const std::string report = Read("report.txt");
  for (const char* text : {"Patient Name: Jane Roe", "Patient Number: P-0042", "Cough"})
    EXPECT_NE(report.find(text), std::string::npos) << text << " is not in the report:\n" << report;

  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  Send("L");
  EXPECT_EQ(WaitForEnd(), "0");
  EXPECT_EQ(Read("pf.zel"), "");
  EXPECT_EQ(Read("pfdata.zel"), blankPatient);
}

}  // namespace
}  // namespace zel::system_e2e
