// The telephone directory: its pages, adding and revising records in place, and the dial
// command handed to command mode.
#include "comms_fixture.h"
#include "knowledge_base/telecom_files.h"
#include "telecom/directory/telephone_directory.h"

namespace zel::telecom::testing {
namespace {

using DirectoryTest = CommsTest;
namespace kb = knowledge_base;

// Works the telephone directory screen with scripted keys, and checks the function that turns a
// stored number into a dial command. The tests fill the model's phones before Start or replace
// teldir.zel after it, then read the screen, the beep count, the pending dial command or the raw
// file. Record builds the 62 characters those checks compare with: the name cut or padded to 30,
// then the number right-aligned in 32. The number must not be longer than 32, or the unsigned
// subtraction wraps.
std::string Record(const std::string& name, const std::string& number) {
  std::string record = name;
  record.resize(30, ' ');
  return record + std::string(32 - number.size(), ' ') + number;
}

TEST(DialCommand, DialsTheNumberAsTyped) {
  struct Case {
    std::string stored;
    const char* phoneType;
    const char* command;
  };
  // Phone type 1 gives ATDT and 2 gives ATDP. Blanks at both ends go while those inside stay, and
  // control characters and 7F drop out: 555, bell, 12, CR, 7F becomes 55512. A blank field still
  // yields the command with its space.
  const Case cases[] = {
      {"                         5551234", "1", "ATDT 5551234"},
      {"                        555-1234", "1", "ATDT 555-1234"},
      {"            12345678901234567890", "1", "ATDT 12345678901234567890"},
      {"   9W1 (800) 555-0199           ", "2", "ATDP 9W1 (800) 555-0199"},
      {std::string("  555\a12\r\x7f") + std::string(21, ' '), "1", "ATDT 55512"},
      {std::string(32, ' '), "1", "ATDT "},
  };
  for (const Case& c : cases) EXPECT_EQ(DialCommandFor(c.stored, c.phoneType), c.command);
}

TEST_F(DirectoryTest, ShowsTheDirectoryAndDialsTheChosenEntryInCommandMode) {
  model.phones = {{"Library service", "555-1234"}, {"Second service", "5550000"}};
  Keys({"b"});
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  EXPECT_TRUE(Shows("ZEL/T: Telephone directory")) << Screen();
  EXPECT_EQ(Region(4, 10, 26), "Data Base Service");
  // Columns 6 to 75 are 70 characters: 4 for the entry number, 30 for the name, 4 blanks and 32
  // for the number.
  EXPECT_EQ(Region(6, 6, 75), " 1. " + Record("Library service", "555-1234").substr(0, 30) +
                                  "    " + Record("", "555-1234").substr(30));
  EXPECT_EQ(Region(8, 6, 10), " 3. -");
  EXPECT_EQ(Region(20, 6, 9), "15. ");
  const int before = Beeps();
  Keys({"3", "<Enter>", "0", "<Enter>", "<Enter>"});
  ASSERT_EQ(Run(CommsScreen::kTelephoneDirectory), Ended::kKeysUsedUp);
  EXPECT_EQ(Beeps() - before, 3) << "beyond the last entry, 0, empty";
  EXPECT_TRUE(comms->DialCommand.empty());
  Keys({"2", "<Enter>"});
  Run(CommsScreen::kTelephoneDirectory);
  EXPECT_EQ(comms->DialCommand, "ATDT 5550000");
}

TEST_F(DirectoryTest, SpacePagesThroughTheFortyFiveEntriesAndBackToTheFirst) {
  Keys({"b", "<Space>"});
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  EXPECT_EQ(Region(6, 6, 9), "16. ");
  Keys({"<Space>"});
  ASSERT_EQ(Run(CommsScreen::kMainMenu), Ended::kKeysUsedUp);
  // Pages begin at entries 1, 16 and 31, so the third blank comes round to 1 again.
  Keys({"b", "<Space>", "<Space>", "<Space>"});
  ASSERT_EQ(Run(CommsScreen::kMainMenu), Ended::kKeysUsedUp);
  EXPECT_EQ(Region(6, 6, 9), " 1. ");
  // Fifteen entries fill rows 6 to 20; the row below them stays blank.
  EXPECT_EQ(Region(21, 6, 9), "    ");
}

TEST_F(DirectoryTest, AnEmptyDirectoryRefusesNumbersAndReviseAndAddWritesRecordOne) {
  model.phones.clear();
  // Esc at the number goes back to the name, which is why the name is typed twice.
  Keys({"b", "1", "<Enter>", "r", "<Enter>", "a", "<Enter>", "-dash", "<Enter>", "New service",
        "<Enter>", "<Esc>", "New service", "<Enter>", "<Space>", "555 0101", "<Enter>"});
  const int before = Beeps();
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  EXPECT_EQ(Beeps() - before, 4) << "number, revise, a name beginning with \"-\", a leading blank";
  const std::string file = Get("teldir.zel");
  // The file has its full 45 records of 62 characters although one entry is in use.
  ASSERT_EQ(file.size(), 45u * 62u);
  EXPECT_EQ(file.substr(0, 62), Record("New service", "555 0101"));
  // Offset 62 is the start of record two. A dash there marks a free record, and a name beginning
  // with one would look the same.
  EXPECT_EQ(file[62], '-');
  EXPECT_EQ(Region(6, 6, 20), " 1. New service");
  EXPECT_EQ(FirstFreeEntry(*comms), 2);
}

TEST_F(DirectoryTest, RevisingKeepsThePositionAndTheOldValuesAsDefaults) {
  model.phones = {{"One", "1"}, {"Two", "2"}, {"Three", "3"}, {"Four", "4"}};
  // Enter alone at the name keeps "Three"; only the number is typed anew.
  Keys({"b", "r", "<Enter>", "5", "<Enter>", "3", "<Enter>", "<Esc>", "3", "<Enter>", "<Enter>",
        "333-3333", "<Enter>"});
  const int before = Beeps();
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  // The field refuses 5 (beyond the last entry), then the empty answer.
  EXPECT_EQ(Beeps() - before, 2);
  const std::string file = Get("teldir.zel");
  // Record n starts at (n - 1) * 62, so the third is at 124 and its neighbour, which must not
  // change, at 186.
  EXPECT_EQ(file.substr(2 * 62, 62), Record("Three", "333-3333"));
  EXPECT_EQ(file.substr(3 * 62, 62), Record("Four", "4"));
  EXPECT_EQ(file[4 * 62], '-');
  EXPECT_EQ(FirstFreeEntry(*comms), 5);
}

TEST_F(DirectoryTest, AddBeepsWhenAllFortyFiveAreInUse) {
  model.phones.clear();
  for (int n = 1; n <= 45; ++n) model.phones.push_back({"S" + std::to_string(n), "55500"});
  Keys({"b", "a", "<Enter>"});
  const int before = Beeps();
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  EXPECT_EQ(Beeps() - before, 1);
  // One past the last entry means that none is free.
  EXPECT_EQ(FirstFreeEntry(*comms), 46);
  EXPECT_TRUE(Shows("Enter service to dial:"));
}

TEST_F(DirectoryTest, DamagedOrMissingFilesShowAnEmptyOrTruncatedDirectory) {
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  // Written after Start, so the directory meets the damaged file when b opens it. The 13
  // characters after the first record do not make a second one, which leaves entry 2 free.
  Put("teldir.zel", Record("Only", "1") + "half a record");
  Keys({"b"});
  ASSERT_EQ(Run(CommsScreen::kMainMenu), Ended::kKeysUsedUp);
  EXPECT_EQ(FirstFreeEntry(*comms), 2);
  std::filesystem::remove(dir() / "teldir.zel");
  // Leaving and opening the directory again makes it look for the file that is now gone.
  Keys({"<Esc>", "b"});
  ASSERT_EQ(Run(CommsScreen::kTelephoneDirectory), Ended::kKeysUsedUp);
  EXPECT_EQ(FirstFreeEntry(*comms), 1);
  EXPECT_EQ(Region(6, 6, 9), " 1. ");
}

}  // namespace
}  // namespace zel::telecom::testing
