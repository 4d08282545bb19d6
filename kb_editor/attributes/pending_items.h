#pragma once
// Classifications and attributes created in this run and not written yet. They travel in the
// shared state (to kbaux and editr and back) and are written together by WritePendingItems
// when the disease or the attribute that introduced them is saved.
#include <optional>
#include <string>
#include <vector>

#include "kb_editor/kb_editor.h"
#include "knowledge_base/key_file.h"

namespace zel::kb_editor {

struct PendingAttribute {
  int number = 0;              // AttributeCount + its position among the pending ones
  std::string wording;         // as it will be stored
  std::string classification;  // by name: "class." is re-sorted before the number is used
  std::string costText;        // as typed ("0000.00" by default)
  bool operator==(const PendingAttribute&) const = default;
};

// The shared state's form: fields separated by tabs (no stored text holds a control
// character). Nothing for a text that is not one.
std::string EncodePending(const PendingAttribute& attribute);
std::optional<PendingAttribute> DecodePending(const std::string& text);

std::vector<PendingAttribute> PendingAttributes(const KbEditor& ed);
void AddPending(KbEditor& ed, const PendingAttribute& attribute);

// The classifications as the menus number them: those of "class.", then the pending ones.
std::vector<std::string> AllClassifications(const KbEditor& ed);
// The next future attribute number.
int NextAttributeNumber(const KbEditor& ed);

// Writes the pending classifications and attributes, then "key." (`counts` updated); run it
// inside one edit (RunEdit). The pending lists stay until the main menu resets them.
void WritePendingItems(KbEditor& ed, knowledge_base::Counts& counts);

}  // namespace zel::kb_editor
