#pragma once
// The common way of choosing a disease or an attribute: its number, or up to three letters
// that list the matching names, or Enter on the empty field for the whole list in name order.
// The list shows numbers and names in two columns; the user then types the number wanted.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/console.h"

namespace zel::foundation {

struct ChooserSource {
  std::string noun;    // "disease" or "attribute"
  std::string prompt;  // the whole prompt of row 23
  int promptColumn = 4;
  int fieldColumn = 74;  // field at row 23, four characters
  int count = 0;         // DiseaseCount or AttributeCount: the upper bound
  int helpRecord = 0;
  // The prompt and help record while a list is shown (the first prompt's when empty or 0).
  std::string listPrompt{};
  int listHelpRecord = 0;
  int nameGap = 1;                  // blanks between a listed number and its name
  std::string alphabet;             // the name-key alphabet: ten digits, then the letters
  std::function<bool(int)> exists;  // a record with this number
  std::function<std::vector<int>(const std::string&)> withLetters;  // names whose key begins so
  std::function<std::vector<int>()> inNameOrder;                    // the whole list
  std::function<std::string(int)> name;
  // Draws the caller's frame before the prompt and before each page of a list.
  std::function<void()> drawFrame;
};

// True when the typed text is a letter prefix: one of its first three characters lies in the
// alphabet beyond its first ten characters (the digits).
bool TypedLetters(const std::string& text, const std::string& alphabet);

// Lists `numbers` with their names in two columns on rows 4-21 from index `first`, each the
// number right-aligned in four characters, `gap` blanks and the name; returns the index after
// the last one shown.
size_t ShowNumberedList(Console& console, const std::vector<int>& numbers,
                        const std::function<std::string(int)>& name, size_t first, int gap = 1);

// Asks until a valid choice; nothing when Esc was pressed at the first prompt.
std::optional<int> ChooseByNumberOrLetters(Console& console, const ChooserSource& source);

}  // namespace zel::foundation
