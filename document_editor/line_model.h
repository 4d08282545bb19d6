#pragma once
// The editor's text without a screen: the committed lines, the open line after them, the
// cursor and the window's first line, and what every editing key does to them. A line holds
// at most `width` - 1 characters of text, followed by the paragraph mark (255) when a
// paragraph ends there; a line without the mark continues in the next one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zel::document_editor {

inline constexpr char kParagraphMark = '\xFF';
inline constexpr int kWindowRows = 17;
inline constexpr int kMaxLines = 499;

bool HasMark(const std::string& line);
// The line's text without its mark.
std::string_view TextOf(const std::string& line);

struct EditorText {
  std::vector<std::string> lines;  // the committed lines
  std::string open;                // the open line after them
  int width = 36;
  int topLine = 1;      // the line on the first window row
  int currentLine = 1;  // lines.size() + 1 is the open line
  int column = 0;       // characters to the left of the cursor
  bool insert = false;

  int Count() const { return static_cast<int>(lines.size()); }
  bool OnOpenLine() const { return currentLine > Count(); }
  // The longest text a line holds (the mark may follow it).
  int TextLimit() const { return width - 1; }
  // The text of the cursor's line (with its mark).
  const std::string& Current() const;
};

// The editing keys the model carries out.
enum class EditKey {
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kUp,
  kDown,
  kLeft,
  kRight,
  kIns,
  kDel,
  kBackspace,
  kEnter,
  kDeleteLine,  // Ctrl-Y
};

// Carries out `key`; false when the key does nothing here (the caller beeps).
bool ApplyKey(EditorText& text, EditKey key);
// Types a character (any code but the paragraph mark); `alwaysInsert` for pasted text.
bool TypeCharacter(EditorText& text, char c, bool alwaysInsert = false);

// Puts the window and the cursor back into the text's ranges after a change from outside
// (a hand-over, a failure): line 1 <= currentLine <= Count() + 1, the column within its line,
// and topLine so that the cursor's line is shown.
void KeepInRange(EditorText& text);
// The largest first line of the window: the larger of 1 and Count() - 15.
int MaxTopLine(const EditorText& text);

// The bytes the comments need on the data base drive: 34 per association line, 40 per
// comment line and 1000.
double SpaceNeeded(int associationLines, int commentLines);

// Where a text is cut: after the last blank among its first `limit` characters, or after
// `limit` characters when there is none there.
size_t CutPoint(std::string_view text, size_t limit);

// Blocks of lines (0-based, inclusive).
struct LineRange {
  size_t first = 0;
  size_t last = 0;
};
std::vector<std::string> CopyLines(const EditorText& text, LineRange range);
// Removes the lines and reflows the seam; the cursor goes to the line after them.
void CutLines(EditorText& text, LineRange range);
// Inserts `block` before the cursor's line (after the last committed line on the open line)
// and reflows both seams. False, and nothing changed, when the text would then pass
// `maxLines`.
bool PasteLines(EditorText& text, const std::vector<std::string>& block, int maxLines = kMaxLines);

// Finds `needle` (ignoring case) from the character after the cursor, over each paragraph
// joined across its soft line ends (the open line included), wrapping once to line 1; a match
// never spans a paragraph mark. On success the cursor stands on the match.
bool Find(EditorText& text, const std::string& needle);

}  // namespace zel::document_editor
