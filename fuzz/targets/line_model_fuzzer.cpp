// The editor's line model under any text and any sequence of keys, blocks and searches: no
// line grows wider than the window, a paragraph mark stands only at a line's end, no control
// character is stored, and the cursor and the window's first line stay within the text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "document_editor/line_model.h"
#include "foundation/comment_document.h"
#include "foundation/shared_state.h"

namespace ed = zel::document_editor;

namespace {

// Called after the set-up and after each step, so an abort points at the step that broke a rule.
void Check(const ed::EditorText& text) {
  for (const std::string& line : text.lines) {
    // The paragraph mark counts towards the width: in a window of 10, a marked line has room for 9
    // characters.
    if (static_cast<int>(line.size()) > text.width) std::abort();
    for (size_t k = 0; k < line.size(); ++k) {
      // Where char is signed, byte 255 would be -1 and fall below 32, so the cast must come before
      // the comparisons.
      const auto code = static_cast<unsigned char>(line[k]);
      if (code < 32 || code == 127 || (code == 255 && k + 1 != line.size())) std::abort();
    }
  }
  // Strictly less: an open line that has reached the limit should already have been stored.
  if (static_cast<int>(text.open.size()) >= text.TextLimit()) std::abort();
  if (text.topLine < 1 || text.topLine > ed::MaxTopLine(text)) std::abort();
  if (text.currentLine < text.topLine || text.currentLine > text.Count() + 1 ||
      text.currentLine > text.topLine + ed::kWindowRows - 1) {
    std::abort();
  }
  // The column counts from 0 and may equal the text's length, which puts the cursor just behind
  // the last character.
  if (text.column < 0 || text.column > static_cast<int>(ed::TextOf(text.Current()).size())) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  zel::foundation::EditingState start;
  start.WindowWidth = input.ConsumeIntegralInRange<int>(3, 79);
  std::vector<std::string> document;
  const int documentLines = input.ConsumeIntegralInRange<int>(0, 40);
  // Up to 90 bytes against a window of at most 79, so some lines have to be broken on the way in.
  for (int i = 0; i < documentLines; ++i) document.push_back(input.ConsumeRandomLengthString(90));
  zel::foundation::TakeDocumentIntoComments(start, document, 0, 1e9);

  ed::EditorText text;
  text.width = start.WindowWidth;
  text.lines = start.CommentLines;
  text.open = start.OpenLine;
  // The fields were set directly, so the cursor and top line must be brought into range before the
  // first Check.
  ed::KeepInRange(text);
  Check(text);
  // Kept across steps, so a paste can come after later edits, or before anything was copied.
  std::vector<std::string> copied;
  while (input.remaining_bytes() > 0) {
    // Choosing a step uses up input, so the loop ends even with steps that consume nothing
    // themselves, such as a paste.
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
      case 0:
      case 1:
        ed::ApplyKey(text, static_cast<ed::EditKey>(input.ConsumeIntegralInRange<int>(0, 12)));
        break;
      case 2:
        ed::TypeCharacter(text, input.ConsumeIntegral<char>(), input.ConsumeBool());
        break;
      case 3:
        // With no lines, size() - 1 would wrap round to a huge index.
        if (!text.lines.empty()) {
          const size_t first = input.ConsumeIntegralInRange<size_t>(0, text.lines.size() - 1);
          // The second value may lie past the text: with 5 lines and first at 4 it can be as high
          // as 24.
          const ed::LineRange range{first, first + input.ConsumeIntegralInRange<size_t>(0, 20)};
          copied = ed::CopyLines(text, range);
          if (input.ConsumeBool()) ed::CutLines(text, range);
        }
        break;
      case 4:
        ed::PasteLines(text, copied);
        break;
      case 5:
        ed::Find(text, input.ConsumeRandomLengthString(12));
        break;
    }
    Check(text);
  }
  return 0;
}
