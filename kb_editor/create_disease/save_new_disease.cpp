#include "kb_editor/create_disease/save_new_disease.h"

#include "foundation/errors.h"
#include "knowledge_base/edit.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;

namespace {
constexpr int kSaveStatement = 410;
}

void RunChange(KbEditor& ed, int statement, const std::function<ChangeOutcome(kb::Counts&)>& body) {
  ChangeOutcome outcome;
  foundation::Guarded(
      ed.console, foundation::DiskWriteOperation(statement, "key." + ed.Kb().DataBaseName), [&] {
        kb::Counts counts = ed.counts;  // a repeated body starts from the counts it began with
        kb::Edit edit(ed.Kb(), *ed.lock);
        ed.lists->FollowRollback(edit.files());
        outcome = body(counts);
        if (!outcome.commit) return;  // unwritten: the files and the lists stay as they were
        edit.Commit();
        ed.counts = counts;
      });
  for (const std::string& message : outcome.messages)
    foundation::ShowMessageBox(ed.console, message);
}

void SaveDisease(KbEditor& ed, const kb::NewDisease& disease, const kb::PendingItems& pending) {
  RunChange(ed, kSaveStatement, [&](kb::Counts& counts) {
    return ChangeOutcome{
        kb::SaveNewDisease(ed.Kb(), *ed.lists, counts, disease, pending, ed.Alphabet())};
  });
}

}  // namespace zel::kb_editor
