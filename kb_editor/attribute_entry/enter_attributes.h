#pragma once
// The attribute-entry loop of a disease's list: attributes chosen from a classification's
// file, by number or letters, or created on the way, each with its essential mark and its
// sensitivity, until the user saves or backs up.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/input_field.h"
#include "kb_editor/kb_editor.h"
#include "knowledge_base/disease_records.h"

namespace zel::kb_editor {

enum class EntryEnd {
  kSave,  // "S", or the 50th attribute placed
  kBack,  // Esc at the classification list
};

// Appends to `entries` (which may hold the disease's present list) until it ends. `title` is
// the frame's title (MsgCreating, or MsgAdding when attributes are added to a disease). The
// attributes and classifications created on the way are pending in the shared state.
EntryEnd EnterAttributes(KbEditor& ed, const std::string& title,
                         std::vector<knowledge_base::AttributeEntry>& entries);

// A new attribute for a disease's list (its classification given when the user chose a pending
// one), with its essential mark asked after the cost; or an existing one the user took instead.
// Nothing after Esc.
struct PlacedAttribute {
  int attribute = 0;
  std::optional<bool> essential;  // asked already for a created attribute
};
std::optional<PlacedAttribute> CreateForList(KbEditor& ed,
                                             const std::optional<std::string>& classification,
                                             const std::string& currentWording,
                                             const std::function<void()>& redraw);
// The attribute meant by what was typed in a disease list's field: C creates one, N picks one by
// its number, a classification's number chooses from that class (or, for a pending
// classification, creates one in it). Nothing after Esc in that step or after a bad number
// (which beeps). `classHelpRecord` is the help of the class list.
std::optional<PlacedAttribute> AttributeForTyped(KbEditor& ed, const foundation::FieldResult& field,
                                                 const std::vector<std::string>& classes,
                                                 const std::string& currentWording,
                                                 int classHelpRecord,
                                                 const std::function<void()>& redraw);
// Takes the last pending attribute back when it is `attribute` (its entry was not placed).
void DropPendingAttribute(KbEditor& ed, int attribute);
// The wording of an attribute, pending or written.
std::string WordingOf(KbEditor& ed, int attribute);

// A class file's lines (number and wording), chosen by their number in the list: the
// attribute, or nothing after Esc or an empty Enter.
std::optional<int> ChooseFromClass(KbEditor& ed, const std::string& classification, int helpRecord);

// The entry of `attribute` with the essential mark and sensitivity asked; nothing after Esc
// in the essential question. `essential` is asked unless already known (a created attribute).
std::optional<knowledge_base::AttributeEntry> AskMarks(KbEditor& ed, int attribute,
                                                       std::optional<bool> essential);

}  // namespace zel::kb_editor
