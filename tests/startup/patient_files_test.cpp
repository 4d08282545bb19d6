/*
 * Checks the two files that carry a patient from the filer to the workstation, pf.zel with the
 * attribute entries and pfdata.zel with the patient's data: how they are reset, when a reset can
 * do without writing, and what a session of the filer leaves in them. The reset tests call the
 * foundation functions directly on the machine's drives; the chart tests queue keys and let
 * RunChart go on until it starts a program, returns or runs out of keys. Where it leaves by an
 * exception, the test must call DisarmPatientResetOnSignals, or the armed reset would outlast the
 * test.
 */
#include "foundation/patient_files.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "foundation/configuration.h"
#include "patient_filer/chart.h"
#include "platform/fault_injection.h"
#include "startup_fixture.h"

namespace zel::startup_test {
namespace {

using foundation::ProgramId;

// True when group and others have no permission bit at all: mode 0600 passes, 0604 does not. The
// status call follows links, so for a link this judges the file it points to.
bool OwnerOnly(const std::filesystem::path& path) {
  using std::filesystem::perms;
  const perms p = std::filesystem::status(path).permissions();
  return (p & (perms::group_all | perms::others_all)) == perms::none;
}

class PatientFilesTest : public StartupTest {
 protected:
  void LayOutAttributes() {
    LayOutDataBase();
    Put("key.zel", " 3 , 2 , 1 , 1 , 1 , 1 , 0 , 0 \r\n");
    std::string names = "Fever";
    // Each name fills 30 bytes, padded with blanks: Fever in bytes 0 to 29 is attribute 1, Cough
    // in bytes 30 to 59 is attribute 2.
    names.resize(30, ' ');
    names += "Cough";
    names.resize(60, ' ');
    Put("attriran.zel", names);
    // The five digits are the attribute's number in the names file above. Cough stands first here
    // although its number is 2, so place in the list and number differ.
    Put("Symptoms.zel", "00002Cough\r\n00001Fever\r\n");
    // The seventh value of the second message set is the name-key alphabet.
    Put("string2.zel", "a,b,c,d,e,f,\"0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ\",h,i,j,k,l,m,n,o\r\n");
    Put("pfdata.sav", "date\r\nname\r\n");
    Put("zelinfer", "#!zel /bin/true\n");
  }
  // Built by hand because the reset functions are called here without a Console; it names the data
  // base and the drive its files are on.
  foundation::Configuration Config() {
    foundation::Configuration config;
    config.DataBaseName = "zel";
    config.DataBaseDrive = "C:";
    return config;
  }
};

TEST_F(PatientFilesTest, ResetEmptiesTheHandOverAndRestoresTheTemplate) {
  Put("pf.zel", "+00002Cough\r\n");
  Put("pfdata.zel", "12/31/86\r\nDoe, John\r\n");
  Put("pfdata.sav", "\r\n\r\nline three\r\n");
  foundation::ResetPatientFiles(pc().machine().drives(), Config());
  EXPECT_EQ(Get("pf.zel"), "");
  EXPECT_EQ(Get("pfdata.zel"), "\r\n\r\nline three\r\n");
  EXPECT_TRUE(OwnerOnly(dir() / "pf.zel"));
  EXPECT_TRUE(OwnerOnly(dir() / "pfdata.zel"));
}

TEST_F(PatientFilesTest, TheQuietResetLeavesNoPatientDataEvenWithoutTemplate) {
  Put("pf.zel", "+00002Cough\r\n");
  Put("pfdata.zel", "12/31/86\r\nDoe, John\r\n");
  // No pfdata.sav has been laid out. The reset still reports success, and the data file ends up
  // empty instead of keeping the old patient.
  EXPECT_TRUE(foundation::ResetPatientFilesQuietly(pc().machine().drives(), Config()));
  EXPECT_EQ(Get("pf.zel"), "");
  EXPECT_EQ(Get("pfdata.zel"), "");
}

// A reset that would change nothing writes and syncs nothing; a file that differs in any way
// the writing would undo is written as ever (three write points a file: write, sync,
// rename), by the reset that raises and by the one quitting uses alike.
TEST_F(PatientFilesTest, AResetWritesOnlyTheFilesItWouldChange) {
  namespace fs = std::filesystem;
  // The change is made between two resets, and writePoints is what the second one may cost: 0 if
  // it can leave both files alone, 3 if it has to write one of them.
  struct Case {
    const char* what;
    std::function<void()> change;  // after a first reset
    long writePoints;
  };
  const Case cases[] = {
      {"nothing", [] {}, 0},
      {"one byte of the data file", [&] { Put("pfdata.zel", "date\r\nnamE\r\n"); }, 3},
      {"a byte added to the attributes",
       [&] { std::ofstream(dir() / "pf.zel", std::ios::binary | std::ios::app) << "+"; }, 3},
      {"the template", [&] { Put("pfdata.sav", "date\r\n"); }, 3},
      {"the attribute file missing", [&] { fs::remove(dir() / "pf.zel"); }, 3},
      {"the attribute file readable by others",
       [&] { fs::permissions(dir() / "pf.zel", fs::perms::others_read, fs::perm_options::add); },
       3},
      {"the data file a link to the same bytes",
       [&] {
         // The bytes read through the link stay the same, so comparing contents would find nothing
         // to do; the reset has to notice the kind of file as well.
         fs::rename(dir() / "pfdata.zel", dir() / "elsewhere");
         fs::create_symlink(dir() / "elsewhere", dir() / "pfdata.zel");
       },
       3},
      {"a second name for the data file",
       [&] { fs::create_hard_link(dir() / "pfdata.zel", dir() / "second"); }, 3},
  };
  using Reset = std::function<void(const platform::Drives&)>;
  const std::pair<const char*, Reset> resets[] = {
      {"ResetPatientFiles",
       [&](const platform::Drives& d) { foundation::ResetPatientFiles(d, Config()); }},
      {"ClearPatientFiles",
       [&](const platform::Drives& d) {
         // This reset reports through its result, and an empty one means that nothing went wrong.
         EXPECT_TRUE(foundation::ClearPatientFiles(d, Config()).empty());
       }},
  };
  platform::Drives& drives = pc().machine().drives();
  for (const auto& [resetName, reset] : resets) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(resetName) + " after " + c.what + " changed");
      // Clears what the case before left behind, since creating a hard link fails if its name is
      // taken. Removing a name that does not exist is no error, and removing a link leaves its
      // target alone.
      for (const char* name : {"pf.zel", "pfdata.zel", "elsewhere", "second"})
        fs::remove(dir() / name);
      Put("pf.zel", "+00002Cough\r\n");
      Put("pfdata.zel", "12/31/86\r\nDoe, John\r\n");
      Put("pfdata.sav", "date\r\nname\r\n");
      platform::FaultInjector faults;
      // No fault is set; the injector serves as a counter of write points. It lives for one pass
      // of the loop, so it must be detached from the drives before the pass ends.
      drives.InjectFaults(&faults);
      reset(drives);
      // Both files hold a patient at this point, so both are written: 2 files of 3 write points
      // each.
      EXPECT_EQ(faults.Calls(), 6);
      c.change();
      // Read after the change, because one of the cases alters the template and the data file must
      // then follow the new one.
      const std::string templ = Get("pfdata.sav");
      faults.Reset();
      reset(drives);
      drives.InjectFaults(nullptr);
      EXPECT_EQ(faults.Calls(), c.writePoints);
      EXPECT_EQ(Get("pf.zel"), "");
      EXPECT_EQ(Get("pfdata.zel"), templ);
      for (const char* name : {"pf.zel", "pfdata.zel"}) {
        // Looks at the name itself without following a link, so the linked data file passes once
        // the reset has put a regular file in its place.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir() / name))) << name;
        EXPECT_TRUE(OwnerOnly(dir() / name)) << name;
      }
    }
  }
}

TEST_F(PatientFilesTest, ChartHandsPickedAttributesToTheWorkstation) {
  LayOutAttributes();
  foundation::Console& console = NewConsole(ProgramId::kChart);
  chart::PatientFiler filer(console);
  auto& keys = pc().keyboard;
  keys.Text("B");
  keys.Text("A2\rP");      // Cough present, by its number
  keys.Text("AFE\r1\rA");  // Fever absent, by its letters and then from the list
  keys.Text("C1\r2\rA");   // Cough changed to absent, from its classification's list
  keys.Text("A0\r");       // no attribute 0: beeps
  keys.Key("Esc");
  keys.Key("Esc");
  keys.Text("A1\r12/31/86\r");  // patient item 1
  keys.Key("Esc");
  keys.Text("C");
  try {
    chart::RunChart(filer);
    ADD_FAILURE() << "the workstation was not started\n" << pc().ScreenText();
  } catch (const platform::ProgramStarted& started) {
    EXPECT_EQ(started.pcName, "C:zelinfer");
    EXPECT_FALSE(started.sharedState);
  }
  // Cough was entered first as present and changed later. Its sign turns from + to - in place, so
  // it still stands before Fever and has no second entry.
  EXPECT_EQ(Get("pf.zel"), "-00002Cough\r\n-00001Fever\r\n");
  const std::string data = Get("pfdata.zel");
  // Item 1 took the new date, item 2 kept the template's text, and the items the template lacks
  // are empty lines: 10 + 6 + 2 + 2 = 20 bytes.
  EXPECT_EQ(data.substr(0, 20), "12/31/86\r\nname\r\n\r\n\r\n");
  EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), 24);
  EXPECT_TRUE(OwnerOnly(dir() / "pf.zel"));
  EXPECT_TRUE(OwnerOnly(dir() / "pfdata.zel"));
  EXPECT_EQ(pc().sound.beeps, 1);
  foundation::DisarmPatientResetOnSignals();  // armed by the filer, which "ended" here
}

// The attributes screen names each entry by its wording and says present or absent, never the
// stored form ("+00002Cough").
TEST_F(PatientFilesTest, ChartShowsEntriesByWordingPresentOrAbsent) {
  LayOutAttributes();
  Put("pf.zel", "+00002Cough\r\n-00001Fever\r\n*00002Cough\r\n");
  foundation::Console& console = NewConsole(ProgramId::kChart);
  chart::PatientFiler filer(console);
  pc().keyboard.Text("B");
  // The keys run out while the attributes screen waits for input, which leaves it drawn for the
  // checks below.
  EXPECT_THROW(chart::RunChart(filer), platform::ScriptExhausted);
  EXPECT_EQ(pc().Region(4, 3, 39), "  1) Cough                    present");
  // The last word is set flush right: "absent" gets one more blank than "present", so both end in
  // column 39.
  EXPECT_EQ(pc().Region(5, 3, 39), "  2) Fever                     absent");
  EXPECT_EQ(pc().Region(6, 3, 39), "  3) Cough                    present");
  EXPECT_FALSE(pc().ScreenContains("00002"));
  foundation::DisarmPatientResetOnSignals();
}

TEST_F(PatientFilesTest, ChartEndingWithoutTheWorkstationResetsTheHandOverFiles) {
  LayOutAttributes();
  Put("pf.zel", "+00001Fever\r\n");
  Put("pfdata.zel", "12/31/86\r\nDoe, John\r\n");
  // Without this file choice C cannot start the workstation, so the session goes on and ends with
  // D.
  std::filesystem::remove(dir() / "zelinfer");
  foundation::Console& console = NewConsole(ProgramId::kChart);
  chart::PatientFiler filer(console);
  pc().keyboard.Text("C\rD");  // the workstation is missing: a message, then the menu again
  EXPECT_EQ(chart::RunChart(filer), 0);
  EXPECT_EQ(pc().sound.beeps, 1);
  EXPECT_TRUE(pc().starter.started.empty());
  // No program took the patient over, so the normal end of the filer clears the entries and puts
  // the template back.
  EXPECT_EQ(Get("pf.zel"), "");
  EXPECT_EQ(Get("pfdata.zel"), "date\r\nname\r\n");
}

TEST_F(PatientFilesTest, TheNewValueFieldLeavesItsPromptReadable) {
  LayOutAttributes();
  for (int item : {1, 2, 17, 24}) {
    foundation::Console& console = NewConsole(ProgramId::kChart);
    chart::PatientFiler filer(console);
    pc().keyboard.Text("A" + std::to_string(item) + "\r");
    EXPECT_THROW(chart::RunChart(filer), platform::ScriptExhausted);
    const std::string prompt = "New " + chart::ItemLabel(item) + ": ";
    // The prompt begins in column 3, so one of 12 characters would end in column 14. An input
    // field placed too far to the left would overwrite its end.
    EXPECT_EQ(pc().Region(23, 3, 2 + static_cast<int>(prompt.size())), prompt) << pc().Row(23);
    foundation::DisarmPatientResetOnSignals();
  }
}

// The number is padded with zeros to five digits, between the sign and the wording.
TEST(PatientFiles, AttributeEntryTextForm) {
  EXPECT_EQ(foundation::AttributeEntryText('+', 12, "Fever"), "+00012Fever");
  EXPECT_EQ(foundation::AttributeEntryText('-', 1200, "Cough"), "-01200Cough");
}

}  // namespace
}  // namespace zel::startup_test
