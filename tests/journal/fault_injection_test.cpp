// Every file operation that changes a file passes the drives' injection point, and a failure
// there leaves the old file.
#include "platform/fault_injection.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/files.h"
#include "platform/system_error.h"
#include "tests/common/temp_dir.h"

namespace zel::journal_testing {
namespace {
using platform::Fault;

// One way of changing f.zel, with the number of times it reaches the injection point.
struct Operation {
  const char* name;
  long points;  // write, sync, rename ... calls it makes
  std::function<void(const platform::Drives&)> run;
};

TEST(FaultInjection, EveryChangingCallPassesThePointAndFailsThere) {
  // The counts show how each operation works: a whole file or text output ends with a rename,
  // while a record write and an append are a single call. An operation that gains a call needs its
  // number raised, or the first check fails.
  const Operation operations[] = {
      {"record write", 1,
       [](const platform::Drives& d) { platform::RandomFile(d, "f.zel", 3).Write(1, "new"); }},
      {"whole file", 3,  // write, sync, rename
       [](const platform::Drives& d) { platform::WriteWholeFile(d, "f.zel", "new"); }},
      {"text output", 3,
       [](const platform::Drives& d) {
         platform::TextOutput out(d, "f.zel");
         out.Write("new");
         out.Close();
       }},
      {"text append", 1,
       [](const platform::Drives& d) {
         platform::TextOutput out(d, "f.zel", platform::TextMode::kAppend);
         out.Write("new");
         out.Close();
       }},
      {"rename", 1, [](const platform::Drives& d) { platform::RenameFile(d, "f.zel", "g.zel"); }},
      {"remove", 1, [](const platform::Drives& d) { platform::RemoveFile(d, "f.zel"); }},
  };
  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.name);
    {
      testing::TempDir dir;
      dir.Put("f.zel", "old");
      platform::Drives drives(dir.path());
      // With no fault set the injector only counts, so this run succeeds and proves the number the
      // loop below relies on.
      platform::FaultInjector counter;
      drives.InjectFaults(&counter);
      operation.run(drives);
      EXPECT_EQ(counter.Calls(), operation.points);
    }
    // Fails every call once with each of the three faults: a whole file has 3 points, which makes
    // 9 runs.
    for (long n = 1; n <= operation.points; ++n) {
      for (const auto& [fault, number] : {std::pair{Fault::kNoSpace, platform::kDiskFull},
                                          std::pair{Fault::kIoError, platform::kDeviceIoError},
                                          std::pair{Fault::kReadOnly, platform::kWriteProtected}}) {
        // Folder, drives and injector are new for each run, so calls count from 1 and no earlier
        // damage carries over.
        testing::TempDir dir;
        dir.Put("f.zel", "old");
        platform::Drives drives(dir.path());
        platform::FaultInjector faults;
        faults.FailAt(n, fault);
        drives.InjectFaults(&faults);
        // Stays 0 if the operation throws no SystemError.
        int raised = 0;
        try {
          operation.run(drives);
        } catch (const platform::SystemError& e) {
          raised = e.number();
        }
        EXPECT_EQ(raised, number) << "at point " << n;
        // This holds even at point 3 of a whole file, where the new text is already written and
        // synced: f.zel is replaced only by the rename.
        EXPECT_EQ(dir.Get("f.zel"), "old") << "at point " << n;
        // Matters for the rename, which must not leave the new name behind when it fails.
        EXPECT_FALSE(dir.Has("g.zel"));
      }
    }
  }
}

TEST(FaultInjection, ACrashEndsTheProcessWithoutRunningDestructors) {
  // The folder belongs to this process, so that it goes even though the child ends unwound.
  testing::TempDir dir;
  // The block runs in a child process, so the crash at the first write does not end the test
  // program. The test passes only if the child exits with kCrashStatus; a normal return from
  // WriteWholeFile would fail it.
  EXPECT_EXIT(
      {
        platform::Drives drives(dir.path());
        platform::FaultInjector faults;
        faults.FailAt(1, Fault::kCrash);
        drives.InjectFaults(&faults);
        platform::WriteWholeFile(drives, "f.zel", "new");
      },
      ::testing::ExitedWithCode(platform::kCrashStatus), "");
}

}  // namespace
}  // namespace zel::journal_testing
