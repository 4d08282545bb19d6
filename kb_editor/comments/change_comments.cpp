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
    auto count = [&](kb::Chain chain) {
      return static_cast<int>(kb::ReadDiseaseChain(ed.Kb(), ed.counts, d, chain).size());
    };
    comments.predisposingCount = count(kb::Chain::kPredisposing);
    comments.similarCount = count(kb::Chain::kSimilar);
    comments.complicationCount = count(kb::Chain::kComplication);
    comments.storedLines = count(kb::Chain::kComment);
  });
  comments.editMode = std::string(kChangingComments);
  foundation::SetNormalColors(console);
  foundation::DrawScreenFrame(console, ": " + ed.Msg1(kb::kMsgChanging) + "Comments of ",
                              ed.shared.disease.CurrentDiseaseName);
  return HandCommentsToEditor(ed, comments);
}

// The lines as the printer gets them when the disk is full: without the paragraph marks.
std::vector<std::string> PrintedLines(const std::vector<std::string>& lines) {
  std::vector<std::string> printed = lines;
  for (std::string& line : printed)
    if (!line.empty() && line.back() == static_cast<char>(kb::kParagraphMark)) line.pop_back();
  return printed;
}

// One change: the comment chain by the chain rules. False when the store was given up (B or A
// of the disk-full choice, Esc at another write error).
bool StoreComments(KbEditor& ed, int d, const std::vector<std::string>& lines) {
  const auto op = foundation::DiskWriteOperation(
      kCommentsStatement, ed.Kb().FileName(kb::files::kComment), PrintedLines(lines));
  try {
    return RunEdit(ed, op, [&](kb::Counts& counts) {
      kb::StoreChain(ed.Kb(), counts, d, kb::Chain::kComment, lines);
    });
  } catch (const foundation::ReturnToMainMenu&) {
    return false;
  }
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
  const std::string openLine = ed.shared.editing.SavedOpenLine;
  const ReturnedComments back = TakeReturnedComments(ed.shared);
  switch (back.how) {
    case CommentReturn::kBack:
      return true;
    case CommentReturn::kDirectory: {
      ShowDirectoryBesideComments(ed);
      CommentsToEdit comments;
      comments.lines = back.lines;
      comments.openLine = openLine;
      comments.cursor = back.cursor;
      return !HandOver(ed, d, comments);
    }
    case CommentReturn::kStore:
      break;
  }
  if (StoreComments(ed, d, back.lines)) {
    foundation::CheckDataBaseDiskette(ed.console);
    return true;
  }
  // Nothing of the text is lost: it goes back to the editor as it was handed over.
  return !HandOver(ed, d, ReopenComments(back.lines, back.openLineCommitted));
}

}  // namespace zel::kb_editor
