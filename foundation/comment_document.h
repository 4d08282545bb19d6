#pragma once
// Taking the document shown beside a disease's comments into those comments, and the question
// asked before it. kbmgr's comment steps call both before they continue in the editor.
#include <string>
#include <vector>

#include "foundation/console.h"
#include "foundation/shared_state.h"

namespace zel::foundation {

constexpr int kTakenCommentLimit = 495;  // the taking stops once the comment holds more
constexpr int kDocumentQuestionHelp = 261;

// Adds `documentLines` to the comment in `editing` (a kept open line is committed first, with
// its paragraph mark): each line joins a pending text followed by a blank; while the pending
// text reaches WindowWidth - 1 characters a line is cut from it after its last blank there;
// an empty line ends a paragraph (the pending text with the mark 255, then a line of the mark
// alone). The rest becomes the open line. Control characters, 127 and 255 are left out (a tab
// is a blank). Stops once more than 495 lines are held or when the space estimate of
// `associationLines` and the comment lines reaches `freeBytes`; returns true when it stopped
// there (the caller shows the space message).
bool TakeDocumentIntoComments(EditingState& editing, const std::vector<std::string>& documentLines,
                              int associationLines, double freeBytes);

enum class DocumentAnswer { kYes, kNo, kEscape };

// MsgDocumentQuestion centred on the prompt line: Y, N or Esc (other keys beep), help 261.
DocumentAnswer AskDocumentQuestion(Console& console);

}  // namespace zel::foundation
