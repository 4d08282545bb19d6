#include "kb_editor/comments/change_comments.h"

#include "foundation/errors.h"
#include "foundation/screen.h"
#include "kb_editor/comments/comment_handover.h"
#include "kb_editor/comments/comment_steps.h"
#include "kb_editor/one_edit.h"
#include "knowledge_base/text_chains.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;

namespace {
constexpr int kCommentsStatement = 740;

bool HandOver(KbEditor& ed, int d, const CommentsToEdit& start) {
  foundation::Console& console = ed.console;
  CommentsToEdit comments = start;
  foundation::Guarded(console, foundation::OrdinaryOperation(kCommentsStatement), [&] {
    comments.predisposingCount = static_cast<int>(
        kb::ReadDiseaseChain(ed.Kb(), ed.counts, d, kb::Chain::kPredisposing).size());
    comments.similarCount =
        static_cast<int>(kb::ReadDiseaseChain(ed.Kb(), ed.counts, d, kb::Chain::kSimilar).size());
    comments.complicationCount = static_cast<int>(
        kb::ReadDiseaseChain(ed.Kb(), ed.counts, d, kb::Chain::kComplication).size());
  });
  comments.editMode = std::string(kChangingComments);
  foundation::SetNormalColors(console);
  foundation::DrawScreenFrame(console, ed.Msg1(kb::kMsgChanging) + "Comments of ",
                              ed.shared.disease.CurrentDiseaseName);
  return HandCommentsToEditor(ed, comments);
}
}  // namespace

ItemEnd ChangeCommentsItem(KbEditor& ed, int d) {
  foundation::Console& console = ed.console;
  foundation::CheckTelecomDiskette(console);
  foundation::CheckFreeSpace(console);
  CommentsToEdit comments;
  foundation::Guarded(console, foundation::OrdinaryOperation(kCommentsStatement), [&] {
    comments.lines = kb::ReadDiseaseChain(ed.Kb(), ed.counts, d, kb::Chain::kComment);
  });
  return HandOver(ed, d, comments) ? ItemEnd::kLeft : ItemEnd::kChangeMenu;
}

bool FinishChangedComments(KbEditor& ed, int d) {
  const std::string openLine = ed.shared.editing.OpenLine;
  const ReturnedComments back = TakeReturnedComments(ed.shared);
  switch (back.how) {
    case CommentReturn::kBack:
      return true;
    case CommentReturn::kDirectory: {
      ShowDirectoryBesideComments(ed);
      CommentsToEdit comments;
      comments.lines = back.lines;
      comments.openLine = openLine;
      return !HandOver(ed, d, comments);
    }
    case CommentReturn::kStore:
      break;
  }
  RunEdit(ed, kCommentsStatement, [&](kb::Counts& counts) {
    kb::StoreChain(ed.Kb(), counts, d, kb::Chain::kComment, back.lines);
  });
  foundation::CheckDataBaseDiskette(ed.console);
  return true;
}

}  // namespace zel::kb_editor
