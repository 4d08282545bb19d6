/*
 * Re-wraps document text into a comment at the width of the editing window, and asks the question
 * that goes before it. The question only returns an answer, so its caller decides whether the
 * taking starts. The taking works directly on the EditingState: finished lines are appended to
 * CommentLines, the unfinished rest goes to OpenLine, and the cursor lines are then set from the
 * new line count.
 */
#include "foundation/comment_document.h"

#include <algorithm>

#include "foundation/keyboard_input.h"
#include "foundation/screen.h"

namespace zel::foundation {

namespace {

// Ends a paragraph inside a stored line. Document text is stripped of this code, so it cannot
// bring in a false paragraph end.
constexpr char kMark = '\xFF';

// The characters a comment may hold: a tab becomes a blank, other control characters, 127
// and 255 are left out.
std::string CommentCharacters(const std::string& line) {
  std::string kept;
  for (char c : line) {
    // Where char is signed, codes from 128 up would be negative and fail the test for 32; as
    // unsigned they are kept, up to 254.
    const auto code = static_cast<unsigned char>(c);
    if (code == '\t') {
      kept.push_back(' ');
    } else if (code >= 32 && code != 127 && code != 255) {
      kept.push_back(c);
    }
  }
  return kept;
}

}  // namespace

bool TakeDocumentIntoComments(EditingState& editing, const std::vector<std::string>& documentLines,
                              int associationLines, double freeBytes) {
  auto& lines = editing.CommentLines;
  const size_t limit = static_cast<size_t>(std::max(1, editing.WindowWidth - 1));
  // With 10 association lines and 20 comment lines the estimate is 340 + 800 + 1000 = 2140, so
  // 2140 free bytes or fewer stop the taking.
  auto full = [&] {
    return lines.size() > static_cast<size_t>(kTakenCommentLimit) ||
           34.0 * associationLines + 40.0 * static_cast<double>(lines.size()) + 1000.0 >= freeBytes;
  };
  if (!editing.OpenLine.empty()) {
    lines.push_back(editing.OpenLine + kMark);
    editing.OpenLine.clear();
  }
  std::string pending;
  bool stopped = false;
  for (const std::string& raw : documentLines) {
    if (full()) {
      stopped = true;
      break;
    }
    const std::string line = CommentCharacters(raw);
    // A line of blanks or tabs is not empty here: it joins the pending text and ends no paragraph.
    if (line.empty()) {
      if (!pending.empty()) {
        if (pending.size() != limit) pending += kMark;
        lines.push_back(std::move(pending));
        pending.clear();
      }
      lines.emplace_back(1, kMark);
      continue;
    }
    pending += line;
    if (pending.back() != ' ') pending += ' ';
    while (pending.size() >= limit && !full()) {
      // With a limit of 10, "alpha beta gamma " gives "alpha ", then "beta ", and "gamma " stays
      // pending. A word without a blank in reach is split at the limit, so each pass removes at
      // least one character.
      const size_t blank = pending.rfind(' ', limit - 1);
      const size_t cut = blank == std::string::npos ? limit : blank + 1;
      lines.push_back(pending.substr(0, cut));
      pending.erase(0, cut);
    }
  }
  // What was cut last may have reached the limit.
  if (!stopped && full() && !documentLines.empty()) stopped = true;
  editing.OpenLine = std::move(pending);
  if (editing.OpenLine.size() >= limit) {
    // Stopped in the middle of a long pending text: keep only what one open line holds.
    editing.OpenLine.resize(limit - 1);
  }
  editing.CurrentLine = static_cast<int>(lines.size()) + 1;
  editing.TopLine = std::max(1, static_cast<int>(lines.size()) - 15);
  return stopped;
}

DocumentAnswer AskDocumentQuestion(Console& console) {
  // Each answer leaves the loop by break, so the caller's help record is put back below.
  const int help = console.screen.HelpRecord;
  console.screen.HelpRecord = kDocumentQuestionHelp;
  DisplayPromptCentered(console, console.messages.set2[3]);
  DocumentAnswer answer;
  for (;;) {
    ReadKey(console);
    const int key = console.key.KeyCode;
    if (!console.key.ExtendedKey && (key == 'Y' || key == 'y')) {
      answer = DocumentAnswer::kYes;
      break;
    }
    if (!console.key.ExtendedKey && (key == 'N' || key == 'n')) {
      answer = DocumentAnswer::kNo;
      break;
    }
    if (!console.key.ExtendedKey && key == kKeyEscape) {
      answer = DocumentAnswer::kEscape;
      break;
    }
    console.machine.Beep();
  }
  console.screen.HelpRecord = help;
  return answer;
}

}  // namespace zel::foundation
