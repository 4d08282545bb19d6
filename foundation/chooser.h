#pragma once
// The common way of choosing a disease or an attribute: a number, or up to three letters
// that list the matching names, or Enter for the whole list in name order.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/console.h"

namespace zel::foundation {

struct ChooserSource {
  std::string noun;       // "disease" or "attribute"
  std::string prompt;     // the whole prompt of row 23
  int promptColumn = 4;
  int fieldColumn = 74;   // field at row 23, four characters
  int count = 0;          // DiseaseCount or AttributeCount: the upper bound
  int helpRecord = 0;
  std::function<bool(int)> exists;                                 // a record with this number
  std::function<std::vector<int>(const std::string&)> withLetters;  // names whose key begins so
  std::function<std::vector<int>()> inNameOrder;                    // the whole list
  std::function<std::string(int)> name;
  // Called before each page of a list is drawn (the caller's frame and titles).
  std::function<void()> drawFrame;
};

// True when the typed text is taken as letters (one beyond the digits of the key alphabet).
bool TypedLetters(const std::string& text);

// Lists `numbers` with their names in two columns on rows 4-21 from `first` (0-based);
// returns the index after the last one shown.
size_t ShowNumberedList(Console& console, const std::vector<int>& numbers,
                        const std::function<std::string(int)>& name, size_t first);

// Asks until a valid choice; nothing when Esc was pressed.
std::optional<int> ChooseByNumberOrLetters(Console& console, const ChooserSource& source);

}  // namespace zel::foundation
