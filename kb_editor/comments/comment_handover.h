#pragma once
// The comments of a disease travel to the document editor in the shared state's editing items
// and come back the same way: the lines, the open line being typed, the window and the
// numbers the editor's space budget needs.
#include <string>
#include <vector>

#include "foundation/console.h"
#include "foundation/shared_state.h"

namespace zel::kb_editor {

inline constexpr int kCommentWidth = 36;
// EditMode while the editor holds the comments of a disease being created, or changed.
inline constexpr const char* kCreatingComments = "1";
inline constexpr const char* kChangingComments = "2";

// Where the editor's cursor stands: kept across the visit to the disk directory display.
struct CommentCursor {
  int topLine = 1;
  int currentLine = 1;
};

// The comment window: columns 23-58, or 3-38 beside a document shown in the right half.
struct CommentWindow {
  int left = 23;
  int rightLimit = 58;
};
CommentWindow CommentWindowFor(bool documentShown);

struct CommentsToEdit {
  std::vector<std::string> lines;
  std::string openLine;  // the line being typed after the last one
  int predisposingCount = 0;
  int similarCount = 0;
  int complicationCount = 0;
  std::string editMode;  // kCreatingComments or kChangingComments
  // Records of the disease's stored comment chain, which the store overwrites (its journal
  // keeps their before-images).
  int storedLines = 0;
  CommentCursor cursor;
};

// Fills the editing items and the hand-over flags for the editor and draws the screen it works
// in (the frame is the caller's): the heading "Comments:" on row 4 at the window's left, the
// lines from row 5 and the editor's prompt centred on row 23.
void PrepareCommentEditing(foundation::Console& console, foundation::SharedState& state,
                           const CommentsToEdit& comments);

enum class CommentReturn {
  kStore,      // the editor was left with Esc: the text is kept
  kBack,       // left with Ctrl+Esc: the caller goes back one step without storing
  kDirectory,  // left with Ctrl-D: the disk directory, then the editor again
};

struct ReturnedComments {
  CommentReturn how = CommentReturn::kStore;
  std::vector<std::string> lines;
  // The line that was still open when the editor was left with Esc, now the last line: going
  // back into the comments reopens it.
  bool openLineCommitted = false;
  CommentCursor cursor;  // where the editor left it
};

// What the editor handed back; clears EditorAborted and the editing items' open line. A
// non-empty open line left behind by Esc is committed as the last line, with the paragraph
// mark when it is shorter than the window, so that no typed text is lost.
ReturnedComments TakeReturnedComments(foundation::SharedState& state);

// Going back into the comments after they were handed back: the last line becomes the open
// line again when it was the open line before (its added paragraph mark taken off).
CommentsToEdit ReopenComments(const std::vector<std::string>& lines, bool openLineCommitted);

}  // namespace zel::kb_editor
