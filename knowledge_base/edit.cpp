/*
 * Binds a file transaction to one knowledge base and to the writer's commit lock.
 */
#include "knowledge_base/edit.h"

namespace zel::knowledge_base {

Edit::Edit(const KnowledgeBase& kb, WriterLock& lock) : files_(kb.drives(), JournalPath(kb)) {
  files_.ApplyLast(kb.drives().Resolve(kb.FileName(files::kKey)));
  // Both callbacks hold a reference to `lock`, so it must outlive this Edit.
  files_.AroundCommit([&lock] { lock.LockCommit(); }, [&lock] { lock.UnlockCommit(); });
}

}  // namespace zel::knowledge_base
