#pragma once
// The choices the changes start from: a classification from the class list, and an attribute
// within the class file of a classification.
#include <optional>
#include <string>
#include <vector>

#include "kb_editor_second/kbaux.h"
#include "knowledge_base/classifications.h"

namespace zel::kb_editor_second {

// The frame without the divider and the classifications in three columns.
void ShowClassList(Kbaux& aux);
// The number of a classification, 1 … ClassCount; nothing after Esc.
std::optional<int> AskClassNumber(Kbaux& aux, int helpRecord);

// Reads the class file of a classification: a missing file is the missing list file of the
// error handler (Enter reads again, Esc returns to the main menu).
std::vector<knowledge_base::ClassEntry> ReadClassLines(Kbaux& aux, const std::string& name);

struct ChosenAttribute {
  int classNumber = 0;  // 1-based in the class list
  std::string classification;
  std::vector<knowledge_base::ClassEntry> lines;  // its class file
  int line = 0;                                   // 1-based
  int attribute = 0;
  const std::string& Wording() const { return lines.at(static_cast<size_t>(line - 1)).wording; }
};

// The common choice of E, F, G and H: the title, the class list, the classification, its
// attribute lines page by page and the line number. Nothing after Esc at the class number.
// With `listClass` (1-based) the lines of that classification are listed first.
std::optional<ChosenAttribute> ChooseAttribute(Kbaux& aux, const std::string& title, int helpRecord,
                                               int listClass = 0);

// Draws the frame with this title (and subtitle) for the current screen of kbaux.
void DrawFrame(Kbaux& aux, const std::string& title, const std::string& subtitle = "");

// Entries `first` … of (number, text) pairs in two columns of 18 rows, the number right-aligned
// in `width`, two blanks and the text; one column while a document is shown. Returns the index
// after the last one shown.
size_t ShowListPage(Kbaux& aux, const std::vector<std::pair<int, std::string>>& entries,
                    size_t first, int width);

}  // namespace zel::kb_editor_second
