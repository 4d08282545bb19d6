/*
 * Maps positions of the list on display to diseases, and on that basis excludes diagnoses and
 * repeats the analysis. ResultMode decides which list is meant and which analysis runs again.
 */
#include "workstation/engine/result_lists.h"

#include "workstation/engine/general_analysis.h"
#include "workstation/engine/weighted_analysis.h"

namespace zel::workstation::engine {

int DiseaseAtResultPosition(const AnalysisState& state, int position) {
  const std::vector<int16_t>* list = state.ListDiseases(state.ResultMode);
  if (list == nullptr || position < 1 || position > static_cast<int>(list->size())) return 0;
  return (*list)[position - 1];
}

bool ExcludeResultPosition(AnalysisState& state, int position) {
  if (state.ResultMode != Analysis::kGeneral && state.ResultMode != Analysis::kWeighted)
    return false;
  const int disease = DiseaseAtResultPosition(state, position);
  // 0 stands for no disease here, so a position outside the list excludes nothing.
  if (disease == 0) return false;
  state.ExcludeDisease(disease);
  return true;
}

void RerunAfterDeletion(AnalysisState& state, KnowledgeSource& source) {
  // Taken before clearing, so the choice below rests on the mode the user was in.
  const Analysis mode = state.ResultMode;
  state.ClearResultLists();
  if (mode == Analysis::kWeighted) {
    WeightedAnalysis(state, source);
  } else {
    GeneralAnalysis(state, source);
  }
}

}  // namespace zel::workstation::engine
