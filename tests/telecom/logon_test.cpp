// The log-on directory and the sequences' files: stored owner-only and byte for byte, shown
// with the typed characters hidden, chosen for a replay or a new recording.
#include <sys/stat.h>

#include "comms_fixture.h"
#include "knowledge_base/telecom_files.h"
#include "telecom/logon/logon_directory.h"
#include "telecom/logon/logon_store.h"

namespace zel::telecom::testing {
namespace {

using LogonTest = CommsTest;

// Builds one record of the names' file: the name filled with blanks to 30 characters. "Sample
// log-on (edit me)" has 23, so 7 blanks follow. A name longer than 30 would be cut by the same
// resize.
std::string Padded(const std::string& name) {
  std::string record = name;
  record.resize(30, ' ');
  return record;
}

// Masks off the file type that st_mode also carries, so the result compares directly with 0600. If
// stat fails, the expectation reports it and the zeroed struct gives 0, which matches no expected
// mode.
unsigned Mode(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

// The first byte stands in a literal of its own because a hex escape takes in all hex digits that
// follow it: written together, the "A" of "ATZ" would become part of the escape. The closing \x1a
// is the end mark at which reading stops.
constexpr char kRecorded[] =
    "\xff"
    "ATZ\r:guest\r:secret\r\x1a";

TEST_F(LogonTest, SequencesAndNamesAreStoredOwnerOnlyByteForByte) {
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  EXPECT_EQ(Mode(dir() / "logonnam.zel"), 0600u) << "as zelkb build writes it";
  EXPECT_EQ(Mode(dir() / "logon1.zel"), 0600u);
  EXPECT_EQ(Get("logon1.zel"), "\x1a");
  ASSERT_EQ(comms->LogonNames, std::vector<std::string>{"Sample log-on (edit me)"});

  // Number 0 asks for a new entry: the sample holds 1, so the sequence becomes 2. The stored name
  // ends before the two blanks in a row, leaving "Library", while the single blanks of the
  // sample's name are kept.
  EXPECT_EQ(StoreLogonSequence(*comms, 0, "Library  (night rate)", kRecorded), 2);
  EXPECT_EQ(Get("logon2.zel"), kRecorded);
  EXPECT_EQ(Mode(dir() / "logon2.zel"), 0600u);
  std::string names = Padded("Sample log-on (edit me)") + Padded("Library");
  // The file has 15 records whatever the number of sequences, 15 * 30 = 450 bytes, and an unused
  // one holds "-".
  for (int r = 3; r <= 15; ++r) names += Padded("-");
  EXPECT_EQ(Get("logonnam.zel"), names);
  EXPECT_EQ(Mode(dir() / "logonnam.zel"), 0600u);

  // A revision replaces the sequence whole; what followed the end mark once is gone.
  EXPECT_EQ(StoreLogonSequence(*comms, 1, "First",
                               "\xff"
                               "A\r\x1a"),
            1);
  EXPECT_EQ(Get("logon1.zel"),
            "\xff"
            "A\r\x1a");
  // The first two records, 2 * 30 characters: renaming entry 1 leaves its neighbour as it was.
  EXPECT_EQ(Get("logonnam.zel").substr(0, 60), Padded("First") + Padded("Library"));
  EXPECT_EQ(ReadLogonSequence(*comms, 2), kRecorded);
  // Bytes after the end mark are put there by hand, to show that the reader stops at the mark and
  // not at the end of the file.
  Put("logon2.zel", std::string(kRecorded) + "left over");
  EXPECT_EQ(ReadLogonSequence(*comms, 2), kRecorded);
}

TEST_F(LogonTest, TheDirectoryHidesTypedCharactersAndHandsTheChosenSequenceToCommandMode) {
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  StoreLogonSequence(*comms, 1, "Library", kRecorded);
  Keys({"c"});
  ASSERT_EQ(Run(CommsScreen::kMainMenu), Ended::kKeysUsedUp);
  EXPECT_TRUE(Shows("ZEL/T: Log-on directory")) << Screen();
  EXPECT_EQ(Region(6, 6, 16), " 1. Library");
  // One column for each byte from \xff to the last typed letter: a blank for \xff, "***" for ATZ,
  // a blank for \r, then the colon in clear and "*****" for guest, and so on, 19 columns in all.
  EXPECT_EQ(Region(6, 44, 62), " *** :***** :******");
  // A control character shows as a blank, so its attribute is what sets it apart from its
  // neighbours: column 44 is the \xff, column 48 the first \r.
  EXPECT_NE(pc().Attribute(6, 44), pc().Attribute(6, 45)) << "the control character marked";
  EXPECT_NE(pc().Attribute(6, 48), pc().Attribute(6, 49));
  EXPECT_FALSE(Shows("secret"));

  // With one sequence stored, 2 is refused with the single beep counted below, and 1 is then
  // taken.
  Keys({"2", "<Enter>", "1", "<Enter>"});
  const int before = Beeps();
  // Called directly rather than through Run, so that the screen it answers with can be compared
  // and the request is still in comms->logon, before command mode acts on it.
  EXPECT_EQ(LogonDirectory(*comms), CommsScreen::kCommandMode);
  EXPECT_EQ(Beeps() - before, 1);
  EXPECT_EQ(comms->logon.kind, LogonRequest::Kind::kReplay);
  EXPECT_EQ(comms->logon.sequence, 1);
  EXPECT_EQ(comms->logon.text, kRecorded);
}

TEST_F(LogonTest, ReviseAsksTheNameWithTheOldOneAsDefaultAndKeepsTheOldSequence) {
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  // The 3 and the Enter on the field it leaves empty beep once each, then 1 is taken. The name
  // "-x" gives the third beep, and the last Enter, with nothing typed, takes the old name.
  Keys({"r", "<Enter>", "3", "<Enter>", "1", "<Enter>", "-x", "<Enter>", "<Enter>"});
  const int before = Beeps();
  EXPECT_EQ(LogonDirectory(*comms), CommsScreen::kCommandMode);
  EXPECT_EQ(Beeps() - before, 3) << "the field refuses 3, then the empty answer, then \"-x\"";
  EXPECT_EQ(comms->logon.kind, LogonRequest::Kind::kRecord);
  EXPECT_EQ(comms->logon.sequence, 1);
  EXPECT_EQ(comms->logon.name, "Sample log-on (edit me)");
  // Choosing to revise just fills in the request; the stored file still holds the sample's lone
  // end mark.
  EXPECT_EQ(Get("logon1.zel"), "\x1a");
}

TEST_F(LogonTest, AnEmptyOrDamagedDirectoryRefusesReviseAndReportsAMissingSequence) {
  model.logons.clear();
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  EXPECT_TRUE(comms->LogonNames.empty());
  Keys({"c", "r", "<Enter>", "1", "<Enter>"});
  int before = Beeps();
  ASSERT_EQ(Run(CommsScreen::kMainMenu), Ended::kKeysUsedUp);
  EXPECT_EQ(Beeps() - before, 2);

  // One whole record of 30 bytes and a broken one of 7: the reader keeps the first and drops the
  // rest.
  Put("logonnam.zel", Padded("Damaged") + "\x01\x02short");
  // The names are held in memory, so the file changed by hand has to be read again. The directory
  // then offers entry 1, for which no sequence was stored.
  comms->LogonNames = knowledge_base::ReadLogonNames(comms->Kb());
  ASSERT_EQ(comms->LogonNames, std::vector<std::string>{"Damaged"});
  Keys({"<Esc>", "c", "1", "<Enter>"});
  before = Beeps();
  ASSERT_EQ(Run(CommsScreen::kMainMenu), Ended::kKeysUsedUp);
  EXPECT_TRUE(Shows("File not found")) << Screen();
}

}  // namespace
}  // namespace zel::telecom::testing
