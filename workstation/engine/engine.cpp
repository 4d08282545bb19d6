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

  // Each disease's standing and credit, indexed by disease number: the outcome of searching
  // the collected diseases, without the search. It also holds for the first list, so a
  // disease a damaged list names twice is credited twice but listed once.
  enum Standing : uint8_t { kNotCollected, kCollected, kExcluded };
  std::array<uint8_t, kTableSize> standing{};
  std::array<int16_t, kTableSize> creditOf{};
  for (int16_t d : state.ExcludedDiseases) {
    if (d >= 0 && d < kTableSize) standing[d] = kExcluded;
  }

  EngineCredits result;
  result.diseases.reserve(kRecordSlots);
  const auto& entered = state.EnteredAttributes();
  for (int i = 1; i <= state.EnteredCount(); ++i) {
    const std::string& text = entered[i - 1];
    const int sign = IsAbsent(text) ? -1 : 1;
    source.ReadDiseaseList(AttributeNumberOf(text), list);
    if (list.ListLength() == 0) continue;
    const bool collects = i == 1 || !essentialMode;
    const int weight = mode == Analysis::kGeneral ? 0 : WeightTerm(list.ListLength());
    const int generalCredit = sign > 0 ? 1 : 0;
    for (int16_t reference : list.entries) {
      const int d = DiseaseOfReference(reference);
      if (static_cast<unsigned>(d - 1) >= static_cast<unsigned>(kMaxDiseaseNumber)) continue;
      const int credit = mode == Analysis::kGeneral
                             ? generalCredit
                             : (weight + SensitivityOfReference(reference)) * sign;
      if (standing[d] == kCollected) {
        creditOf[d] = static_cast<int16_t>(creditOf[d] + credit);
      } else if (standing[d] == kNotCollected && collects) {
        standing[d] = kCollected;
        creditOf[d] = static_cast<int16_t>(credit);
        result.diseases.push_back(static_cast<int16_t>(d));
      }
    }
  }
  result.credits.resize(result.diseases.size());
  for (size_t k = 0; k < result.diseases.size(); ++k)
    result.credits[k] = creditOf[result.diseases[k]];
  return result;
}

}  // namespace zel::workstation::engine
