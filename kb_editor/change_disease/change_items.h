#pragma once
// The items of the change menu. Each works on disease `d` and writes its change as one change
// of the data base before it returns.
#include <vector>

#include "kb_editor/kb_editor.h"
#include "knowledge_base/disease_records.h"

namespace zel::kb_editor {

// How an item ends: the change menu again, or the main menu (B with nothing marked, C's empty
// Enter), or the program continues elsewhere (H hands the comments to editr).
enum class ItemEnd { kChangeMenu, kMainMenu, kLeft };

ItemEnd AddAttributesItem(KbEditor& ed, int d);                // A
ItemEnd DeleteAttributesItem(KbEditor& ed, int d);             // B
ItemEnd SubstituteAttributeItem(KbEditor& ed, int d);          // C
ItemEnd ChangeNameItem(KbEditor& ed, int d);                   // D
ItemEnd ChangePrevalenceItem(KbEditor& ed, int d);             // E
ItemEnd ChangeIcdItem(KbEditor& ed, int d);                    // F
ItemEnd ChangeDrgItem(KbEditor& ed, int d);                    // G
ItemEnd ChangeCommentsItem(KbEditor& ed, int d);               // H
ItemEnd ChangeAssociationItem(KbEditor& ed, int d, int list);  // I, J, K: list 0, 1, 2

// The disease's present attributes listed from row 4, numbered, the essential ones in reverse
// colours, from entry `first`; returns the entry after the last one shown.
size_t ShowAttributeList(KbEditor& ed, const std::vector<knowledge_base::AttributeEntry>& entries,
                         size_t first);
inline constexpr size_t kAttributesPerPage = 36;

// Reads d's attribute list under the central failure handling.
std::vector<knowledge_base::AttributeEntry> ReadDiseaseAttributes(KbEditor& ed, int d);

}  // namespace zel::kb_editor
