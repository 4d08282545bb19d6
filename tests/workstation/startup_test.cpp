// Start-up loading, the patient filer's hand-over, leaving the workstation, the printer menu.
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "foundation/configuration.h"
#include "platform/system_error.h"
#include "tests/common/file_size_limit.h"
#include "workstation/menu/main_menu.h"
#include "workstation_fixture.h"

namespace zel::workstation::testing {
namespace {

using StartupTest = WorkstationTest;

// A line is taken when it has a sign (+, - or *), five digits and a number from 1 to the attribute
// count that has not come before. Of two lines with the same number the first stays, and the
// accepted lines keep the file's order.
TEST_F(StartupTest, LoadsTheDataBaseAndTakesOnlyWellFormedHandOverLines) {
  AddDisease("Alpha", {{1}});
  // StartWritten reads what lies in the directory, so the data base and both hand-over files must
  // be written before it.
  zelkb::WriteKnowledgeBase(model, directory, true);
  WriteFile("pf.zel",
            "+00012Fever\r\n"
            "garbage\r\n"
            "+00012Repeated number\r\n"
            "-00061Beyond the attribute count\r\n"
            "+00000Number zero\r\n"
            "*00003Essential\r\n"
            "-0004\r\n"
            "-00004Absent\r\n");
  std::string patientData;
  // Thirty lines are more than the 24 that are kept, and the comma shows that a line is read whole
  // instead of being split into fields.
  for (int i = 1; i <= 30; ++i) patientData += "Item " + std::to_string(i) + ", with comma\r\n";
  WriteFile("pfdata.zel", patientData);
  StartWritten();
  EXPECT_EQ(Entered(),
            (std::vector<std::string>{"+00012Fever", "*00003Essential", "-00004Absent"}));
  ASSERT_EQ(ws->data.PatientData.size(), 24u);
  // Index 23 is the last line kept; items 25 to 30 are dropped.
  EXPECT_EQ(ws->data.PatientData[23], "Item 24, with comma");
  EXPECT_EQ(ws->data.DiseaseCount, 1);
  // This count of 60 is what refuses the hand-over line for attribute 61.
  EXPECT_EQ(ws->data.AttributeCount, 60);
  EXPECT_EQ(ws->data.DataBaseSerial, model.serial.substr(0, 5));
  EXPECT_EQ(ws->Text(44), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(ws->console.config.PromptContinue, ws->Text(3));
}

// An amount that is no plain number would show every reimbursement as "$     0": it is a
// damaged file, shown by the handler's message at start.
TEST_F(StartupTest, AnAmountThatIsNoNumberIsADamagedFile) {
  model.standardAmount = "abc";
  zelkb::WriteKnowledgeBase(model, directory, true);
  // The message waits for a key and the script has none, so the exception shows that the start
  // stopped there. The workstation still exists afterwards and its failure record can be read.
  EXPECT_THROW(StartWritten(), platform::ScriptExhausted);
  EXPECT_EQ(ws->console.failure.ErrorNumber, platform::kDamagedFile);
  EXPECT_TRUE(Shows("Error 100 in line")) << Screen();
}

TEST_F(StartupTest, AJournalLeftBehindIsShownAndEndsTheStartWithoutRanking) {
  AddDisease("Alpha", {{1}});
  zelkb::WriteKnowledgeBase(model, directory, true);
  WriteFile(".zel-journal.zel", "left by an interrupted edit");
  // The machine and the workstation are made step by step here, so that the check and the key are
  // queued before StartWorkstation runs.
  headless = std::make_unique<TestMachine>(directory);
  ws = std::make_unique<Workstation>(headless->machine);
  Then([&] { EXPECT_TRUE(Shows("A change to data base zel was interrupted")) << Screen(); });
  Keys({"<Enter>"});
  try {
    // The start has to end in FatalStartup; coming back normally is the failure. The message must
    // name the command that repairs the data base.
    StartWorkstation(*ws);
    ADD_FAILURE() << "the workstation started on a half-changed data base";
  } catch (const zel::foundation::FatalStartup& fatal) {
    EXPECT_NE(fatal.message.find("zelkb recover"), std::string::npos) << fatal.message;
  }
}

TEST_F(StartupTest, HelpShowsTheWorkstationsHintLine) {
  Start();
  Keys({"<F1>"});
  // With an empty text the comparison below would prove nothing. Columns count from 1 and both
  // ends are included, so the text's length is also its last column.
  ASSERT_FALSE(ws->Text(45).empty());
  Then([this] { EXPECT_EQ(Region(6, 1, static_cast<int>(ws->Text(45).size())), ws->Text(45)); });
  Keys({"<Esc>"});
  Run();
}

TEST_F(StartupTest, ShortPatientDataIsPaddedAndAHundredLinesAtMost) {
  // With 150 attributes all 120 numbers are valid, so only the limit of 100 lines can stop the
  // reading, after "+00100A".
  SetAttributes(150);
  zelkb::WriteKnowledgeBase(model, directory, true);
  std::string handOver;
  for (int a = 1; a <= 120; ++a) {
    char line[32];
    std::snprintf(line, sizeof line, "+%05dA\r\n", a);
    handOver += line;
  }
  WriteFile("pf.zel", handOver);
  WriteFile("pfdata.zel", "Only one\r\n");
  StartWritten();
  EXPECT_EQ(Entered().size(), 100u);
  EXPECT_EQ(Entered().back(), "+00100A");
  ASSERT_EQ(ws->data.PatientData.size(), 24u);
  EXPECT_EQ(ws->data.PatientData[0], "Only one");
  // The file has one line; the rest of the 24 are filled with empty ones.
  EXPECT_EQ(ws->data.PatientData[1], "");
}

TEST_F(StartupTest, EveryWayOutResetsThePatientFiles) {
  struct Case {
    const char* key;
    const char* started;  // "" when the program ends
    bool templateThere;
  };
  // I, J and K each start another program, while L ends this one. K and L run without the
  // template, so both outcomes for pfdata.zel are covered.
  for (const Case& c : {Case{"I", "C:zelkbmgr", true}, Case{"J", "C:zelcomms", true},
                        Case{"K", "C:zelchart", false}, Case{"L", "", false}}) {
    SCOPED_TRACE(c.key);
    zelkb::WriteKnowledgeBase(model, directory, true);
    // Empty files will do as programs: they only have to exist, since the fixture records the name
    // instead of running anything.
    for (const char* program : {"zelkbmgr", "zelcomms", "zelchart"}) WriteFile(program, "");
    if (!c.templateThere)
      std::filesystem::remove(directory / "pfdata.sav");
    else
      WriteFile("pfdata.sav", "Template\r\n");
    WriteFile("pf.zel", "+00001Attribute 0001\r\n");
    WriteFile("pfdata.zel", "Patient's name\r\n");
    StartWritten();
    // Both are members that outlast a round, so they are reset or the previous key's result would
    // count for this one.
    startedProgram.clear();
    quit = false;
    Keys({c.key});
    Run();
    EXPECT_EQ(startedProgram, c.started);
    // Exactly one of the two happens: a program is started or the workstation quits.
    EXPECT_EQ(quit, std::string(c.started).empty());
    EXPECT_EQ(ReadFile("pf.zel"), "");
    // pfdata.zel is reset to the template when there is one and is otherwise left empty. The
    // patient's name is gone either way.
    EXPECT_EQ(ReadFile("pfdata.zel"), c.templateThere ? "Template\r\n" : "");
    // The next round writes everything anew; a template or program left over would change its
    // result.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
  }
}

// A disk that refuses the patient files, even to root: each name taken by a folder with a
// file in it, which no file can be renamed over.
void BlockPatientFiles(const std::filesystem::path& directory) {
  for (const char* name : {"pf.zel", "pfdata.zel"}) {
    std::filesystem::remove_all(directory / name);
    std::filesystem::create_directories(directory / name);
    // The file inside also keeps a plain remove from deleting the folder, which would work on an
    // empty one.
    std::ofstream(directory / name / "patient") << "still here";
  }
}

TEST_F(StartupTest, EveryWayOutWaitsForThePatientFilesOrIsEndedByEsc) {
  const char* const kMessage = "C:pf.zel and C:pfdata.zel could not be cleared; please correct and";
  for (const char* key : {"I", "J", "K", "L"}) {
    // Each key is tried twice: once the files become writable before the last Enter, once they
    // stay blocked and Esc gives up.
    for (const bool retry : {true, false}) {
      SCOPED_TRACE(std::string(key) + (retry ? " Enter" : " Esc"));
      zelkb::WriteKnowledgeBase(model, directory, true);
      for (const char* program : {"zelkbmgr", "zelcomms", "zelchart"}) WriteFile(program, "");
      WriteFile("pfdata.sav", "Template\r\n");
      WriteFile("pf.zel", "+00001Attribute 0001\r\n");
      WriteFile("pfdata.zel", "Patient's name\r\n");
      StartWritten();
      // Blocked only after the start, which still has to read pf.zel as a file.
      BlockPatientFiles(directory);
      startedProgram.clear();
      quit = false;
      Keys({key});
      Then([&] { EXPECT_TRUE(Shows(kMessage)) << Screen(); });
      Keys({"<Enter>"});  // the disk still refuses: asked again
      // This check runs while the second message waits for its key. For a retry it removes the
      // folders there, so the next Enter finds the names free.
      Then([&] {
        EXPECT_TRUE(Shows(kMessage));
        if (retry) {
          for (const char* name : {"pf.zel", "pfdata.zel"})
            std::filesystem::remove_all(directory / name);
        }
      });
      Keys({retry ? "<Enter>" : "<Esc>"});
      std::string ended;
      try {
        Run();
      } catch (const PatientFilesNotCleared& left) {
        ended = left.message;
      }
      // The message came twice, so at least two beeps are expected.
      EXPECT_GE(Beeps(), 2);
      if (retry) {
        EXPECT_EQ(ended, "");
        EXPECT_EQ(ReadFile("pf.zel"), "");
        EXPECT_EQ(ReadFile("pfdata.zel"), "Template\r\n");
        // L quits and the other keys start a program; either shows that the way out was completed.
        EXPECT_TRUE(quit || !startedProgram.empty());
      } else {
        // Ended anyway, nothing started, and the reason for standard error names the files.
        EXPECT_TRUE(startedProgram.empty());
        EXPECT_NE(ended.find((directory / "pf.zel").string()), std::string::npos) << ended;
        EXPECT_NE(ended.find((directory / "pfdata.zel").string()), std::string::npos) << ended;
        EXPECT_NE(ended.find("not cleared"), std::string::npos);
      }
      std::filesystem::remove_all(directory);
      std::filesystem::create_directories(directory);
    }
  }
}

TEST_F(StartupTest, AFullDiskStillClearsThePatientFiles) {
  Start();
  WriteFile("pfdata.sav", "Template\r\n");
  WriteFile("pf.zel", "+00001Attribute 0001\r\n");
  WriteFile("pfdata.zel", "Patient's name\r\n");
  {
    // No file may grow: the template cannot be copied, an empty file can still be written.
    const test_support::FileSizeLimit full(0);
    Keys({"L"});
    Run();
  }
  EXPECT_TRUE(quit);
  EXPECT_EQ(ReadFile("pf.zel"), "");
  // The template is there but cannot be copied, so the file ends up empty and does not keep the
  // patient's name.
  EXPECT_EQ(ReadFile("pfdata.zel"), "");
}

// A slow drive: the message file is a pipe that the drive fills only once the loading note
// has been sent to the terminal (or after a long wait, when it never is). The standby note of
// an analysis is sent before the analysis runs.
TEST_F(StartupTest, NotesReachTheTerminalBeforeTheWorkTheyAnnounce) {
  AddDisease("Alpha", {{1}});
  zelkb::WriteKnowledgeBase(model, directory, true);
  WriteFile("pf.zel", "+00001Attribute 0001\r\n");
  const std::string texts = ReadFile("stringd.zel");
  std::filesystem::remove(directory / "stringd.zel");
  // Opening a pipe for reading waits until someone opens it for writing, so the start stands still
  // at this file until the thread below delivers the texts.
  ASSERT_EQ(::mkfifo((directory / "stringd.zel").c_str(), 0600), 0);

  headless = std::make_unique<TestMachine>(directory);
  std::mutex mutex;
  std::condition_variable shown;
  bool loadingNote = false, workingNote = false;
  // Called for each picture sent to the terminal. A flag once set stays set, so a note that is
  // overwritten later still counts. The lock is needed because the thread waits on the same flag.
  headless->display.onPresent = [&](const platform::VideoMemory& video) {
    const std::lock_guard<std::mutex> lock(mutex);
    loadingNote = loadingNote || video.RowText(24).find("Loading data...please standby.") == 0;
    workingNote =
        workingNote || video.RowText(23).find("Working...Please standby.") != std::string::npos;
    shown.notify_all();
  };
  bool noteBeforeRead = false;
  std::thread slowDrive([&] {
    std::unique_lock<std::mutex> lock(mutex);
    // After 20 seconds without the note the wait gives false, but the texts are written all the
    // same: the test then fails instead of hanging.
    noteBeforeRead = shown.wait_for(lock, std::chrono::seconds(20), [&] { return loadingNote; });
    // Opening the pipe can block until the reader comes. With the lock still held, onPresent would
    // wait for it and the start would never reach the file.
    lock.unlock();
    std::ofstream(directory / "stringd.zel", std::ios::binary) << texts;
  });
  ws = std::make_unique<Workstation>(headless->machine);
  StartWorkstation(*ws);
  // Joining first makes it certain that the thread has finished writing noteBeforeRead.
  slowDrive.join();
  EXPECT_TRUE(noteBeforeRead);
  ASSERT_EQ(Entered().size(), 1u);

  Keys({"C"});
  // This check runs at the first key wait after the analysis, when the note may be gone from the
  // screen; the flag still remembers it.
  Then([&] {
    const std::lock_guard<std::mutex> lock(mutex);
    EXPECT_TRUE(workingNote);
  });
  Run();
}

TEST_F(StartupTest, PatientFilerOnADisketteDriveIsCheckedAndEscStartsNothing) {
  Start();
  // The folder A stands for drive A:, and dsknam.zel in it holds the name of the diskette. "Data
  // Base" is the wrong one here.
  std::filesystem::create_directories(directory / "A");
  WriteFile("A/dsknam.zel", "Data Base\r\n");
  WriteFile("A/zelchart", "");
  ws->console.config.ProgramDrive = "A:";
  ws->console.config.ProgramDriveNumber = 1;
  WriteFile("pf.zel", "+00001Attribute 0001\r\n");
  Keys({"K"});
  Then([&] { EXPECT_TRUE(Shows("Insert Patient Filer diskette in drive A, and")); });
  Keys({"<Esc>"});
  Run();
  EXPECT_TRUE(startedProgram.empty());
  EXPECT_FALSE(quit);
  EXPECT_TRUE(Shows("Main Menu"));
  // The patient file is already cleared although Esc started nothing.
  EXPECT_EQ(ReadFile("pf.zel"), "");
  // With the right diskette in the drive the patient filer starts from it.
  WriteFile("A/dsknam.zel", "Patient Filer\r\n");
  Keys({"K"});
  Run();
  EXPECT_EQ(startedProgram, "A:zelchart");
}

TEST_F(StartupTest, MissingProgramFileShowsTheFailureAndKeepsTheMenu) {
  Start();
  Keys({"I"});
  Then([&] { EXPECT_FALSE(Shows("Main Menu")); });
  Keys({"<Enter>"});
  Run();
  EXPECT_TRUE(startedProgram.empty());
  EXPECT_TRUE(Shows("Main Menu"));
}

TEST_F(StartupTest, PrinterMenuRewritesTheSettingsFile) {
  Start();
  Keys({"G"});
  Then([&] { EXPECT_TRUE(Shows("Printer Configuration Menu")); });
  // Setting 2 becomes 12, and setting 6 is emptied by typing two single quotes. Esc then leaves
  // the menu.
  Keys({"2", "<Enter>", "12", "<Enter>", "6", "<Enter>", "''", "<Enter>", "<Esc>"});
  Run();
  const std::string line = ReadFile("print.zel");
  EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
  // The menu counts from 1 and the vector from 0, so setting 2 is at index 1 and setting 6 at
  // index 5.
  EXPECT_EQ(ws->data.PrinterSettings[1], "12");
  EXPECT_EQ(ws->data.PrinterSettings[5], "");
  // The commas on both sides show that 12 is a whole field and not part of a longer value.
  EXPECT_NE(line.find(",12,"), std::string::npos);
  EXPECT_TRUE(Shows("Main Menu"));
}

}  // namespace
}  // namespace zel::workstation::testing
