#include "document_editor/line_model.h"

#include <algorithm>
#include <cctype>

namespace zel::document_editor {

bool HasMark(const std::string& line) {
  return !line.empty() && line.back() == kParagraphMark;
}

std::string_view TextOf(const std::string& line) {
  std::string_view view(line);
  if (HasMark(line)) view.remove_suffix(1);
  return view;
}

const std::string& EditorText::Current() const {
  return OnOpenLine() ? open : lines[static_cast<size_t>(currentLine) - 1];
}

namespace {

int Length(const std::string& line) {
  return static_cast<int>(TextOf(line).size());
}

bool Typeable(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 32 && code != 127 && code != 255;
}

void ClampColumn(EditorText& text) {
  text.column = std::clamp(text.column, 0, std::min(Length(text.Current()), text.TextLimit()));
}

void Scroll(EditorText& text) {
  if (text.currentLine < text.topLine) text.topLine = text.currentLine;
  if (text.currentLine > text.topLine + kWindowRows - 1) {
    text.topLine = text.currentLine - (kWindowRows - 1);
  }
  text.topLine = std::clamp(text.topLine, 1, MaxTopLine(text));
}

// The cut pieces of `content`: every piece but the last is cut where CutPoint says while the
// rest is longer than the limit (or, for a rest that becomes the open line, at least as long).
std::vector<std::string> CutPieces(std::string_view content, size_t limit, bool endsInOpenLine) {
  std::vector<std::string> pieces;
  while (content.size() > limit || (endsInOpenLine && content.size() >= limit)) {
    const size_t cut = CutPoint(content, limit);
    pieces.emplace_back(content.substr(0, cut));
    content.remove_prefix(cut);
  }
  pieces.emplace_back(content);
  return pieces;
}

// Re-cuts the paragraph from committed line `first` (0-based; Count() means the open line):
// through the first line with a mark, or on into the open line. The cursor, when it stands in
// the paragraph, keeps its place in the text (a currentLine of 0 is no cursor): `afterCharacter`
// keeps it just after the character before it (typing), otherwise on the character it stands on.
void Rewrap(EditorText& text, size_t first, bool afterCharacter) {
  auto& lines = text.lines;
  size_t end = first;  // one past the last committed line of the paragraph
  bool marked = false;
  while (end < lines.size()) {
    marked = HasMark(lines[end]);
    ++end;
    if (marked) break;
  }
  const bool intoOpen = !marked;

  std::string content;
  int cursorOffset = -1;
  for (size_t i = first; i < end; ++i) {
    if (static_cast<size_t>(text.currentLine) == i + 1) {
      cursorOffset = static_cast<int>(content.size()) + text.column;
    }
    content += TextOf(lines[i]);
  }
  if (intoOpen) {
    if (text.OnOpenLine()) cursorOffset = static_cast<int>(content.size()) + text.column;
    content += text.open;
  }

  std::vector<std::string> pieces =
      CutPieces(content, static_cast<size_t>(text.TextLimit()), intoOpen);
  std::string openPiece;
  if (intoOpen) {
    openPiece = std::move(pieces.back());
    pieces.pop_back();
  } else {
    pieces.back() += kParagraphMark;
  }
  const int oldCount = text.Count();
  lines.erase(lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(end));
  lines.insert(lines.begin() + static_cast<long>(first), pieces.begin(), pieces.end());
  if (intoOpen) text.open = std::move(openPiece);

  if (cursorOffset >= 0) {
    // The pieces in order, the open line last when the paragraph runs into it.
    int start = 0;
    const size_t pieceCount = pieces.size() + (intoOpen ? 1 : 0);
    for (size_t k = 0; k < pieceCount; ++k) {
      const int size = k < pieces.size() ? Length(lines[first + k]) : Length(text.open);
      const bool last = k + 1 == pieceCount;
      const int probe = afterCharacter ? cursorOffset - 1 : cursorOffset;
      // A cursor after the last character of a full line goes on at the next line's start.
      const bool fullBefore = cursorOffset == start + size && size >= text.TextLimit();
      if (last || (probe < start + size && !fullBefore)) {
        text.currentLine = static_cast<int>(first + k) + 1;
        text.column = std::max(0, cursorOffset - start);
        break;
      }
      start += size;
    }
  } else if (text.currentLine > static_cast<int>(end)) {
    text.currentLine += text.Count() - oldCount;
  }
  if (text.currentLine >= 1) ClampColumn(text);
}

// Commits the front of the open line while it reaches the limit.
void WrapOpenLine(EditorText& text) {
  if (static_cast<int>(text.open.size()) >= text.TextLimit()) {
    Rewrap(text, text.lines.size(), /*afterCharacter=*/true);
  }
}

bool EnterKey(EditorText& text) {
  const int limit = text.TextLimit();
  if (text.OnOpenLine()) {
    std::string committed =
        text.insert ? text.open.substr(0, static_cast<size_t>(text.column)) : text.open;
    text.open = text.insert ? text.open.substr(static_cast<size_t>(text.column)) : std::string();
    if (static_cast<int>(committed.size()) < text.width) committed += kParagraphMark;
    text.lines.push_back(std::move(committed));
    text.currentLine = text.Count() + 1;
    text.column = 0;
    return true;
  }
  if (!text.insert) {
    ++text.currentLine;
    text.column = 0;
    return true;
  }
  std::string& line = text.lines[static_cast<size_t>(text.currentLine) - 1];
  const auto at = static_cast<size_t>(text.column);
  std::string rest = line.substr(at);
  line.erase(at);
  if (static_cast<int>(line.size()) < limit) line += kParagraphMark;
  if (rest.empty()) rest += kParagraphMark;  // the line ended here without its own mark
  text.lines.insert(text.lines.begin() + text.currentLine, std::move(rest));
  ++text.currentLine;
  text.column = 0;
  return true;
}

bool BackspaceKey(EditorText& text) {
  auto& lines = text.lines;
  if (text.column > 0) {
    --text.column;
    if (text.OnOpenLine()) {
      text.open.erase(static_cast<size_t>(text.column), 1);
    } else {
      lines[static_cast<size_t>(text.currentLine) - 1].erase(static_cast<size_t>(text.column), 1);
      Rewrap(text, static_cast<size_t>(text.currentLine) - 1, false);
    }
    return true;
  }
  if (text.OnOpenLine()) {
    if (lines.empty()) return false;
    std::string& last = lines.back();
    // The character left of the cursor: the mark, or else the last character of the line
    // the open line continues.
    if (!last.empty()) last.pop_back();
    const size_t lastIndex = lines.size() - 1;
    text.currentLine = static_cast<int>(lastIndex) + 1;
    text.column = static_cast<int>(last.size());
    Rewrap(text, lastIndex, false);
    return true;
  }
  const auto index = static_cast<size_t>(text.currentLine) - 1;
  if (TextOf(lines[index]).empty()) {
    lines.erase(lines.begin() + static_cast<long>(index));
    if (index > 0) {
      --text.currentLine;
      text.column = Length(lines[index - 1]);
    }
    ClampColumn(text);
    return true;
  }
  if (index == 0) return false;
  std::string& previous = lines[index - 1];
  if (previous.empty()) {
    lines.erase(lines.begin() + static_cast<long>(index) - 1);
    --text.currentLine;
    return true;
  }
  previous.pop_back();  // its mark, or the character left of the cursor
  text.currentLine = static_cast<int>(index);
  text.column = static_cast<int>(previous.size());
  Rewrap(text, index - 1, false);
  return true;
}

bool DeleteKey(EditorText& text) {
  std::string& line =
      text.OnOpenLine() ? text.open : text.lines[static_cast<size_t>(text.currentLine) - 1];
  if (static_cast<size_t>(text.column) >= line.size()) return false;
  line.erase(static_cast<size_t>(text.column), 1);
  if (!text.OnOpenLine()) Rewrap(text, static_cast<size_t>(text.currentLine) - 1, false);
  return true;
}

}  // namespace

int MaxTopLine(const EditorText& text) {
  return std::max(1, text.Count() - (kWindowRows - 2));
}

void KeepInRange(EditorText& text) {
  text.currentLine = std::clamp(text.currentLine, 1, text.Count() + 1);
  ClampColumn(text);
  text.topLine = std::clamp(text.topLine, 1, MaxTopLine(text));
  Scroll(text);
}

double SpaceNeeded(int associationLines, int commentLines) {
  return 34.0 * associationLines + 40.0 * commentLines + 1000.0;
}

size_t CutPoint(std::string_view text, size_t limit) {
  const size_t blank = text.substr(0, limit).rfind(' ');
  return blank == std::string_view::npos ? std::min(limit, text.size()) : blank + 1;
}

bool ApplyKey(EditorText& text, EditKey key) {
  switch (key) {
    case EditKey::kIns:
      text.insert = !text.insert;
      return true;
    case EditKey::kBackspace:
    case EditKey::kEnter:
    case EditKey::kDeleteLine:
      break;
    default:
      text.insert = false;  // the cursor and Del keys leave insert mode
  }
  bool done = true;
  switch (key) {
    case EditKey::kHome:
      text.topLine = 1;
      text.currentLine = 1;
      text.column = 0;
      break;
    case EditKey::kEnd:
      text.currentLine = text.Count() == 0 ? 1 : text.Count();
      text.column = Length(text.Current());
      text.topLine = MaxTopLine(text);
      break;
    case EditKey::kPgDn:
      text.topLine = std::min(text.topLine + kWindowRows, MaxTopLine(text));
      text.currentLine = text.topLine;
      break;
    case EditKey::kPgUp:
      text.topLine = std::max(text.topLine - kWindowRows, 1);
      text.currentLine = text.topLine;
      break;
    case EditKey::kUp:
      if (text.currentLine > 1) --text.currentLine;
      break;
    case EditKey::kDown:
      if (!text.OnOpenLine()) ++text.currentLine;
      break;
    case EditKey::kLeft:
      if (text.column > 0) {
        --text.column;
      } else if (text.currentLine > 1) {
        --text.currentLine;
        text.column = Length(text.Current());
      }
      break;
    case EditKey::kRight:
      if (text.column < Length(text.Current()) && text.column < text.width - 2) {
        ++text.column;
      } else if (!text.OnOpenLine()) {
        ++text.currentLine;
        text.column = 0;
      }
      break;
    case EditKey::kDel:
      done = DeleteKey(text);
      break;
    case EditKey::kBackspace:
      done = BackspaceKey(text);
      break;
    case EditKey::kEnter:
      done = EnterKey(text);
      break;
    case EditKey::kDeleteLine:
      if (text.OnOpenLine()) {
        text.open.clear();
      } else {
        text.lines.erase(text.lines.begin() + text.currentLine - 1);
      }
      break;
    case EditKey::kIns:
      break;
  }
  ClampColumn(text);
  Scroll(text);
  return done;
}

bool TypeCharacter(EditorText& text, char c, bool alwaysInsert) {
  if (!Typeable(c)) return false;
  ClampColumn(text);
  const bool insert = text.insert || alwaysInsert;
  std::string& line =
      text.OnOpenLine() ? text.open : text.lines[static_cast<size_t>(text.currentLine) - 1];
  const auto at = static_cast<size_t>(text.column);
  const bool replaces = !insert && static_cast<int>(at) < Length(line);
  if (replaces) {
    line[at] = c;
  } else {
    line.insert(at, 1, c);
  }
  ++text.column;
  if (text.OnOpenLine()) {
    WrapOpenLine(text);
  } else if (!replaces && Length(line) > text.TextLimit()) {
    Rewrap(text, static_cast<size_t>(text.currentLine) - 1, /*afterCharacter=*/true);
  }
  ClampColumn(text);
  Scroll(text);
  return true;
}

std::vector<std::string> CopyLines(const EditorText& text, LineRange range) {
  range.last = std::min(range.last, text.lines.size() - 1);
  return {text.lines.begin() + static_cast<long>(range.first),
          text.lines.begin() + static_cast<long>(range.last) + 1};
}

void CutLines(EditorText& text, LineRange range) {
  range.last = std::min(range.last, text.lines.size() - 1);
  text.lines.erase(text.lines.begin() + static_cast<long>(range.first),
                   text.lines.begin() + static_cast<long>(range.last) + 1);
  text.currentLine = static_cast<int>(range.first) + 1;
  text.column = 0;
  if (range.first > 0) {
    // The line before the cut may now continue into the one after it.
    const int before = text.currentLine;
    text.currentLine = 0;  // keep the cursor out of the re-cut
    const int count = text.Count();
    const size_t seam = range.first - 1;
    if (!HasMark(text.lines[seam])) Rewrap(text, seam, false);
    text.currentLine = before + (text.Count() - count);
  }
  KeepInRange(text);
}

bool PasteLines(EditorText& text, const std::vector<std::string>& block, int maxLines) {
  if (block.empty()) return true;
  EditorText result = text;
  const size_t at = static_cast<size_t>(std::min(text.currentLine, text.Count() + 1)) - 1;
  result.lines.insert(result.lines.begin() + static_cast<long>(at), block.begin(), block.end());
  result.currentLine = 0;               // the re-cuts leave the cursor alone
  size_t blockEnd = at + block.size();  // one past the pasted lines
  // The seam before: the line above may continue into the block.
  if (at > 0 && !HasMark(result.lines[at - 1])) {
    const int count = result.Count();
    Rewrap(result, at - 1, false);
    blockEnd = static_cast<size_t>(static_cast<int>(blockEnd) + result.Count() - count);
  }
  // The seam after: the block's last line may continue into the line below.
  if (blockEnd > 0 && blockEnd <= result.lines.size() && !HasMark(result.lines[blockEnd - 1])) {
    const int count = result.Count();
    Rewrap(result, blockEnd - 1, false);
    blockEnd = static_cast<size_t>(static_cast<int>(blockEnd) + result.Count() - count);
  }
  if (result.Count() > maxLines) return false;
  result.currentLine = static_cast<int>(std::min(blockEnd, result.lines.size())) + 1;
  result.column = 0;
  KeepInRange(result);
  text = std::move(result);
  return true;
}

bool Find(EditorText& text, const std::string& needle) {
  if (needle.empty()) return false;
  // The text as one string: a paragraph mark becomes a character no needle holds.
  std::string flat;
  std::vector<std::pair<int, int>> where;  // (line, column) of each character
  size_t cursor = 0;
  auto add = [&](int lineNumber, std::string_view body, bool mark) {
    for (size_t i = 0; i < body.size(); ++i) {
      if (lineNumber == text.currentLine && static_cast<int>(i) == text.column)
        cursor = flat.size();
      flat.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(body[i]))));
      where.emplace_back(lineNumber, static_cast<int>(i));
    }
    if (lineNumber == text.currentLine && static_cast<int>(body.size()) <= text.column) {
      cursor = flat.size();
    }
    if (mark) {
      flat.push_back('\0');
      where.emplace_back(lineNumber, static_cast<int>(body.size()));
    }
  };
  for (int i = 1; i <= text.Count(); ++i) {
    const std::string& line = text.lines[static_cast<size_t>(i) - 1];
    add(i, TextOf(line), HasMark(line));
  }
  add(text.Count() + 1, text.open, false);
  std::string lowered;
  for (char c : needle) {
    if (c == '\0') return false;
    lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  size_t found = flat.find(lowered, cursor + 1);
  if (found == std::string::npos) found = flat.find(lowered);
  if (found == std::string::npos) return false;
  text.currentLine = where[found].first;
  text.column = where[found].second;
  ClampColumn(text);
  Scroll(text);
  return true;
}

}  // namespace zel::document_editor
