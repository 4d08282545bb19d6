#pragma once
// One completed change of a data base, all or nothing: every write of the knowledge-base
// readers and writers made while an Edit is open is collected by its transaction (later reads
// see it) and applied by Commit() through the journal beside "key.", "key." last, under the
// commit lock (file_transaction.h tells the steps).
//
//   WriterLock lock(kb);                    // at the writer's start
//   ...
//   Edit edit(kb, lock);
//   lists.FollowRollback(edit.files());     // what the writer keeps in memory
//   DeleteAttribute(kb, lists, counts, a);
//   edit.Commit();                          // a failure rolled back before it is raised
//
// A failure before Commit() (an exception leaving the scope) writes nothing. What a writer keeps
// in memory besides the lists (the counts it passed in, its tables) it reads again after a
// failed commit, as after every completed change.
#include "knowledge_base/data_base_lock.h"
#include "platform/file_transaction.h"

namespace zel::knowledge_base {

class Edit {
 public:
  Edit(const KnowledgeBase& kb, WriterLock& lock);
  platform::FileTransaction& files() { return files_; }
  void Commit() { files_.Commit(); }

 private:
  platform::FileTransaction files_;
};

}  // namespace zel::knowledge_base
