// Every write point of each change kbaux makes, failed on purpose: with a full disk, an I/O
// error and a write-protected disk the error handler's message is shown and the data base is
// wholly as before the change (or, for a failure after the commit point, wholly as after);
// with a crash there (in a forked child) the next writer's recovery leaves it wholly as
// before or as after. Never a mixture.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "knowledge_base/data_base_lock.h"
#include "platform/fault_injection.h"
#include "tests/common/fault_rotation.h"
#include "tests/kb_editor_second/kbaux_fixture.h"

namespace zel::kbaux_testing {
namespace {
namespace kb = knowledge_base;
using platform::Fault;

struct Change {
  const char* name;
  char key;
  const char* keys;
  bool emptyClassification;  // the data base with the empty classification "Zempty" (4)
};
const Change kRows[] = {
    {"E a wording", 'E', "1\r2\rZoster rash\r", false},
    {"F a cost", 'F', "1\r2\r12.5\r", false},
    {"G another classification", 'G', "1\r2\r2\r", false},
    {"G a new classification", 'G', "1\r2\rC\rAcute\r", false},
    {"I a rename", 'I', "1\rA/B TEST\r", false},
    {"J an empty classification", 'J', "4\r", true},
    {"Q a length of stay", 'Q', "127\r7.5\r", false},
    {"Q a weight", 'Q', "127\r5.6\r2.5\r", false},
    {"Q the standardized amount", 'Q', "\r975.50\r", false},
};

class KbauxWritePointsTest : public KbauxTest, public ::testing::WithParamInterface<size_t> {
 protected:
  void Fresh(const Change& row) {
    zelkb::KbModel m = SmallModel();
    if (row.emptyClassification) m.classifications.push_back("Zempty");
    Build(m);
  }
  std::string RunWith(const Change& row, platform::FaultInjector* faults) {
    pc().machine().drives().InjectFaults(faults);
    Run(row.key, row.keys);
    pc().machine().drives().InjectFaults(nullptr);
    return Screen();
  }
};

TEST_P(KbauxWritePointsTest, NoFailureLeavesAChangeHalfDone) {
  const Change& row = kRows[GetParam()];
  Fresh(row);
  const Files before = DataBaseFiles();
  platform::FaultInjector counter;
  RunWith(row, &counter);
  const Files after = DataBaseFiles();
  const long points = counter.Calls();
  ASSERT_GT(points, 0);
  ASSERT_NE(Difference(before, after), "") << "the change wrote nothing";

  const std::pair<Fault, const char*> faults[] = {{Fault::kNoSpace, "Error 61"},
                                                  {Fault::kIoError, "Error 57"},
                                                  {Fault::kReadOnly, "Disk write-protected"}};
  for (long n = 1; n <= points; ++n) {
    for (int f = 0; f < 3; ++f) {
      if (!test_support::TriesFault(n, f, 4)) continue;
      const auto& [fault, message] = faults[f];
      SCOPED_TRACE(std::string(message) + " at point " + std::to_string(n));
      Fresh(row);
      platform::FaultInjector injector;
      injector.FailAt(n, fault);
      const std::string shown = RunWith(row, &injector);
      const Files now = DataBaseFiles();
      const bool asBefore = Difference(before, now).empty();
      EXPECT_TRUE(asBefore || Difference(after, now).empty()) << Difference(before, now);
      if (asBefore) {
        EXPECT_NE(shown.find(message), std::string::npos) << shown;
      }
    }
    if (!test_support::TriesFault(n, 3, 4)) continue;
    SCOPED_TRACE("crash at point " + std::to_string(n));
    Fresh(row);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::FaultInjector injector;
      injector.FailAt(n, Fault::kCrash);
      RunWith(row, &injector);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == platform::kCrashStatus) << status;
    { kb::WriterLock recovering(Base()); }  // the next writer rolls back what was left
    const Files now = DataBaseFiles();
    EXPECT_TRUE(Difference(before, now).empty() || Difference(after, now).empty())
        << Difference(before, now);
  }
}

using KbauxFailureTest = KbauxTest;

// Enter at a disk message runs the whole change again; the general message (a full disk)
// returns to the main menu. Either way the change is whole or absent.
TEST_F(KbauxFailureTest, EnterAtTheMessageRepeatsTheChangeOrLeavesItForTheMenu) {
  zelkb::KbModel expected = SmallModel();
  expected.attributes[5].wording = "Zoster rash";
  const Files after = BuiltFrom(expected);
  const Files before = BuiltFrom(SmallModel());
  const std::pair<Fault, const Files*> cases[] = {{Fault::kReadOnly, &after},
                                                  {Fault::kNoSpace, &before}};
  for (const auto& [fault, result] : cases) {
    for (const long point : {1L, 5L, 9L}) {
      SCOPED_TRACE((fault == Fault::kReadOnly ? "write-protected at " : "disk full at ") +
                   std::to_string(point));
      Build(SmallModel());
      platform::FaultInjector injector;
      injector.FailAt(point, fault);
      pc().machine().drives().InjectFaults(&injector);
      Run('E', std::string("1\r2\rZoster rash\r") + kEnter);
      pc().machine().drives().InjectFaults(nullptr);
      EXPECT_NE(Screen().find("ZEL/M: Main Menu"), std::string::npos) << Screen();
      EXPECT_EQ(Difference(*result, DataBaseFiles()), "");
    }
  }
}

std::string RowName(const ::testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (const char c : std::string(kRows[info.param].name))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachChange, KbauxWritePointsTest,
                         ::testing::Range<size_t>(0, std::size(kRows)), RowName);

}  // namespace
}  // namespace zel::kbaux_testing
