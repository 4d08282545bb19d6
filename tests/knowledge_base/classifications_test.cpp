// Classifications, their names and class files, and the Shell sort.
#include "knowledge_base/classifications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/knowledge_base/kb_fixture.h"

namespace zel::knowledge_base {
namespace {

// Checks how classification names are cleaned and compared, and how the list of them and the class
// files are kept. A class file is named after the first eight characters of its classification, so
// names that agree there, or that match a reserved name, are turned away before they can share a
// file. Added names and entries are followed by a sort of the whole file, which ShellSortLines
// does by the text after any leading number. The readers refuse a file with a malformed line.
TEST(ClassificationNames, NormalizedAndReserved) {
  EXPECT_EQ(NormalizeClassificationName("Lab tests/blood"), "Lab_tests-blood");
  EXPECT_EQ(NormalizeClassificationName("A+B TEST"), "A&B_TEST");
  EXPECT_EQ(NormalizeClassificationName("A/B TEST"), "A-B_TEST");
  // The comparison ignores case and stops after eight characters, so "Standards of care" falls
  // under "standard" and "disindexes" under "disindex". A shorter name must match in full: "Key"
  // is reserved but "keys" is free. "logon" followed by digits is reserved, while "logon" and
  // "logonx" are not.
  for (const char* reserved :
       {"dmcodes", "CLASS", "Key", "standard", "Standards of care", "disindexes", "stringd",
        "Drives", "logonnam", "logon12", "PFDATA", "attribin"}) {
    EXPECT_TRUE(IsReservedClassificationName(reserved)) << reserved;
  }
  for (const char* free : {"Symptoms", "keys", "logon", "logonx", "dsx", "History"}) {
    EXPECT_FALSE(IsReservedClassificationName(free)) << free;
  }
}

// Both long names begin with "laborato" once case is ignored. "Labor" ends before the eighth
// character, so it is a different name, and "dmcodes" counts as a duplicate because it is
// reserved.
TEST(ClassificationNames, DuplicatesShareTheFirstEightCharactersIgnoringCase) {
  const std::vector<std::string> existing = {"Laboratory_tests", "Symptoms"};
  EXPECT_TRUE(IsDuplicateClassification(existing, "LABORATORY_findings"));
  EXPECT_TRUE(IsDuplicateClassification(existing, "symptoms"));
  EXPECT_TRUE(IsDuplicateClassification(existing, "dmcodes"));
  EXPECT_FALSE(IsDuplicateClassification(existing, "Labor"));
  EXPECT_FALSE(IsDuplicateClassification(existing, "Signs"));
}

TEST(ShellSort, OrdersByTheTextFromTheGivenCharacter) {
  std::vector<std::string> lines = {"00003Fever", "00010Cough, dry", "00002Anemia", "00001Cough"};
  // Characters count from 1, so 6 skips the five-digit number and sorts by wording.
  ShellSortLines(lines, 6);
  EXPECT_EQ(lines, (std::vector<std::string>{"00002Anemia", "00001Cough", "00010Cough, dry",
                                             "00003Fever"}));
  // Equal texts are exchanged too (line j >= line j + g): three equal wordings end reversed.
  std::vector<std::string> same = {"00001Rash", "00002Rash", "00003Rash"};
  ShellSortLines(same, 6);
  EXPECT_EQ(same, (std::vector<std::string>{"00003Rash", "00002Rash", "00001Rash"}));
  // The fixed seed repeats the same names in every run. Fifty names from 26 letters must contain
  // duplicates, but equal strings look alike, so std::sort gives a valid expectation despite the
  // exchange of equals.
  std::mt19937 random(7);
  for (int n : {0, 1, 2, 3, 7, 8, 50}) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(std::string(1, 'A' + random() % 26) + "x");
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    ShellSortLines(names, 1);
    EXPECT_EQ(names, expected) << n;
  }
}

using ClassFilesTest = KbTest;

TEST_F(ClassFilesTest, AddingSortsTheWholeFile) {
  PutData("class.", "Symptoms\r\n");
  AddClassifications(kb_, {"History", "Lab_tests"});
  EXPECT_EQ(GetData("class."), "History\r\nLab_tests\r\nSymptoms\r\n");
  EXPECT_EQ(ReadClassifications(kb_),
            (std::vector<std::string>{"History", "Lab_tests", "Symptoms"}));

  AddToClassFile(kb_, "Lab_tests", {{17, "Uric acid high"}, {3, "Anemia"}});
  AddToClassFile(kb_, "Lab_tests", {{200, "Leukocytosis"}});
  // The name is cut to eight characters, "Lab_test". The second call puts 200 between the two
  // earlier entries, since the order follows the wording and not the number.
  EXPECT_EQ(dir_.Get("B/Lab_test.zel"),
            "00003Anemia\r\n00200Leukocytosis\r\n00017Uric acid high\r\n");
  EXPECT_EQ(
      ReadClassFile(kb_, "Lab_tests", 200),
      (std::vector<ClassEntry>{{3, "Anemia"}, {200, "Leukocytosis"}, {17, "Uric acid high"}}));
  // The last argument is the highest attribute number allowed: 200 passes with a limit of 200 and
  // is damage with 199.
  EXPECT_DAMAGED(ReadClassFile(kb_, "Lab_tests", 199), "B:Lab_test.zel");
}

TEST_F(ClassFilesTest, DamagedLinesAreRefused) {
  // The length 5 keeps the zero byte inside the second string; without it the text would end after
  // "a". Each bad line follows a good one, so every line has to be checked, not just the first.
  for (const std::string& bad :
       {std::string("Signs/x\r\n"), std::string("a\0b\r\n", 5), std::string("tab\there\r\n"),
        std::string("\r\n"), std::string(21, 'x') + "\r\n"}) {
    PutData("class.", "History\r\n" + bad);
    EXPECT_DAMAGED(ReadClassifications(kb_), "B:class.zel");
  }
  // Each of these 51 lines is a valid name, so it is their number that makes the file damaged.
  std::string many;
  for (int i = 0; i < 51; ++i) many += "C" + std::to_string(i) + "\r\n";
  PutData("class.", many);
  EXPECT_DAMAGED(ReadClassifications(kb_), "B:class.zel");
  // A line needs five digits and a number of at least 1. In "0001Short" the fifth character is
  // already a letter.
  for (const char* bad : {"0001Short\r\n", "abcdeWording\r\n", "00000Zero\r\n"}) {
    dir_.Put("B/Signs.zel", bad);
    EXPECT_DAMAGED(ReadClassFile(kb_, "Signs", 100), "B:Signs.zel");
  }
}

}  // namespace
}  // namespace zel::knowledge_base
