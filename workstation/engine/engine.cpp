#include "workstation/engine/engine.h"

#include <array>

#include "workstation/engine/codes.h"
#include "workstation/engine/entered_attributes.h"

namespace zel::workstation::engine {
namespace {

// Moves the essential attribute with the shortest list (the first of equal lengths) to the
// front; returns whether the engine runs in essential mode.
bool ChooseDecidingEssential(AnalysisState& state, KnowledgeSource& source, DiseaseList& list) {
  const auto& entered = state.EnteredAttributes();
  if (entered.empty() || !IsEssential(entered[0])) return false;
  int leading = 1;
  while (leading < state.EnteredCount() && IsEssential(entered[leading])) ++leading;
  if (leading == 1) return true;  // a single essential attribute decides without a look
  int shortest = 1;
  int shortestLength = -1;
  for (int i = 1; i <= leading; ++i) {
    source.ReadDiseaseList(AttributeNumberOf(entered[i - 1]), list);
    if (shortestLength < 0 || list.ListLength() < shortestLength) {
      shortest = i;
      shortestLength = list.ListLength();
    }
  }
  if (shortest != 1) state.SwapEnteredAttributes(1, shortest);
  return true;
}

}  // namespace

EngineCredits RunEngine(AnalysisState& state, KnowledgeSource& source, Analysis mode) {
  state.SortEnteredAttributes();
  DiseaseList list;
  list.entries.reserve(400);
  const bool essentialMode = ChooseDecidingEssential(state, source, list);

  std::array<bool, kTableSize> excluded{};
  for (int16_t d : state.ExcludedDiseases) {
    if (d >= 0 && d < kTableSize) excluded[d] = true;
  }
  // Position (1-based) of each collected disease, 0 when not collected: the outcome of
  // searching the collected diseases, without the search. It also holds for the first list,
  // so a disease a damaged list names twice is credited twice but listed once.
  std::array<int16_t, kTableSize> positionOf{};

  EngineCredits result;
  result.diseases.reserve(kRecordSlots);
  result.credits.reserve(kRecordSlots);
  const auto& entered = state.EnteredAttributes();
  for (int i = 1; i <= state.EnteredCount(); ++i) {
    const std::string& text = entered[i - 1];
    const int sign = IsAbsent(text) ? -1 : 1;
    source.ReadDiseaseList(AttributeNumberOf(text), list);
    if (list.ListLength() == 0) continue;
    const int weight = mode == Analysis::kGeneral ? 0 : WeightTerm(list.ListLength());
    for (int16_t reference : list.entries) {
      const int d = DiseaseOfReference(reference);
      if (d < 1 || d > kMaxDiseaseNumber || excluded[d]) continue;
      const int credit = mode == Analysis::kGeneral
                             ? (sign > 0 ? 1 : 0)
                             : (weight + SensitivityOfReference(reference)) * sign;
      if (positionOf[d] != 0) {
        auto& total = result.credits[positionOf[d] - 1];
        total = static_cast<int16_t>(total + credit);
      } else if (i == 1 || !essentialMode) {
        result.diseases.push_back(static_cast<int16_t>(d));
        result.credits.push_back(static_cast<int16_t>(credit));
        positionOf[d] = static_cast<int16_t>(result.Count());
      }
    }
  }
  return result;
}

}  // namespace zel::workstation::engine
