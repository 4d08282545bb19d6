#pragma once
// The attribute-entry loop of a disease's list: attributes chosen from a classification's
// file, by number or letters, or created on the way, each with its essential mark and its
// sensitivity, until the user saves or backs up.
#include <string>
#include <vector>

#include "kb_editor/kb_editor.h"
#include "knowledge_base/disease_creation.h"
#include "knowledge_base/disease_records.h"

namespace zel::kb_editor {

enum class EntryEnd {
  kSave,  // "S", or the 50th attribute placed
  kBack,  // Esc at the classification list
};

// Appends to `entries` (which may hold the disease's present list) until it ends. `title` is
// the frame's title (MsgCreating, or MsgAdding when attributes are added to a disease).
EntryEnd EnterAttributes(KbEditor& ed, const std::string& title,
                         std::vector<knowledge_base::AttributeEntry>& entries,
                         knowledge_base::PendingItems& pending);

// Shows the classifications (existing, then pending) in three columns from row 5.
void ShowClassifications(KbEditor& ed, const std::vector<std::string>& names);

// A class file's lines (number and wording), chosen by their number in the list: the
// attribute, or nothing after Esc or an empty Enter.
std::optional<int> ChooseFromClass(KbEditor& ed, const std::string& classification, int helpRecord);

// The entry of `attribute` with the essential mark and sensitivity asked; nothing after Esc
// in the essential question. `essential` is asked unless already known (a created attribute).
std::optional<knowledge_base::AttributeEntry> AskMarks(KbEditor& ed, int attribute,
                                                       std::optional<bool> essential);

}  // namespace zel::kb_editor
