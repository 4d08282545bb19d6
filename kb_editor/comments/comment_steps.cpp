#include "kb_editor/comments/comment_steps.h"

#include "foundation/directory_display.h"
#include "foundation/errors.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"

namespace zel::kb_editor {

namespace {
constexpr int kHandOverStatement = 600;
}

bool HandCommentsToEditor(KbEditor& ed, const CommentsToEdit& comments) {
  foundation::Console& console = ed.console;
  // With a document shown beside the comments, MsgDocumentQuestion offers to take its lines
  // into the comments here; that question and the taking belong to the document editor's side
  // and are not asked yet.
  PrepareCommentEditing(console, ed.shared, comments);
  try {
    foundation::ContinueIn(
        console, ed.shared, foundation::ProgramId::kEditr,
        ed.lock ? std::optional<int>(ed.lock->DescriptorToPassOn()) : std::nullopt);
  } catch (const platform::SystemError& failure) {
    ed.shared.handover.ReturnFromEditor = false;
    ed.shared.handover.EditMode.clear();
    try {
      foundation::HandleFailure(console, foundation::OrdinaryOperation(kHandOverStatement),
                                failure.number(), failure.what());
    } catch (const foundation::ReturnToMainMenu&) {
    }
    return false;
  }
  return true;
}

void ShowDirectoryBesideComments(KbEditor& ed) {
  foundation::DiskDirectoryDisplay(ed.console);
}

}  // namespace zel::kb_editor
