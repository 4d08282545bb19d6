/*
 * Writes a new disease and the items created along with it as one edit, then shows the messages
 * that edit produced.
 */
#include "kb_editor/create_disease/save_new_disease.h"

#include "foundation/errors.h"
#include "kb_editor/attributes/pending_items.h"
#include "kb_editor/one_edit.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;

namespace {
constexpr int kSaveStatement = 410;
}

void ShowLimitMessages(KbEditor& ed, const std::vector<std::string>& messages) {
  for (const std::string& message : messages) foundation::ShowMessageBox(ed.console, message);
}

bool SaveDisease(KbEditor& ed, const kb::NewDisease& disease) {
  std::vector<std::string> refusals;
  // Counted once outside the edit, so a change that is run again after a failure is given the same
  // number.
  const int created = static_cast<int>(PendingAttributes(ed).size());
  bool saved = false;
  try {
    saved = RunEdit(ed, kSaveStatement, [&](kb::Counts& counts) {
      // Assigned and not appended: a second run replaces the refusals of the failed one, so no
      // message shows twice.
      refusals = kb::SaveNewDisease(ed.Kb(), *ed.lists, counts, disease, created, ed.Alphabet());
      WritePendingItems(ed, counts);
    });
  } catch (const foundation::ReturnToMainMenu&) {
    // Esc at a write error's message: given up like B, and the disease being created is kept.
  }
  if (saved) ShowLimitMessages(ed, refusals);
  return saved;
}

}  // namespace zel::kb_editor
