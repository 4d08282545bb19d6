// Every edit of kbmgr failed on purpose at each of its write points through the drives' fault
// injector: a full disk, an I/O error and a write-protected disk answered with Enter (the edit
// tried again), with Esc or B (given up), and a crash there in a forked child followed by a
// restart. Afterwards the data-base check is clean and the files are, all of them together,
// as before the edit or as after a run that did not fail: no edit is ever half done.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "foundation/shared_state.h"
#include "kb_editor/kb_editor.h"
#include "kb_editor/start/start_kbmgr.h"
#include "knowledge_base/data_base_lock.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/file_set/source_parser.h"
#include "platform/fault_injection.h"
#include "platform/headless.h"
#include "platform/system_error.h"
#include "tests/common/fault_rotation.h"
#include "tests/common/kbaux_state.h"

namespace zel::kb_editor::testing {
namespace {

namespace stdfs = std::filesystem;
using Files = std::map<std::string, std::string>;

Files Snapshot(const stdfs::path& folder) {
  Files files;
  for (const auto& entry : stdfs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (name.rfind(".zel-lock.", 0) == 0) continue;  // the writers' lock, no data
    std::ifstream in(entry.path(), std::ios::binary);
    files[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

zelkb::KbModel SmallModel() {
  auto parsed = zelkb::ParseSourceFile(stdfs::path(ZEL_SOURCE_DIR) / "data/sample.kbsrc");
  if (!parsed.errors.empty()) throw std::runtime_error(parsed.errors.front());
  zelkb::KbModel m = parsed.model;
  m.classifications = {"Signs", "Symptoms"};
  m.attributes.clear();
  for (int a = 1; a <= 6; ++a)
    m.attributes.push_back({"Attribute " + std::to_string(a), 1.5f, a % 2 ? "Signs" : "Symptoms"});
  m.diseases.clear();
  for (int d = 1; d <= 5; ++d) {
    zelkb::DiseaseDef def;
    def.name = "Disease " + std::to_string(d);
    def.findings = {{1, d, false}, {2 + d % 4, 5, d == 2}, {6, 3, false}};
    def.chains[3] = {"Comment of " + std::to_string(d)};
    m.diseases.push_back(def);
  }
  return m;
}

const char* const kFailureMarks[] = {"Error ", "Disk write-protected", "Disk not ready",
                                     "Disk Full error"};

// Scripted keys; a failure on the screen is answered with `answer` ("B" at the disk-full
// choice when the answer is not Enter).
class AnsweringKeyboard : public platform::ScriptedKeyboard {
 public:
  platform::PcKey WaitKey() override {
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += video->RowText(row) + "\n";
    for (const char* mark : kFailureMarks) {
      if (screen.find(mark) == std::string::npos) continue;
      shown = true;
      if (++answers > 20) throw platform::ScriptExhausted{};
      platform::ScriptedKeyboard key;
      const bool diskFull = std::string(mark) == "Disk Full error";
      key.Key(diskFull ? (answer == "Enter" ? "A" : "B") : answer);
      return key.WaitKey();
    }
    return platform::ScriptedKeyboard::WaitKey();
  }
  const platform::VideoMemory* video = nullptr;
  std::string answer = "Enter";
  bool shown = false;
  int answers = 0;
};

class NoDisplay : public platform::Display {
 public:
  void Present(const platform::VideoMemory&) override {}
};

struct Session {
  explicit Session(const stdfs::path& folder)
      : machine(display, keyboard, clock, sound, platform::Drives(folder), starter, printer,
                serial) {
    keyboard.video = &machine.video;
  }
  NoDisplay display;
  AnsweringKeyboard keyboard;
  platform::VirtualClock clock;
  platform::RecordingSound sound{clock};
  platform::RecordingStarter starter;
  platform::RecordingPrinter printer;
  platform::NoSerialPorts serial;
  platform::Machine machine;
};

// kbaux continuing in kbmgr with "H" for attribute `a`.
platform::Handover FromKbaux(const stdfs::path& folder, int a) {
  platform::Drives drives(folder);
  foundation::SharedState state = test_support::KbauxLeavingState(drives);
  state.screen.TitlePrefix = "ZEL/M";
  state.key.KeyCode = 'H';
  state.handover.HandedAttribute = a;
  state.handover.HandedClassFile = "C:Signs.zel";
  state.handover.HandedClassLine = 1;
  platform::Handover handover;
  handover.sharedState = foundation::Serialize(state);
  return handover;
}

struct Row {
  const char* name;
  std::string keys;
  int handedAttribute;  // 0: started anew
};

const Row kRows[] = {
    {"delete a disease", "c2\rdp", 0},
    {"delete the last disease", "c5\rdp", 0},
    {"create an attribute in a new classification", "dy\rNew class\rQuartz\r12\rp", 0},
    {"create an attribute in an existing one", "dn\r2\rZebra\r\rp", 0},
    {"delete an attribute", "dp", 1},
    {"delete the highest attribute", "dp", 6},
};

// Runs kbmgr on `folder` with the row's keys; true when a failure message was shown.
bool RunRow(const stdfs::path& folder, const Row& row, platform::FaultInjector* faults,
            const std::string& answer) {
  Session run(folder);
  run.keyboard.Text(row.keys);
  run.keyboard.answer = answer;
  std::optional<platform::Handover> handover;
  if (row.handedAttribute != 0) handover = FromKbaux(folder, row.handedAttribute);
  run.machine.drives().InjectFaults(faults);
  KbEditor ed(run.machine);
  try {
    RunKbmgr(ed, handover);
  } catch (const platform::ScriptExhausted&) {
  } catch (const platform::ProgramStarted&) {
  }
  return run.keyboard.shown;
}

// The start of the next writer: an interrupted commit is rolled back.
void Restart(const stdfs::path& folder) {
  platform::Drives drives(folder);
  const knowledge_base::KnowledgeBase kb(drives, "C:", "C:", "zel");
  knowledge_base::WriterLock lock(kb);
}

std::string Check(const stdfs::path& folder) {
  std::string lines;
  for (const std::string& line : zelkb::CheckKnowledgeBase(folder)) lines += line + "\n";
  return lines;
}

// All files as before or all as after; hidden leftovers of a crash aside.
void ExpectBeforeOrAfter(const Files& now, const Files& before, const Files& after,
                         const std::string& trial) {
  Files data;
  for (const auto& [name, bytes] : now)
    if (name.front() != '.' || before.count(name) || after.count(name)) data[name] = bytes;
  EXPECT_TRUE(data == before || data == after) << trial << ": the files are half changed";
  EXPECT_FALSE(now.count(".zel-journal.zel")) << trial << ": the journal was left";
}

class EditFaultsTest : public ::testing::TestWithParam<size_t> {
 protected:
  EditFaultsTest() {
    std::string pattern = (stdfs::temp_directory_path() / "zel-kbmgr-faults-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    directory_ = pattern;
    stdfs::create_directory(directory_ / "intact");
    zelkb::WriteKnowledgeBase(SmallModel(), directory_ / "intact", true);
  }
  ~EditFaultsTest() override {
    std::error_code ignored;
    stdfs::remove_all(directory_, ignored);
  }
  stdfs::path Fresh() {
    const stdfs::path run = directory_ / "run";
    stdfs::remove_all(run);
    stdfs::copy(directory_ / "intact", run, stdfs::copy_options::recursive);
    return run;
  }
  stdfs::path directory_;
};

TEST_P(EditFaultsTest, EveryFaultAtEveryWritePointLeavesTheEditWholeOrUndone) {
  const Row& row = kRows[GetParam()];
  SCOPED_TRACE(row.name);
  stdfs::path folder = Fresh();
  const Files before = Snapshot(folder);
  platform::FaultInjector counter;
  EXPECT_FALSE(RunRow(folder, row, &counter, "Enter")) << "a run without faults failed";
  const Files after = Snapshot(folder);
  ASSERT_NE(before, after) << "the edit wrote nothing";
  ASSERT_EQ(Check(folder), "");
  const long points = counter.Calls();
  ASSERT_GT(points, 0);

  const std::pair<platform::Fault, const char*> faults[] = {
      {platform::Fault::kNoSpace, "disk full"},
      {platform::Fault::kIoError, "I/O error"},
      {platform::Fault::kReadOnly, "write-protected"}};
  for (long n = 1; n <= points; ++n) {
    for (int f = 0; f < 3; ++f) {
      if (!test_support::TriesFault(n, f, 4)) continue;
      const auto& [fault, what] = faults[f];
      for (const char* answer : {"Enter", "Esc"}) {
        const std::string trial =
            std::string(what) + " at point " + std::to_string(n) + ", answered " + answer;
        folder = Fresh();
        platform::FaultInjector injector;
        injector.FailAt(n, fault);
        const bool shown = RunRow(folder, row, &injector, answer);
        Restart(folder);
        const Files now = Snapshot(folder);
        ExpectBeforeOrAfter(now, before, after, trial);
        EXPECT_EQ(Check(folder), "") << trial;
        // Without a message only an edit that was complete when the point failed.
        if (!shown) {
          EXPECT_TRUE(now == after) << trial << ": failed without a message";
        }
      }
    }
    if (!test_support::TriesFault(n, 3, 4)) continue;
    const std::string trial = "crash at point " + std::to_string(n);
    folder = Fresh();
    std::cout.flush();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::FaultInjector injector;
      injector.FailAt(n, platform::Fault::kCrash);
      RunRow(folder, row, &injector, "Enter");
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == platform::kCrashStatus)
        << trial << ": the child did not end at the point (status " << status << ")";
    Restart(folder);
    ExpectBeforeOrAfter(Snapshot(folder), before, after, trial);
    EXPECT_EQ(Check(folder), "") << trial;
  }
}

// What the program keeps in memory (the codes tables, the counts, the open list files) follows
// the files back after a failed edit: the same deletion tried again in the same run completes,
// whichever point failed, and ends where a run without the failure ends.
TEST_F(EditFaultsTest, AfterAFailedEditTheNextOneInTheSameRunCompletes) {
  const Row twice{"delete a disease, failed, then again",
                  "c2\rd"
                  "c2\rdp",
                  0};
  stdfs::path folder = Fresh();
  platform::FaultInjector counter;
  const Row once{"delete a disease", "c2\rdp", 0};
  EXPECT_FALSE(RunRow(folder, once, &counter, "Enter"));
  const long points = counter.Calls();
  const Files after = Snapshot(folder);
  for (long n = 1; n <= points; ++n) {
    const std::string trial = "I/O error at point " + std::to_string(n);
    folder = Fresh();
    platform::FaultInjector injector;
    injector.FailAt(n, platform::Fault::kIoError);
    const bool shown = RunRow(folder, twice, &injector, "Enter");
    EXPECT_EQ(Check(folder), "") << trial;
    // The first deletion failed and was given up (the files as before it), so the second one
    // ends where one deletion ends; or the first completed all the same and the second took
    // the disease that had moved into number 2.
    const Files now = Snapshot(folder);
    const std::string count = now.at("key.zel").substr(0, 3);
    if (count == " 4 ") {
      EXPECT_TRUE(shown) << trial << ": an edit was given up without a message";
      EXPECT_TRUE(now == after) << trial << ": the second deletion did not end as one does";
    } else {
      EXPECT_EQ(count, " 3 ") << trial;
    }
  }
}

std::string RowName(const ::testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (const char c : std::string(kRows[info.param].name))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachEdit, EditFaultsTest, ::testing::Range<size_t>(0, std::size(kRows)),
                         RowName);

}  // namespace
}  // namespace zel::kb_editor::testing
