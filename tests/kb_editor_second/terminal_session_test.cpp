// kbaux on a real terminal under tmux, reached from the launcher's 2 and kbmgr's menu: a wording
// changed (E), a DRG's length of stay and weight (Q), an attribute moved to another
// classification (G) and one deleted through H, which kbaux hands to kbmgr's deletion; P in
// kbmgr's menu. The data-base check passes and the source dumped from the files shows each
// change.
#include <string>

#include "tests/system_e2e/terminal_fixture.h"

namespace zel::system_e2e {
namespace {

using KbauxOnTerminal = SystemOnTerminal;

// The lines of `source` that begin with `start`.
int LinesStarting(const std::string& source, const std::string& start) {
  int count = 0;
  for (size_t at = source.find("\n" + start); at != std::string::npos;
       at = source.find("\n" + start, at + 1))
    ++count;
  return count;
}

// The part of the dumped source under "classification `name`", up to the next classification.
std::string ClassificationPart(const std::string& source, const std::string& name) {
  const size_t at = source.find("\nclassification " + name + "\n");
  if (at == std::string::npos) return "";
  return source.substr(at, source.find("\nclassification ", at + 1) - at);
}

TEST_F(KbauxOnTerminal, FromKbmgrsMenuAttributesAndADrgAreChangedAndAnAttributeDeleted) {
  int status = 0;
  const std::string before = Zelkb("dump " + Quote(work_.string()), &status);
  ASSERT_EQ(status, 0) << before;
  ASSERT_NE(ClassificationPart(before, "Cardiovascular").find(" Palpitations\n"),
            std::string::npos);
  ASSERT_NE(ClassificationPart(before, "Course_of_symptoms").find(" Worse at night\n"),
            std::string::npos);
  ASSERT_NE(before.find(" Excess saliva\n"), std::string::npos);
  ASSERT_NE(before.find("\ndrg-table 127 1.0345 4.1\n"), std::string::npos);

  StartLauncher();
  ASSERT_TRUE(WaitFor("5) Quit"));
  Send("2");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));
  ASSERT_TRUE(WaitFor("Press the letter of your choice."));

  // Chooses, in the classification list on the pane, `classification` and then its line
  // `wording`, by the numbers shown in front of them.
  const auto choose = [&](const std::string& classification, const std::string& wording) {
    ASSERT_TRUE(WaitFor("number of desired classification:"));
    const int number = NumberInFront(Pane(), classification);
    ASSERT_GT(number, 0) << Pane();
    Type(std::to_string(number));
    Send("Enter");
    ASSERT_TRUE(WaitFor(" " + wording));
    ASSERT_TRUE(WaitFor("change:"));
    const int line = NumberInFront(Pane(), wording);
    ASSERT_GT(line, 0) << Pane();
    Type(std::to_string(line));
    Send("Enter");
  };

  Send("e");
  choose("Cardiovascular", "Palpitations");
  ASSERT_TRUE(WaitFor("Enter new attribute:"));
  Type("Zz racing heartbeat");
  Send("Enter");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));

  Send("q");
  ASSERT_TRUE(WaitFor("Enter DRG code:"));
  Type("127");
  Send("Enter");
  ASSERT_TRUE(WaitFor("new LOS:"));
  Type("6.2");
  Send("Enter");
  ASSERT_TRUE(WaitFor("new Weight:"));
  Type("2.5");
  Send("Enter");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));

  Send("g");
  choose("Course_of_symptoms", "Worse at night");
  ASSERT_TRUE(WaitFor("C)reate a NEW classification"));
  const int cardiovascular = NumberInFront(Pane(), "Cardiovascular");
  ASSERT_GT(cardiovascular, 0) << Pane();
  Type(std::to_string(cardiovascular));
  Send("Enter");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));

  Send("h");
  choose("Ear_nose_throat", "Excess saliva");
  ASSERT_TRUE(WaitFor("ZEL/M: Deleting"));  // kbmgr's deletion
  ASSERT_TRUE(WaitFor("D)elete"));
  Send("d");
  ASSERT_TRUE(WaitFor("ZEL/M: Main Menu"));
  Send("p");
  EXPECT_EQ(WaitForEnd(), "0");

  const std::string check = Zelkb("check " + Quote(work_.string()), &status);
  EXPECT_EQ(status, 0) << check;
  const std::string after = Zelkb("dump " + Quote(work_.string()), &status);
  ASSERT_EQ(status, 0) << after;
  EXPECT_EQ(after.find(" Palpitations\n"), std::string::npos);
  EXPECT_NE(ClassificationPart(after, "Cardiovascular").find(" Zz racing heartbeat\n"),
            std::string::npos);
  EXPECT_NE(after.find("\ndrg-table 127 2.5 6.2\n"), std::string::npos);
  EXPECT_NE(ClassificationPart(after, "Cardiovascular").find(" Worse at night\n"),
            std::string::npos);
  EXPECT_EQ(ClassificationPart(after, "Course_of_symptoms").find(" Worse at night\n"),
            std::string::npos);
  EXPECT_EQ(after.find(" Excess saliva\n"), std::string::npos);
  EXPECT_EQ(LinesStarting(after, "attribute "), LinesStarting(before, "attribute ") - 1);
}

}  // namespace
}  // namespace zel::system_e2e
