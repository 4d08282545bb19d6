/*
 * Moves a disease draft between the editor's struct and the disease and editing items of the
 * shared state. StoreDraft and LoadDraft mirror each other field by field, so a field added to one
 * belongs in the other. The three association lists go by position 0, 1 and 2, the values of
 * AssociationList.
 */
#include "kb_editor/attribute_entry/disease_draft.h"

#include <algorithm>

namespace zel::kb_editor {
namespace kb = zel::knowledge_base;

bool DiseaseDraft::Chosen(int attribute) const {
  return std::any_of(entries.begin(), entries.end(),
                     [attribute](const kb::AttributeEntry& e) { return e.attribute == attribute; });
}

void StoreDraft(const DiseaseDraft& draft, foundation::SharedState& state) {
  foundation::DiseaseWork& work = state.disease;
  work.CurrentDiseaseName = draft.name;
  work.PrevalenceText = draft.prevalenceText;
  work.IcdText = draft.icd;
  work.DrgText = draft.drg;
  work.NewAttributeList = kb::EncodeAttributeList(draft.entries);
  work.NewAttributeCount = static_cast<int>(draft.entries.size());
  // Derived from the entries; LoadDraft does not read it back.
  work.ChosenAttributes.clear();
  for (const kb::AttributeEntry& entry : draft.entries)
    work.ChosenAttributes.push_back(entry.attribute);
  work.PredisposingLines = draft.associations[0];
  work.SimilarLines = draft.associations[1];
  work.ComplicationLines = draft.associations[2];
  state.editing.CommentLines = draft.comments;
  state.editing.SavedOpenLine = draft.committedOpenLine;
}

DiseaseDraft LoadDraft(const foundation::SharedState& state) {
  const foundation::DiseaseWork& work = state.disease;
  DiseaseDraft draft;
  draft.name = work.CurrentDiseaseName;
  draft.prevalenceText = work.PrevalenceText;
  draft.icd = work.IcdText;
  draft.drg = work.DrgText;
  // A list of another length is not decoded, and the draft then has no entries.
  if (work.NewAttributeList.size() == 100) {
    draft.entries = kb::DecodeAttributeList(work.NewAttributeList);
    // The stored count limits the list: five decoded entries with a count of 3 keep the first
    // three, and a count of -1 becomes 0 instead of a huge size_t.
    if (static_cast<int>(draft.entries.size()) > work.NewAttributeCount)
      draft.entries.resize(static_cast<size_t>(std::max(0, work.NewAttributeCount)));
  }
  draft.associations = {work.PredisposingLines, work.SimilarLines, work.ComplicationLines};
  draft.comments = state.editing.CommentLines;
  draft.committedOpenLine = state.editing.SavedOpenLine;
  return draft;
}

}  // namespace zel::kb_editor
