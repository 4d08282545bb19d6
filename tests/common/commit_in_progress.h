#pragma once
// An editor applying a commit in another process, for the tests of readers that must wait for
// it: the child takes the data base's commit lock, holds it a moment, writes `applied` as the
// commit's last act and lets the lock go. The constructor returns once the lock is held.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "knowledge_base/data_base_lock.h"

namespace zel::test_support {

class CommitInProgress {
 public:
  CommitInProgress(const knowledge_base::KnowledgeBase& kb, std::filesystem::path applied) {
    int locked[2];
    if (::pipe(locked) != 0) throw std::runtime_error("no pipe");
    editor_ = ::fork();
    if (editor_ < 0) throw std::runtime_error("no fork");
    if (editor_ == 0) {
      knowledge_base::WriterLock lock(kb);
      lock.LockCommit();
      (void)!::write(locked[1], "x", 1);
      ::usleep(300000);
      std::ofstream(applied) << "applied";  // the commit's last write, then the lock goes
      lock.UnlockCommit();
      ::_exit(0);
    }
    char c;
    const bool held = ::read(locked[0], &c, 1) == 1;
    ::close(locked[0]);
    ::close(locked[1]);
    if (!held) throw std::runtime_error("the editor did not take the lock");
  }
  ~CommitInProgress() { ::waitpid(editor_, nullptr, 0); }
  CommitInProgress(const CommitInProgress&) = delete;
  CommitInProgress& operator=(const CommitInProgress&) = delete;

 private:
  pid_t editor_ = -1;
};

}  // namespace zel::test_support
