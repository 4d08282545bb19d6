/*
 * Carries comment text into the shared editing state for the editor and takes it out again
 * afterwards. PrepareCommentEditing fills the state and draws the window. TakeReturnedComments
 * then works out from the abort flag and the last key how the editor was left, and may turn the
 * open line into an ordinary last line. ReopenComments undoes that step, so a text can go back to
 * the editor as it was typed. A paragraph mark at the end of a line belongs to the text but is not
 * drawn.
 */
#include "kb_editor/comments/comment_handover.h"

#include <algorithm>

#include "foundation/screen.h"
#include "kb_editor/attribute_entry/messages.h"
#include "knowledge_base/text_chains.h"

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;

namespace {
// The cast gives the mark the type of the string's characters. Where char is signed, a mark above
// 127 would otherwise never compare equal to a stored character.
const char kMark = static_cast<char>(kb::kParagraphMark);
}

// Both windows are 36 columns wide, 58 - 23 + 1 and 38 - 3 + 1, and must stay in step with
// kCommentWidth.
CommentWindow CommentWindowFor(bool documentShown) {
  if (documentShown) return {3, 38};
  return {};
}

void PrepareCommentEditing(foundation::Console& console, foundation::SharedState& state,
                           const CommentsToEdit& comments) {
  const CommentWindow window = CommentWindowFor(console.DocumentMode());
  foundation::EditingState& editing = state.editing;
  editing.CommentLines = comments.lines;
  editing.OpenLine = comments.openLine;
  // After Ctrl-D the callers take the open line from this copy.
  editing.SavedOpenLine = comments.openLine;
  editing.WindowLeft = window.left;
  editing.WindowRightLimit = window.rightLimit;
  editing.WindowWidth = kCommentWidth;
  // Within the text: a line past the end is the open line.
  const int count = static_cast<int>(comments.lines.size());
  editing.CurrentLine = std::clamp(comments.cursor.currentLine, 1, count + 1);
  editing.TopLine = std::clamp(comments.cursor.topLine, 1, std::max(1, count - 15));
  editing.PredisposingCount = comments.predisposingCount;
  editing.SimilarCount = comments.similarCount;
  editing.ComplicationCount = comments.complicationCount;
  state.handover.ReturnFromEditor = true;
  state.handover.EditMode = comments.editMode;
  // A flag left from an earlier visit would make the next return look like Ctrl+Esc.
  state.handover.EditorAborted = false;

  foundation::SetReverseColors(console);
  foundation::WriteScreenText(console, "Comments:", 4, window.left);
  foundation::SetNormalColors(console);
  for (size_t i = 0; i < comments.lines.size() && i < 17; ++i) {
    std::string shown = comments.lines[i];
    // The mark comes off the copy for the screen; the line handed to the editor keeps it.
    if (!shown.empty() && shown.back() == kMark) shown.pop_back();
    foundation::WriteScreenText(console, shown, 5 + static_cast<int>(i), window.left);
  }
  const std::string prompt = "<Ctrl>-" + Msg(console, kb::kMsgBackUpHint) +
                             "      <Esc>=End         You may edit comments.";
  console.screen.PromptText = prompt;
  foundation::DisplayPromptCentered(console, prompt);
  foundation::PlaceCursor(console, 5, window.left);
}

ReturnedComments TakeReturnedComments(foundation::SharedState& state) {
  foundation::EditingState& editing = state.editing;
  ReturnedComments back;
  back.lines = editing.CommentLines;
  back.cursor = {editing.TopLine, editing.CurrentLine};
  // Tested before the key, so an aborted visit counts as going back whatever key is recorded. The
  // open line is then dropped, not committed.
  if (state.handover.EditorAborted) {
    state.handover.EditorAborted = false;
    back.how = CommentReturn::kBack;
  } else if (state.key.KeyCode == 4) {
    back.how = CommentReturn::kDirectory;
    return back;  // the open line stays for the editor's next visit
  } else if (!editing.OpenLine.empty()) {
    std::string line = editing.OpenLine;
    // At a width of 36, a line of 35 characters gets the mark as its 36th, while a full line has
    // no room and goes without.
    if (static_cast<int>(line.size()) < editing.WindowWidth) line.push_back(kMark);
    back.lines.push_back(line);
    back.openLineCommitted = true;
  }
  editing.CommentLines = back.lines;
  editing.OpenLine.clear();
  editing.SavedOpenLine.clear();
  return back;
}

CommentsToEdit ReopenComments(const std::vector<std::string>& lines, bool openLineCommitted) {
  CommentsToEdit comments;
  comments.lines = lines;
  // The flag must be true only if the last line came from the open line; otherwise a finished line
  // would be opened again.
  if (openLineCommitted && !comments.lines.empty()) {
    comments.openLine = comments.lines.back();
    comments.lines.pop_back();
    if (!comments.openLine.empty() && comments.openLine.back() == kMark)
      comments.openLine.pop_back();
  }
  return comments;
}

}  // namespace zel::kb_editor
