// kbmgr on a real terminal under tmux, from the launcher's 2: an attribute created in a new
// classification, a disease deleted, P; the data-base check passes and the source dumped from
// the files shows both changes. Then N from the editor starts the workstation.
#include <string>
#include <utility>
#include <vector>

#include "tests/system_e2e/terminal_fixture.h"

namespace zel::system_e2e {
namespace {

using KbmgrOnTerminal = SystemOnTerminal;

// Drives the whole program by its screen: keys go out only after the prompt they answer has
// appeared, because a key sent early could land in the screen before it. The result is judged from
// the files, not from what the editor shows.
TEST_F(KbmgrOnTerminal, FromTheLauncherAnAttributeIsCreatedAndADiseaseDeleted) {
  int status = 0;
  const std::string source = Zelkb("dump " + Quote(work_.string()), &status);
  ASSERT_EQ(status, 0) << source;
  // The searched text is 11 characters long, with the line break in front, so the name starts at
  // at + 11. If the break stands at 100 and the name is "Croup", the name runs from 111 and the
  // next break is at 116: 116 - 100 - 11 = 5 characters. The second search starts at at + 1, since
  // at itself is a line break.
  const size_t at = source.find("\ndisease 3 ");
  ASSERT_NE(at, std::string::npos);
  const std::string third = source.substr(at + 11, source.find('\n', at + 1) - at - 11);

  StartLauncher();
  ASSERT_TRUE(WaitFor("5) Quit"));
  Send("2");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));
  ASSERT_TRUE(WaitFor("Press the letter of your choice."));

  // First change: the attribute goes into a classification that does not exist yet, so the answer
  // y leads to the question for a new name before the wording and the cost are asked.
  Send("d");
  ASSERT_TRUE(WaitFor("for the NEW attribute (y/n) ?"));
  Type("y");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Enter new classification:"));
  Type("Night findings");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Enter NEW attribute:"));
  Type("Zz night sweats drenching");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Attribute cost: $"));
  Type("12.50");
  Send("Enter");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));

  // Second change: disease 3 is picked by its number. Its name from the dump must be on the screen
  // before the deletion is confirmed, which proves that the number means the same disease to the
  // editor and to the tool.
  Send("c");
  ASSERT_TRUE(WaitFor("NUMBER or up to 3 LETTERS of the disease:"));
  Type("3");
  Send("Enter");
  ASSERT_TRUE(WaitFor("To continue press appropriate key."));
  EXPECT_NE(Pane().find(third), std::string::npos) << Pane();
  // This d answers the deletion screen. It is not the menu's D, which created the attribute above.
  Send("d");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));
  // The program must have ended before the tool reads the folder, so that check and dump judge
  // what is left on disk.
  Send("p");
  EXPECT_EQ(WaitForEnd(), "0");

  const std::string check = Zelkb("check " + Quote(work_.string()), &status);
  EXPECT_EQ(status, 0) << check;
  const std::string after = Zelkb("dump " + Quote(work_.string()), &status);
  ASSERT_EQ(status, 0) << after;
  // The name was typed with a space and is stored with an underscore: "Night findings" becomes
  // Night_findings.
  EXPECT_NE(after.find("classification Night_findings"), std::string::npos);
  EXPECT_NE(after.find("Zz night sweats drenching"), std::string::npos);
  // The number is left out of the search, so the disease would be found under whatever number it
  // had. The line break behind the name keeps a longer name with the same beginning from matching.
  EXPECT_EQ(after.find(" " + third + "\n"), std::string::npos) << third << " is still there";
}

// A disease created with a new attribute in a new classification and an existing attribute,
// its comments passing through the document editor.
TEST_F(KbmgrOnTerminal, FromTheLauncherADiseaseIsCreatedThroughTheDocumentEditor) {
  StartLauncher();
  ASSERT_TRUE(WaitFor("5) Quit"));
  Send("2");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));
  Send("a");
  ASSERT_TRUE(WaitFor("Enter disease name:"));
  Type("Zz night fever");
  Send("Enter");
  // An empty Enter passes each of the six steps. The screen is copied before the key is sent and
  // must differ afterwards; without that wait, several Enters could run ahead of the program and
  // the count of steps would no longer fit.
  for (int step = 0; step < 6; ++step) {  // prevalence, ICD-9-CM code, DRG, the three lists
    const std::string before = Pane();
    Send("Enter");
    ASSERT_TRUE(WaitUntil([&] { return Pane() != before; }, "the next step"));
  }
  ASSERT_TRUE(WaitFor("You may edit comments."));  // the document editor
  SendEsc();
  ASSERT_TRUE(WaitFor("C)reate NEW attr."));
  // The first attribute is created on the way: C goes through the same questions as D in the main
  // menu, then asks how the attribute belongs to this disease.
  Send("C");
  Send("Enter");
  ASSERT_TRUE(WaitFor("for the NEW attribute (y/n) ?"));
  Type("y");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Enter new classification:"));
  Type("Night findings");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Enter NEW attribute:"));
  Type("Zz night sweats");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Attribute cost: $"));
  // The cost and the question whether the attribute is essential are both answered with a bare
  // Enter, so the empty answers are exercised too.
  Send("Enter");
  ASSERT_TRUE(WaitFor("essential for diagnosis (y/n) ?"));
  Send("Enter");
  ASSERT_TRUE(WaitFor("Sensitivity:"));
  Type("9");
  Send("Enter");
  ASSERT_TRUE(WaitFor("C)reate NEW attr."));
  // The second attribute already exists: N asks for it by number, and no wording, classification
  // or cost is entered.
  Send("N");
  Send("Enter");
  ASSERT_TRUE(WaitFor("LETTERS of the attribute:"));
  Type("12");
  Send("Enter");
  ASSERT_TRUE(WaitFor("essential for diagnosis (y/n) ?"));
  Send("Enter");
  ASSERT_TRUE(WaitFor("Sensitivity:"));
  Type("8");
  Send("Enter");
  ASSERT_TRUE(WaitFor("C)reate NEW attr."));
  // S closes the list of attributes and brings back the main menu. The disease is looked for in
  // the files only after P.
  Send("S");
  Send("Enter");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));
  Send("p");
  EXPECT_EQ(WaitForEnd(), "0");

  int status = 0;
  const std::string check = Zelkb("check " + Quote(work_.string()), &status);
  EXPECT_EQ(status, 0) << check;
  const std::string after = Zelkb("dump " + Quote(work_.string()), &status);
  ASSERT_EQ(status, 0) << after;
  EXPECT_NE(after.find("Zz night fever"), std::string::npos);
  EXPECT_NE(after.find("classification Night_findings"), std::string::npos);
  EXPECT_NE(after.find("Zz night sweats"), std::string::npos);
}

// A disease created with three attributes of the sample is ranked by the workstation N starts,
// for a patient with those three.
TEST_F(KbmgrOnTerminal, ANewDiseaseIsRankedByTheWorkstation) {
  // The editor takes the attribute by its number, whereas the workstation lists it on a line of
  // its own numbering. The name is therefore kept beside the number, to find that line.
  const std::vector<std::pair<int, std::string>> attributes = {
      {45, "Hemoptysis"}, {176, "Stridor"}, {148, "Vomiting after coughing"}};
  StartLauncher();
  ASSERT_TRUE(WaitFor("5) Quit"));
  Send("2");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));
  Send("a");
  ASSERT_TRUE(WaitFor("Enter disease name:"));
  Type("Zz harbour croup");
  Send("Enter");
  for (int step = 0; step < 6; ++step) {  // prevalence, ICD-9-CM code, DRG, the three lists
    const std::string before = Pane();
    Send("Enter");
    ASSERT_TRUE(WaitUntil([&] { return Pane() != before; }, "the next step"));
  }
  ASSERT_TRUE(WaitFor("You may edit comments."));
  SendEsc();
  // The wait at the top also confirms that the attribute before was accepted, because the choice
  // line comes back only then. The wait behind the loop does the same for the third one.
  for (const auto& [number, name] : attributes) {
    ASSERT_TRUE(WaitFor("C)reate NEW attr."));
    Send("N");
    Send("Enter");
    ASSERT_TRUE(WaitFor("LETTERS of the attribute:"));
    Type(std::to_string(number));
    Send("Enter");
    ASSERT_TRUE(WaitFor("essential for diagnosis (y/n) ?"));
    Send("Enter");
    ASSERT_TRUE(WaitFor("Sensitivity:"));
    Type("9");
    Send("Enter");
  }
  ASSERT_TRUE(WaitFor("C)reate NEW attr."));
  Send("S");
  Send("Enter");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));

  // N leaves the editor for the workstation; the title changes from ZEL/M to ZEL/D, which tells
  // the two main menus apart.
  Send("n");
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  Send("A");
  ASSERT_TRUE(WaitFor("Enter desired number:"));
  // The number of the classification is read from the screen, so the test does not depend on its
  // place in the list. It must be positive before it is typed.
  const int respiratory = NumberInFront(Pane(), "Respiratory");
  ASSERT_GT(respiratory, 0) << Pane();
  Type(std::to_string(respiratory));
  Send("Enter");
  ASSERT_TRUE(WaitFor("Number to add:"));
  // The list is copied once, before the first choice, and the three lines are looked up in this
  // copy; what the screen shows after a choice does not matter then.
  const std::string list = Pane();
  for (const auto& [number, name] : attributes) {
    const int line = NumberInFront(list, name);
    ASSERT_GT(line, 0) << name << " is not listed:\n" << list;
    Type(std::to_string(line));
    Send("Enter");
  }
  // The first Esc leads from the attributes back to the classifications, the second to the main
  // menu. The wait between them keeps the second from being sent too early.
  SendEsc();
  ASSERT_TRUE(WaitFor("Enter desired number:"));
  SendEsc();
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  Send("C");
  // The count of 3 proves that the three choices were taken; a missed one would otherwise show
  // only as a different ranking.
  ASSERT_TRUE(WaitFor("Number of attributes entered for analysis: 3"));
  Send("Enter");
  ASSERT_TRUE(WaitFor("Supp%"));
  EXPECT_TRUE(WaitFor("Zz harbour croup"));
}

// N straight after the start, with nothing edited, must reach the workstation as well.
TEST_F(KbmgrOnTerminal, DiagnosticsStartTheWorkstationAnew) {
  StartLauncher();
  ASSERT_TRUE(WaitFor("5) Quit"));
  Send("2");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));
  Send("n");
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
}

}  // namespace
}  // namespace zel::system_e2e
