#pragma once
// The changes of an existing disease, each keeping both directions of the attribute relation,
// the arrays and the counts in step. Run each inside one Edit (edit.h); a change that returns
// a refusal has changed nothing when the caller abandons the Edit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge_base/disease_creation.h"
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/key_file.h"

namespace zel::knowledge_base {

// Appends `added` to the list of disease `d` (an entry refused by a list limit is left out,
// its message returned). `newAttributes` attributes beyond AttributeCount are being created
// with the change (the caller writes them next).
std::vector<std::string> AddAttributesToDisease(const KnowledgeBase& kb, DiseaseLists& lists,
                                                const Counts& counts, int d,
                                                const std::vector<AttributeEntry>& added,
                                                int newAttributes);

// Takes the entries at `positions` (1-based, distinct) out of d's list, the following entries
// moving up. Returns the messages of lists that could not move down a size.
std::vector<std::string> RemoveAttributesFromDisease(const KnowledgeBase& kb, DiseaseLists& lists,
                                                     const Counts& counts, int d,
                                                     const std::vector<int>& positions);

// Whether `attribute`'s list can take one more reference; the limit message when not.
std::optional<std::string> RoomForReference(const DiseaseLists& lists, int attribute,
                                            const std::string& dataBaseName,
                                            const std::string& callSuffix, int16_t reference);

struct Substitution {
  std::optional<std::string> refused;  // nothing was changed
  std::vector<std::string> messages;   // of a list that could not move down a size
};
// Replaces entry `position` (1-based) of d's list in place by `replacement`: the old reference
// leaves the old attribute's list, the new one joins the new attribute's. The new attribute's
// room is checked first. `newAttributes` as for AddAttributesToDisease.
Substitution SubstituteAttribute(const KnowledgeBase& kb, DiseaseLists& lists, const Counts& counts,
                                 int d, int position, const AttributeEntry& replacement,
                                 int newAttributes, const std::string& callSuffix);

void RenameDisease(const KnowledgeBase& kb, const Counts& counts, int d, const std::string& name,
                   std::string_view alphabet);
void ChangePrevalence(const KnowledgeBase& kb, const Counts& counts, int d, int prevalenceCode);

}  // namespace zel::knowledge_base
