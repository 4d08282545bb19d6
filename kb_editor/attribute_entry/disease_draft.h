#pragma once
// The disease being created, as the editor holds it between its screens, and its form in the
// shared state, in which it survives the visit to the document editor.
#include <array>
#include <string>
#include <vector>

#include "foundation/shared_state.h"
#include "knowledge_base/disease_records.h"

namespace zel::kb_editor {

enum class AssociationList { kPredisposing = 0, kSimilar = 1, kComplication = 2 };

struct DiseaseDraft {
  std::string name;
  std::string prevalenceText;  // as typed, "" until entered
  std::string icd;
  std::string drg;
  std::vector<knowledge_base::AttributeEntry> entries;  // in the order placed
  std::array<std::vector<std::string>, 3> associations;
  std::vector<std::string> comments;
  // The comments' last line was the editor's open line when it was left with Esc.
  std::string committedOpenLine;

  bool Chosen(int attribute) const;
  bool operator==(const DiseaseDraft&) const = default;
};

// Into the shared state's disease items (and the comment lines into its editing items); the
// classifications and attributes created on the way are kept there already.
void StoreDraft(const DiseaseDraft& draft, foundation::SharedState& state);
// Back from them; damaged items (a record of another layout) give what can be read.
DiseaseDraft LoadDraft(const foundation::SharedState& state);

}  // namespace zel::kb_editor
