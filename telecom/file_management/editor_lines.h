#pragma once
// The text handed to the document editor and taken back: each line is re-cut at blanks into
// pieces the editor's 36-column window holds, the last piece of a line carrying the paragraph
// mark (character 255), and joined back into the lines afterwards.
#include <optional>
#include <string>
#include <vector>

namespace zel::telecom {

inline constexpr int kEditorWindowWidth = 36;
inline constexpr int kEditorMaxLines = 499;
inline constexpr char kParagraphMark = static_cast<char>(255);

// The pieces of `lines`: a piece ends after the last blank within its first 35 characters
// (at 35 characters when there is none), as the editor wraps, and never after a character 255
// (it would read back as the mark); the last piece of each line ends with the paragraph mark.
// Nothing when they would be more than the editor's 499 lines.
std::optional<std::vector<std::string>> CutForEditor(const std::vector<std::string>& lines);

// The lines back from the editor's pieces: pieces are joined up to the one ending with the
// paragraph mark, which is dropped; a last piece without one still makes a line.
std::vector<std::string> JoinFromEditor(const std::vector<std::string>& pieces);

}  // namespace zel::telecom
