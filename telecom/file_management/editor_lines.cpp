#include "telecom/file_management/editor_lines.h"

namespace zel::telecom {

namespace {

constexpr size_t kPieceLength = kEditorWindowWidth - 1;

void CutLine(const std::string& line, std::vector<std::string>& pieces) {
  size_t at = 0;
  while (line.size() - at > kPieceLength) {
    size_t cut = line.rfind(' ', at + kPieceLength - 1);
    if (cut == std::string::npos || cut < at) {
      cut = at + kPieceLength - 1;
      // A piece may not end in a character that reads back as the paragraph mark: the cut
      // moves left past the whole run of them.
      while (cut > at && line[cut] == kParagraphMark) --cut;
      // A stretch of nothing but that character (no text holds 35 of them) is cut whole and
      // ends in a blank instead.
      if (line[cut] == kParagraphMark) cut = at + kPieceLength - 1;
    }
    std::string piece = line.substr(at, cut + 1 - at);
    if (piece.back() == kParagraphMark) piece.back() = ' ';
    pieces.push_back(std::move(piece));
    at = cut + 1;
  }
  pieces.push_back(line.substr(at) + kParagraphMark);
}

}  // namespace

std::optional<std::vector<std::string>> CutForEditor(const std::vector<std::string>& lines) {
  std::vector<std::string> pieces;
  for (const std::string& line : lines) {
    CutLine(line, pieces);
    if (pieces.size() > static_cast<size_t>(kEditorMaxLines)) return std::nullopt;
  }
  return pieces;
}

std::vector<std::string> JoinFromEditor(const std::vector<std::string>& pieces) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (const std::string& piece : pieces) {
    open = true;
    if (!piece.empty() && piece.back() == kParagraphMark) {
      line.append(piece, 0, piece.size() - 1);
      lines.push_back(std::move(line));
      line.clear();
      open = false;
    } else {
      line += piece;
    }
  }
  if (open) lines.push_back(std::move(line));
  return lines;
}

}  // namespace zel::telecom
