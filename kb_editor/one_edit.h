#pragma once
// One completed change of the data base: the writes of `change` collected by one transaction
// and applied together, "key." last, under the central failure handling. A failure anywhere
// leaves the files as they were; Enter at its message runs the change again from its start.
#include <utility>

#include "foundation/errors.h"
#include "kb_editor/kb_editor.h"
#include "knowledge_base/edit.h"
#include "knowledge_base/location.h"

namespace zel::kb_editor {

// `change(counts)` writes through the library's writers and updates the counts it is handed
// (a copy of ed.counts, which takes them once the change is committed). True when committed
// (or when its unwritten lines went to the printer instead); false when the user gave the
// change up (the tables are then read again by the caller).
template <class Change>
bool RunEdit(KbEditor& ed, const foundation::Operation& op, Change&& change) {
  const knowledge_base::KnowledgeBase& kb = ed.Kb();
  return foundation::Guarded(ed.console, op, [&] {
    knowledge_base::Edit edit(kb, *ed.lock);
    ed.lists->FollowRollback(edit.files());
    knowledge_base::Counts counts = ed.counts;
    change(counts);
    edit.Commit();
    ed.counts = counts;
  });
}

template <class Change>
bool RunEdit(KbEditor& ed, int statementNumber, Change&& change) {
  return RunEdit(ed,
                 foundation::DiskWriteOperation(statementNumber,
                                                ed.Kb().FileName(knowledge_base::files::kKey)),
                 std::forward<Change>(change));
}

}  // namespace zel::kb_editor
