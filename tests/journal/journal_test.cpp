// Every kind of change, failed or ended at each of its write points in turn, leaves the data
// base byte for byte as before (or, past the commit point, as after) once the next writer has
// opened it, and the checker finds it sound.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "knowledge_base/attribute_deletion.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/data_base_lock.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/edit.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/message_files.h"
#include "knowledge_base/text_chains.h"
#include "platform/fault_injection.h"
#include "platform/file_calls.h"
#include "tests/common/temp_dir.h"
#include "tests/journal/small_data_base.h"

namespace zel::journal_testing {
namespace {
namespace fs = std::filesystem;
namespace kb = zel::knowledge_base;
using platform::Fault;
using platform::FaultInjector;

// One case of the parameterised tests. RunChangeOn calls `apply` inside an open edit and commits
// afterwards, so a change writes but must not commit. `name` becomes part of the test name, which
// googletest limits to letters, digits and underscores.
struct Change {
  const char* name;
  std::function<void(const kb::KnowledgeBase&, kb::DiseaseLists&, kb::Counts&)> apply;
};

// A finding is stored twice, in the disease's attribute list and in the attribute's disease list,
// and both must carry the same sensitivity (5 here). The entry is appended without a look for a
// duplicate, so the disease must not list the attribute yet: in the model disease 30 lacks
// attribute 1 and disease 85 lacks attribute 3.
void AddFinding(const kb::KnowledgeBase& base, kb::DiseaseLists& lists, const kb::Counts& counts,
                int disease, int attribute) {
  std::vector<kb::AttributeEntry> entries =
      kb::ReadAttributeList(base, disease, counts.AttributeCount);
  entries.push_back({attribute, 5, false});
  kb::WriteAttributeList(base, disease, entries);
  ASSERT_FALSE(lists.AddReference(attribute, kb::DiseaseReference(disease, 5)));
}

// The counterpart of AddFinding: both lists lose the finding. The reference to remove depends on
// the sensitivity, so it is computed from the stored entry and not from a fixed number.
void RemoveFinding(const kb::KnowledgeBase& base, kb::DiseaseLists& lists, const kb::Counts& counts,
                   int disease, int attribute) {
  std::vector<kb::AttributeEntry> entries =
      kb::ReadAttributeList(base, disease, counts.AttributeCount);
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const kb::AttributeEntry& e) {
    return e.attribute == attribute;
  });
  ASSERT_NE(found, entries.end());
  // Built before the erase, which invalidates `found`. For disease 21 and attribute 2 the model's
  // value is (21 + 2) % 10 + 1 = 4, so the reference is made from 21 and 4.
  const int16_t reference = kb::DiseaseReference(disease, found->sensitivity);
  entries.erase(found);
  kb::WriteAttributeList(base, disease, entries);
  ASSERT_FALSE(lists.RemoveReference(attribute, reference));
}

void PrintTo(const Change& change, std::ostream* out) {
  *out << change.name;
}

// The first four cases take a list across an edge of its size: attribute 1 goes from 20 to 21
// diseases, 2 from 21 to 20, 3 from 80 to 81 and 4 from 81 to 80. Later tests pick kChanges[0]
// (ListMovesUpAt21) and kChanges[6] (AttributeRenumbered) by index, so a new case belongs at the
// end.
const Change kChanges[] = {
    {"ListMovesUpAt21",
     [](auto& base, auto& lists, auto& counts) { AddFinding(base, lists, counts, 30, 1); }},
    {"ListMovesDownAt20",
     [](auto& base, auto& lists, auto& counts) { RemoveFinding(base, lists, counts, 21, 2); }},
    {"ListMovesUpAt81",
     [](auto& base, auto& lists, auto& counts) { AddFinding(base, lists, counts, 85, 3); }},
    {"ListMovesDownAt80",
     [](auto& base, auto& lists, auto& counts) { RemoveFinding(base, lists, counts, 81, 4); }},
    {"ChainLengthened",
     [](auto& base, auto&, auto& counts) {
       // Five lines replace the three entries that SmallModel gives disease 2, so the chain grows.
       // The last string carries the \xff that the model keeps in an entry of its own.
       kb::StoreChain(base, counts, 2, kb::Chain::kComment,
                      {"One", "Two", "Three", "Four", "Five\xff"});
     }},
    {"ChainShortened",
     [](auto& base, auto&, auto& counts) {
       // One line where disease 3 had three entries, so the chain gives up part of its old length.
       kb::StoreChain(base, counts, 3, kb::Chain::kComment, {"Only line\xff"});
     }},
    {"AttributeRenumbered",
     [](auto& base, auto& lists, auto& counts) { kb::DeleteAttribute(base, lists, counts, 4); }},
    {"ClassFileRewritten",
     [](auto& base, auto&, auto&) {
       // The list of names and the class's own file change in the same edit. The file name is
       // derived from the class name, so a rollback that restored one without the other would
       // leave a class whose file has another name.
       std::vector<std::string> names = kb::ReadClassifications(base);
       std::replace(names.begin(), names.end(), std::string("History"), std::string("Anamnesis"));
       // The replacement puts "Anamnesis" in the place of "History", but it sorts before
       // "Findings", so the list has to be put in order again before it is written.
       kb::ShellSortLines(names, 1);
       kb::WriteClassifications(base, names);
       platform::RenameFile(base.drives(), base.ClassFileName("History"),
                            base.ClassFileName("Anamnesis"));
     }},
    {"KeyRewritten",
     [](auto& base, auto&, auto& counts) {
       counts.InferenceLimit = 5;
       kb::WriteCounts(base, counts);
     }},
};

// The data base every case starts from, built once per process.
const fs::path& Template() {
  // `dir` is declared before `path` because the lambda builds inside it. The tests share the
  // result and must work on copies made by CopyTree: a change made here would alter the starting
  // state of later cases.
  static testing::TempDir dir;
  static const fs::path path = [] {
    const fs::path p = dir.path() / "template";
    zelkb::BuildKnowledgeBase(SmallModel(), p);
    return p;
  }();
  return path;
}

// Opens the data base as a writer would and runs the change in one edit. Failures propagate.
void RunChangeOn(platform::Drives& drives, const kb::KnowledgeBase& base, const Change& change,
                 FaultInjector* faults) {
  // The lock comes first, so that the counts and lists are read after any rollback and with no
  // other writer at work. When a change throws, the edit is destroyed before `lists` and `lock`,
  // which are therefore still alive while it is undone.
  kb::WriterLock lock(base);
  kb::Counts counts = kb::ReadCounts(base);
  kb::DiseaseLists lists(base, counts.DiseaseCount, counts.AttributeCount,
                         kb::ReadMessageTexts(base).set2[kb::kMsgCallSuffix]);
  // Set after the lock and the opening reads, so that point 1 is the edit's own first write point.
  // The tests rely on this numbering: 1 is the journal's write, and 4 and 5 fall while the change
  // is being applied.
  drives.InjectFaults(faults);
  kb::Edit edit(base, lock);
  // Ties the cache in `lists` to the edit, so that it goes back with the files when the edit is
  // not committed.
  lists.FollowRollback(edit.files());
  change.apply(base, lists, counts);
  edit.Commit();
}

// Each run gets its own Drives, so no injected fault carries over from one run to the next. Both
// drive roles are C:, which puts all the files in `dir`.
void RunChange(const fs::path& dir, const Change& change, FaultInjector* faults) {
  platform::Drives drives(dir);
  const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
  RunChangeOn(drives, base, change, faults);
}

// What the next writer finds: it opens the data base (rolling back a journal).
platform::Recovery OpenAgainOn(platform::Drives& drives, const kb::KnowledgeBase& base,
                               FaultInjector* faults = nullptr) {
  // The injector must be in place before the lock is taken, because the WriterLock constructor
  // does the rollback and it is the rollback's write points that are to be counted or failed.
  drives.InjectFaults(faults);
  platform::Recovery recovery{};
  kb::WriterLock lock(base, &recovery);
  return recovery;
}

platform::Recovery OpenAgain(const fs::path& dir, FaultInjector* faults = nullptr) {
  platform::Drives drives(dir);
  const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
  return OpenAgainOn(drives, base, faults);
}

// Runs `action` in a child process; its exit status (kCrashStatus when it was ended).
int InChild(const std::function<void()>& action) {
  // The child works on a copy of the parent's memory, so what it does reaches the parent through
  // the files and the exit status alone.
  const pid_t child = ::fork();
  if (child == 0) {
    // An exception becomes status 1, which the two-drive test reads as a reported failure. _exit
    // skips the destructors of static objects, so the child does not tear down the template
    // directories that the parent still uses.
    try {
      action();
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit status; -1 keeps it apart from 0, 1 and the other exit
  // codes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// SetUp first runs the change once without a fault, to learn how many write points it has and what
// the files look like afterwards. The tests then repeat it on fresh copies and stop it at points 1
// to points_.
class JournalTest : public ::testing::TestWithParam<Change> {
 protected:
  void SetUp() override {
    before_ = TakeSnapshot(Template());
    const fs::path dir = scratch_.path() / "count";
    CopyTree(Template(), dir);
    // No fault is set on this injector: the change runs to its end and the calls are just counted.
    FaultInjector counter;
    RunChange(dir, GetParam(), &counter);
    points_ = counter.Calls();
    after_ = TakeSnapshot(dir);
    // Were the two states equal, the later comparisons could not tell a rollback from a commit.
    ASSERT_NE(Difference(before_, after_), "") << "the change changes nothing";
    ASSERT_EQ(zelkb::CheckKnowledgeBase(dir), std::vector<std::string>{});
  }
  // The state after a failure at point n: before, or after once the journal was removed
  // (the last two points are the journal's removal and the sync of its directory).
  const Snapshot& Expected(long n) const { return n >= points_ ? after_ : before_; }

  testing::TempDir scratch_;
  Snapshot before_, after_;
  // Were it 10, Expected(9) would be the state before, since the journal's removal failed, and
  // Expected(10) the state after, since the journal is gone and just the sync of its directory
  // failed.
  long points_ = 0;
};

TEST_P(JournalTest, AnErrorAtEveryWritePointLeavesTheFilesAsBeforeOrAsAfter) {
  // Three points go to writing the journal and two to removing it, so a change cannot have fewer
  // than five.
  ASSERT_GT(points_, 4);
  const fs::path dir = scratch_.path() / "case";
  for (const Fault fault : {Fault::kNoSpace, Fault::kIoError, Fault::kReadOnly}) {
    for (long n = 1; n <= points_; ++n) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(fault)) + " at point " +
                   std::to_string(n) + " of " + std::to_string(points_));
      // CopyTree empties the target first, so no round sees what the previous one left.
      CopyTree(Template(), dir);
      FaultInjector faults;
      faults.FailAt(n, fault);
      // Stays 0 when RunChange returns normally, which is expected at the last point alone.
      int number = 0;
      try {
        RunChange(dir, GetParam(), &faults);
      } catch (const platform::SystemError& e) {
        number = e.number();
      }
      const int expected = fault == Fault::kNoSpace   ? platform::kDiskFull
                           : fault == Fault::kIoError ? platform::kDeviceIoError
                                                      : platform::kWriteProtected;
      // Past the commit point the change stands and is not reported as failed.
      EXPECT_EQ(number, n < points_ ? expected : 0);
      // The failed commit rolled back by itself: nothing is left for the next writer.
      EXPECT_EQ(OpenAgain(dir), platform::Recovery::kNothing);
      // The snapshot takes in hidden files, so a journal left in place would be reported here as
      // well as a changed byte.
      EXPECT_EQ(Difference(Expected(n), TakeSnapshot(dir)), "");
      EXPECT_EQ(zelkb::CheckKnowledgeBase(dir), std::vector<std::string>{});
    }
  }
}

// The change runs in a child, which the crash ends, and the parent then opens the data base as the
// next writer. With 10 points, a crash at 1 gives kDiscarded, at 2 to 9 kRolledBack with the files
// as before, and at 10 kNothing with the files as after.
TEST_P(JournalTest, ACrashAtEveryWritePointIsRolledBackAtTheNextOpen) {
  const fs::path dir = scratch_.path() / "case";
  for (long n = 1; n <= points_; ++n) {
    SCOPED_TRACE("crash at point " + std::to_string(n) + " of " + std::to_string(points_));
    CopyTree(Template(), dir);
    EXPECT_EQ(InChild([&] {
                FaultInjector faults;
                faults.FailAt(n, Fault::kCrash);
                RunChange(dir, GetParam(), &faults);
              }),
              platform::kCrashStatus);
    const platform::Recovery recovery = OpenAgain(dir);
    // Ended while writing the journal: it is incomplete; after its removal: nothing left.
    EXPECT_EQ(recovery, n == 1         ? platform::Recovery::kDiscarded
                        : n == points_ ? platform::Recovery::kNothing
                                       : platform::Recovery::kRolledBack);
    EXPECT_EQ(Difference(Expected(n), TakeSnapshot(dir)), "");
    EXPECT_EQ(zelkb::CheckKnowledgeBase(dir), std::vector<std::string>{});
  }
}

// A rollback that is itself cut short must be repeatable. The change is first crashed halfway,
// then the rollback of that state is crashed at each of its own write points in turn, and one more
// open has to finish the work.
TEST_P(JournalTest, ACrashDuringTheRollbackIsRolledBackAgain) {
  const fs::path dir = scratch_.path() / "case";
  // Ended while applying, after the journal (its write, its sync, its directory's sync).
  const long applying = 4;
  CopyTree(Template(), dir);
  ASSERT_EQ(InChild([&] {
              FaultInjector faults;
              faults.FailAt(applying, Fault::kCrash);
              RunChange(dir, GetParam(), &faults);
            }),
            platform::kCrashStatus);
  const fs::path crashed = scratch_.path() / "crashed";
  // Kept before the counting run below, which repairs `dir`. Each round of the loop starts again
  // from this half-applied state.
  CopyTree(dir, crashed);
  FaultInjector counter;
  ASSERT_EQ(OpenAgain(dir, &counter), platform::Recovery::kRolledBack);
  const long rollbackPoints = counter.Calls();
  ASSERT_GT(rollbackPoints, 2);
  for (long k = 1; k <= rollbackPoints; ++k) {
    SCOPED_TRACE("rollback ended at point " + std::to_string(k));
    CopyTree(crashed, dir);
    EXPECT_EQ(InChild([&] {
                FaultInjector faults;
                faults.FailAt(k, Fault::kCrash);
                OpenAgain(dir, &faults);
              }),
              platform::kCrashStatus);
    OpenAgain(dir);
    // The expected state is before_ for each k, because the change itself never reached its commit
    // point.
    EXPECT_EQ(Difference(before_, TakeSnapshot(dir)), "");
    EXPECT_EQ(zelkb::CheckKnowledgeBase(dir), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(EachChange, JournalTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                           // The change's name replaces the default index, so a failing case reads
                           // as, for example, JournalTest with the suffix KeyRewritten.
                           return std::string(info.param.name);
                         });

// The data base with its files on two drives: the program drive C: is the directory "program",
// the data drive D: the directory "data", each file where its kind says (the rest on D:).
struct TwoDrives {
  // `base` takes `drives` in its initialiser, so `drives` must stay declared first. D: is mapped
  // in the constructor's body, when both members already exist.
  explicit TwoDrives(const fs::path& root) : drives(root / "program") {
    drives.MapDrive('D', root / "data");
  }
  platform::Drives drives;
  const kb::KnowledgeBase base{drives, "C:", "D:", "zel"};
};

const fs::path& TwoDriveTemplate() {
  static testing::TempDir dir;
  static const fs::path path = [] {
    const fs::path root = dir.path() / "two-drives";
    fs::create_directories(root / "program");
    fs::create_directories(root / "data");
    for (const auto& file : fs::directory_iterator(Template())) {
      const std::string name = file.path().filename().string();
      // A file goes to "program" when its name is the base name of a program-drive kind followed
      // by "zel", as in "key." + "zel" = "key.zel". A file that matches no such kind, such as
      // attribin.zel, goes to "data".
      const bool program = std::any_of(std::begin(kb::files::kAll), std::end(kb::files::kAll),
                                       [&](const kb::FileKind& kind) {
                                         return kind.drive == kb::DriveRole::kProgram &&
                                                name == std::string(kind.baseName) + "zel";
                                       });
      fs::copy(file.path(), root / (program ? "program" : "data") / name);
    }
    return root;
  }();
  return path;
}

// Both drives' files, named "program/..." and "data/...".
Snapshot BothDrives(const fs::path& root) {
  // The prefix keeps files of the same name on the two drives apart, and lets Difference tell
  // which drive is meant.
  Snapshot both;
  for (const char* drive : {"program", "data"}) {
    for (auto& [name, bytes] : TakeSnapshot(root / drive))
      both[std::string(drive) + "/" + name] = bytes;
  }
  return both;
}

// The checker reads one directory: the two drives' files put together.
std::vector<std::string> CheckBothDrives(const fs::path& root, const fs::path& merged) {
  // CopyTree clears `merged`, so one directory can serve each round of a loop.
  CopyTree(root / "program", merged);
  for (const auto& file : fs::directory_iterator(root / "data")) {
    // Without an overwrite option fs::copy throws when the target exists, so a file present on
    // both drives ends the test instead of hiding one of the two.
    fs::copy(file.path(), merged / file.path().filename());
  }
  return zelkb::CheckKnowledgeBase(merged);
}

TEST(Journal, AChangeOnTwoDrivesEndsAsBeforeOrAsAfterOnBoth) {
  // The lists and the attribute records on D:, "key." on C:.
  const Change change{"ListAndKeyOnTwoDrives", [](auto& base, auto& lists, auto& counts) {
                        AddFinding(base, lists, counts, 30, 1);
                        counts.InferenceLimit = 5;
                        kb::WriteCounts(base, counts);
                      }};
  testing::TempDir scratch;
  const fs::path root = scratch.path() / "db";
  const Snapshot before = BothDrives(TwoDriveTemplate());
  CopyTree(TwoDriveTemplate(), root);
  FaultInjector counter;
  {
    // The scope ends the drives and the data base before the snapshot of the finished change is
    // taken.
    TwoDrives two(root);
    RunChangeOn(two.drives, two.base, change, &counter);
  }
  const long points = counter.Calls();
  const Snapshot after = BothDrives(root);
  // Both drives must really change, or the rounds below would not show that they go forward and
  // back together.
  ASSERT_NE(before.at("program/key.zel"), after.at("program/key.zel"));
  ASSERT_NE(before.at("data/attribin.zel"), after.at("data/attribin.zel"));
  ASSERT_EQ(CheckBothDrives(root, scratch.path() / "merged"), std::vector<std::string>{});

  for (const Fault fault : {Fault::kIoError, Fault::kCrash}) {
    for (long n = 1; n <= points; ++n) {
      SCOPED_TRACE((fault == Fault::kCrash ? "crash" : "I/O error") + std::string(" at point ") +
                   std::to_string(n) + " of " + std::to_string(points));
      CopyTree(TwoDriveTemplate(), root);
      // The drives and the injector are built inside the lambda, so they belong to the child that
      // runs it and end with it.
      const auto run = [&] {
        TwoDrives two(root);
        FaultInjector faults;
        faults.FailAt(n, fault);
        RunChangeOn(two.drives, two.base, change, &faults);
      };
      if (fault == Fault::kCrash) {
        EXPECT_EQ(InChild(run), platform::kCrashStatus);
      } else {
        // Status 1 means that an exception left RunChangeOn. At the last point the journal is
        // already gone, so the change stands and the child must not end with 1.
        EXPECT_EQ(n < points, InChild(run) == 1) << "a failure before the commit point is raised";
      }
      TwoDrives next(root);
      OpenAgainOn(next.drives, next.base);
      EXPECT_EQ(Difference(n >= points ? after : before, BothDrives(root)), "");
      EXPECT_EQ(CheckBothDrives(root, scratch.path() / "merged"), std::vector<std::string>{});
    }
  }
}

TEST(Journal, ReadsInsideAnEditSeeItsWritesAndAnAbandonedEditWritesNothing) {
  testing::TempDir scratch;
  const fs::path dir = scratch.path() / "db";
  CopyTree(Template(), dir);
  const Snapshot before = TakeSnapshot(dir);
  platform::Drives drives(dir);
  const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
  kb::WriterLock lock(base);
  kb::Counts counts = kb::ReadCounts(base);
  // Declared outside the block below, so that the cache outlives the edit and can be examined
  // after it was given up.
  kb::DiseaseLists lists(base, counts.DiseaseCount, counts.AttributeCount, "");
  {
    // This edit is never committed: leaving the block destroys it, and its writes are dropped.
    kb::Edit edit(base, lock);
    lists.FollowRollback(edit.files());
    AddFinding(base, lists, counts, 30, 1);  // attribute 1 moves to a medium slot
    EXPECT_EQ(lists.FindSizeClass(1).size, kb::SizeClass::kMedium);
    // The model's 20 references and the new one of disease 30.
    EXPECT_EQ(lists.References(1).size(), 21u);
    // AddFinding appends, so the new entry is the last one read back.
    EXPECT_EQ(kb::ReadAttributeList(base, 30, counts.AttributeCount).back().attribute, 1);
    // TakeSnapshot reads the directory directly and not through the edit, so it shows that the
    // pending writes have not reached the files.
    EXPECT_EQ(Difference(before, TakeSnapshot(dir)), "");
  }
  EXPECT_EQ(Difference(before, TakeSnapshot(dir)), "");
  EXPECT_EQ(lists.FindSizeClass(1).size, kb::SizeClass::kShort);  // the cache followed
  EXPECT_EQ(lists.References(1).size(), 20u);
}

TEST(Journal, AnIncompleteJournalIsDiscardedAndADamagedOneIsNotApplied) {
  testing::TempDir scratch;
  const fs::path dir = scratch.path() / "db";
  CopyTree(Template(), dir);
  const Snapshot before = TakeSnapshot(dir);
  // A journal cut short (as by a crash while writing it) names nothing to restore.
  scratch.Put("db/.zel-journal.zel", "ZELJRNL1\x01\x00\x00\x00W");
  EXPECT_EQ(OpenAgain(dir), platform::Recovery::kDiscarded);
  // Equality also shows that the journal is gone, since a remaining one would count as left over.
  EXPECT_EQ(Difference(before, TakeSnapshot(dir)), "");
}

TEST(Journal, ReadersRefuseAJournalLeftBehindNamingTheRecovery) {
  testing::TempDir scratch;
  const fs::path dir = scratch.path() / "db";
  CopyTree(Template(), dir);
  platform::Drives drives(dir);
  const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
  // The same call without a journal must pass, so that the refusal below can be put down to the
  // journal.
  EXPECT_NO_THROW(kb::RefuseJournalLeftBehind(base));
  scratch.Put("db/.zel-journal.zel", "x");
  try {
    kb::RefuseJournalLeftBehind(base);
    ADD_FAILURE() << "a journal left behind was accepted";
  } catch (const platform::SystemError& e) {
    EXPECT_EQ(e.number(), platform::kDamagedFile);
    EXPECT_NE(std::string(e.what()).find("zelkb recover"), std::string::npos) << e.what();
  }
}

// Runs a zelkb command; its exit status, with standard output and error in `output`.
int Zelkb(const std::string& arguments, std::string& output) {
  // The command goes through a shell, so a path in `arguments` must not contain spaces or
  // characters special to it. Standard error is joined to standard output, which is all that popen
  // reads here.
  const std::string command =
      std::string(ZEL_BINARY_DIR) + "/tools/zelkb/zelkb " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  output.clear();
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Journal, CheckAndDumpRefuseAnInterruptedChangeAndRecoverRollsItBack) {
  testing::TempDir scratch;
  const fs::path dir = scratch.path() / "db";
  CopyTree(Template(), dir);
  const Snapshot before = TakeSnapshot(dir);
  ASSERT_EQ(InChild([&] {
              FaultInjector faults;
              faults.FailAt(5, Fault::kCrash);  // while applying
              RunChange(dir, kChanges[6], &faults);
            }),
            platform::kCrashStatus);
  std::string output;
  // The second command must still find the interrupted change, so this also shows that the first
  // one left the journal where it was.
  for (const char* command : {"check", "dump"}) {
    EXPECT_EQ(Zelkb(std::string(command) + " " + dir.string(), output), 1) << command;
    EXPECT_NE(output.find("was interrupted: roll it back with zelkb recover."), std::string::npos)
        << output;
  }
  EXPECT_EQ(Zelkb("recover " + dir.string(), output), 0);
  EXPECT_EQ(output, "An interrupted change was rolled back: the data base is as before it.\n");
  EXPECT_EQ(Difference(before, TakeSnapshot(dir)), "");
  EXPECT_EQ(Zelkb("check " + dir.string(), output), 0) << output;
  // Recovering again is harmless to a sound data base: it ends with 0 and says that there was
  // nothing to do.
  EXPECT_EQ(Zelkb("recover " + dir.string(), output), 0);
  EXPECT_EQ(output, "No interrupted change: nothing to roll back.\n");
}

// A writer that died holding the lock, in the middle of replacing a file outside any edit (a
// settings file beside "key."), with a change interrupted as well: `recover` rolls the change
// back, removes the dead writer's temporary and leaves the data base free for the next writer.
// A running program's temporary stays.
TEST(Journal, RecoverClearsWhatADeadWriterLeft) {
  testing::TempDir scratch;
  const fs::path dir = scratch.path() / "db";
  CopyTree(Template(), dir);
  const Snapshot before = TakeSnapshot(dir);
  ASSERT_EQ(InChild([&] {
              // The temporary is made before the crash and never renamed or removed, so it
              // outlives the child that made it.
              fs::path temporary;
              platform::CreateTemporaryFile(dir / "print.zel", 0666, temporary, "print.zel");
              FaultInjector faults;
              faults.FailAt(5, Fault::kCrash);  // while applying, holding the lock
              RunChange(dir, kChanges[0], &faults);
            }),
            platform::kCrashStatus);
  // Made by the test's own process, which is alive while `recover` runs. That is why the message
  // below counts one removed file and not two.
  fs::path running;
  ::close(platform::CreateTemporaryFile(dir / "color.zel", 0666, running, "color.zel"));
  std::string output;
  EXPECT_EQ(Zelkb("recover " + dir.string(), output), 0);
  EXPECT_EQ(output,
            "An interrupted change was rolled back: the data base is as before it.\n"
            "Removed 1 temporary file left by an interrupted write.\n");
  // The snapshot would otherwise report this file as left over.
  fs::remove(running);
  EXPECT_EQ(Difference(before, TakeSnapshot(dir)), "");
  platform::Drives drives(dir);
  const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
  // The temporary lock is released at once; it is enough that taking it does not throw.
  EXPECT_NO_THROW(kb::WriterLock{base});
}

}  // namespace
}  // namespace zel::journal_testing
