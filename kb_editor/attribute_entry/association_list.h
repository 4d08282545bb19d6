#pragma once
// The association-list editor of a new disease: the lines of one list (predisposing
// conditions, similarly presenting diseases or complications) typed one after the other.
#include <string>
#include <vector>

#include "foundation/console.h"

namespace zel::kb_editor {

inline constexpr int kNewDiseaseListLines = 20;

enum class ListEditEnd {
  kDone,  // Enter on an empty line, or Enter once the list is full
  kBack,  // Esc: the lines are kept, the caller goes back one step
};

// Shows `label` + "s:" and the lines typed so far, then reads further lines until an empty
// Enter or Esc. Each line is stored as its readers will see it (one blank for a run of
// blanks). The caller has drawn the frame.
ListEditEnd EditNewAssociationList(foundation::Console& console, const std::string& label,
                                   int helpRecord, std::vector<std::string>& lines);

// The row and column of the number of line `n` (1-based) on the screen of a new list: two
// columns of ten lines from row 6.
struct ListLineCell {
  int row;
  int column;
};
ListLineCell NewListLineCell(int n);

}  // namespace zel::kb_editor
