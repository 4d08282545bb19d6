#pragma once
// The editor's side of the visit to the document editor: the document question, the hand-over
// itself and the disk directory the editor asks for with Ctrl-D.
#include "kb_editor/comments/comment_handover.h"
#include "kb_editor/kb_editor.h"

namespace zel::kb_editor {

// With a document shown beside the comments, MsgDocumentQuestion first: Y takes the document's
// lines into the comments, N leaves them, Esc goes back one step. Then measures the free space
// for the editor's budget (the drive's free bytes less the room the store's journal needs),
// fills the editing items, draws the comment window and continues in editr with the writers'
// lock. False when the user went back at the question or editr could not be started (its
// failure has been shown); true means control has passed (the program ends here).
bool HandCommentsToEditor(KbEditor& ed, const CommentsToEdit& comments);

// After editr was left with Ctrl-D: the disk directory display, from which a document may be
// opened beside the comments.
void ShowDirectoryBesideComments(KbEditor& ed);

}  // namespace zel::kb_editor
