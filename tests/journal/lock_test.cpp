// One writer at a time: a second writer is refused, the lock goes with the first writer's end
// whatever the way out, and travels with a descriptor passed on; readers wait while a commit
// is applied.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "knowledge_base/data_base_lock.h"
#include "tests/common/temp_dir.h"

namespace zel::journal_testing {
namespace {
namespace kb = zel::knowledge_base;

class LockTest : public ::testing::Test {
 protected:
  LockTest() : drives_(dir_.path()), base_(drives_, "C:", "C:", "zel") {
    dir_.Put("key.zel", "0,0,1,1,1,1,0,0\r\n");
  }
  bool SecondWriterRefused() {
    try {
      kb::WriterLock second(base_);
      return false;
    } catch (const kb::DataBaseInUse& e) {
      EXPECT_STREQ(e.what(), kb::kDataBaseInUse);
      return true;
    }
  }
  // A child that takes the lock, tells the parent through a pipe, then runs `then`.
  pid_t WriterChild(const std::function<void(kb::WriterLock&)>& then) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      kb::WriterLock lock(base_);
      (void)!::write(ready[1], "x", 1);
      then(lock);
      ::_exit(0);
    }
    ::close(ready[1]);
    char c;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    return child;
  }

  testing::TempDir dir_;
  platform::Drives drives_;
  kb::KnowledgeBase base_;
};

TEST_F(LockTest, ASecondWriterIsRefusedWithTheMessageUntilTheFirstEnds) {
  {
    kb::WriterLock first(base_);
    EXPECT_TRUE(SecondWriterRefused());
  }
  EXPECT_FALSE(SecondWriterRefused());
}

TEST_F(LockTest, TheLockIsReleasedByEveryWayOut) {
  const std::pair<const char*, std::function<void(kb::WriterLock&)>> ways[] = {
      {"normal end", [](kb::WriterLock&) {}},
      {"error end", [](kb::WriterLock&) { ::_exit(1); }},
      {"SIGTERM", [](kb::WriterLock&) { ::raise(SIGTERM); }},
      {"SIGHUP", [](kb::WriterLock&) { ::raise(SIGHUP); }},
      // A start anew replaces the process without passing the descriptor on.
      {"start anew",
       [](kb::WriterLock&) {
         ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
         ::_exit(2);
       }},
  };
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = WriterChild([&, way = way](kb::WriterLock& lock) {
      char c;
      (void)!::read(go[0], &c, 1);
      way(lock);
    });
    EXPECT_TRUE(SecondWriterRefused());
    (void)!::write(go[1], "x", 1);
    ::close(go[0]);
    ::close(go[1]);
    if (std::string(name) == "start anew") {
      // The started program runs on, and the data base is free for the next writer.
      bool freed = false;
      for (int i = 0; i < 500 && !freed; ++i) {
        freed = !SecondWriterRefused();
        if (!freed) ::usleep(10000);
      }
      EXPECT_TRUE(freed);
      ::kill(child, SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(SecondWriterRefused());
  }
}

TEST_F(LockTest, APassedOnDescriptorKeepsTheLockAcrossExec) {
  // The first writer continues in another program: the descriptor stays open across exec
  // (here the program is a sleep), and the first writer's own end does not free the data base.
  std::optional<kb::WriterLock> first(std::in_place, base_);
  ASSERT_GE(first->DescriptorToPassOn(), 0);
  const pid_t next = ::fork();
  if (next == 0) {
    ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    ::_exit(2);
  }
  first.reset();
  ::usleep(100000);  // the exec has happened or not: either way the descriptor is open
  EXPECT_TRUE(SecondWriterRefused());
  ::kill(next, SIGKILL);
  ::waitpid(next, nullptr, 0);
  EXPECT_FALSE(SecondWriterRefused());
}

TEST_F(LockTest, TheNextWriterTakesOverTheInheritedLock) {
  std::optional<kb::WriterLock> first(std::in_place, base_);
  const int descriptor = first->DescriptorToPassOn();
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t next = ::fork();
  if (next == 0) {
    kb::WriterLock taken = kb::WriterLock::Inherit(base_, descriptor);
    char c;
    (void)!::read(go[0], &c, 1);
    ::_exit(0);  // ends without closing: the exit releases it
  }
  first.reset();
  EXPECT_TRUE(SecondWriterRefused());
  (void)!::write(go[1], "x", 1);
  ::waitpid(next, nullptr, 0);
  EXPECT_FALSE(SecondWriterRefused());
  // A descriptor that is not this data base's lock: the lock is taken anew.
  EXPECT_NO_THROW(kb::WriterLock::Inherit(base_, go[0]));
  ::close(go[0]);
  ::close(go[1]);
}

TEST_F(LockTest, AReaderWaitsWhileACommitIsApplied) {
  kb::WriterLock writer(base_);
  writer.LockCommit();
  int acquired[2];
  ASSERT_EQ(::pipe(acquired), 0);
  const pid_t reader = ::fork();
  if (reader == 0) {
    kb::CommitReadLock lock(base_);
    (void)!::write(acquired[1], "x", 1);
    ::_exit(0);
  }
  pollfd wait{acquired[0], POLLIN, 0};
  EXPECT_EQ(::poll(&wait, 1, 200), 0) << "the reader read while the commit was applied";
  writer.UnlockCommit();
  EXPECT_EQ(::poll(&wait, 1, 10000), 1);
  ::waitpid(reader, nullptr, 0);
  ::close(acquired[0]);
  ::close(acquired[1]);
  // Readers do not take the writers' lock.
  kb::CommitReadLock reading(base_);
  EXPECT_TRUE(SecondWriterRefused());
}

TEST_F(LockTest, AJournalOfACommitInProgressIsNotTakenForAnInterruptedOne) {
  kb::WriterLock writer(base_);
  writer.LockCommit();
  dir_.Put(".zel-journal.zel", "being written");
  int answer[2];
  ASSERT_EQ(::pipe(answer), 0);
  const pid_t reader = ::fork();
  if (reader == 0) {
    (void)!::write(answer[1], kb::JournalLeftBehind(base_) ? "y" : "n", 1);
    ::_exit(0);
  }
  pollfd wait{answer[0], POLLIN, 0};
  EXPECT_EQ(::poll(&wait, 1, 200), 0) << "the reader judged the journal during the commit";
  std::filesystem::remove(dir_.path() / ".zel-journal.zel");  // the commit point
  writer.UnlockCommit();
  char c = 0;
  ASSERT_EQ(::read(answer[0], &c, 1), 1);
  EXPECT_EQ(c, 'n');
  ::waitpid(reader, nullptr, 0);
  ::close(answer[0]);
  ::close(answer[1]);
}

}  // namespace
}  // namespace zel::journal_testing
