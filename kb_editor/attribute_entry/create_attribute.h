#pragma once
// A new attribute created while attributes are placed in a disease's list: perhaps in a new
// classification, with its wording and cost. It stays pending until the disease is saved.
#include <optional>
#include <string>

#include "kb_editor/kb_editor.h"
#include "knowledge_base/disease_creation.h"

namespace zel::kb_editor {

struct CreatedAttribute {
  int attribute = 0;    // a pending number, or an existing attribute chosen instead
  bool pending = true;  // false: the user took a similar existing attribute
  std::string wording;
  bool essential = false;  // asked for a pending one
};

// Asks for the classification (a new one, or one by number; `classification` when the caller
// already knows it), the wording (refused when it exists or is pending), perhaps a similar
// existing attribute instead, the cost and the essential mark. A pending attribute (and a new
// classification) is added to `pending`. Nothing after Esc (nothing added).
// `currentWording` is shown during a substitution.
std::optional<CreatedAttribute> CreateAttributeInList(
    KbEditor& ed, knowledge_base::PendingItems& pending,
    const std::optional<std::string>& classification, const std::string& currentWording = "");

// The classifications the user chooses from: the existing ones, then the pending ones.
std::vector<std::string> AllClassifications(const KbEditor& ed,
                                            const knowledge_base::PendingItems& pending);

}  // namespace zel::kb_editor
