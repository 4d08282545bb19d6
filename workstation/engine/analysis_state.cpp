/*
 * Maintains the entered attributes, the excluded diseases and the result lists of the analyses.
 * Adding, deleting, clearing and taking over attributes end in ClearResultLists, while swapping
 * and sorting only change the order and leave the results alone. Duplicates are recognised by the
 * attribute number parsed from the text, so one attribute cannot be entered both as present and as
 * absent.
 */
#include "workstation/engine/analysis_state.h"

#include <algorithm>
#include <utility>

#include "workstation/engine/entered_attributes.h"
#include "workstation/engine/gap_sort.h"

namespace zel::workstation::engine {

AnalysisState::AnalysisState() {
  entered_.reserve(kMaxEnteredAttributes);
}

bool AnalysisState::HoldsAttribute(int attribute) const {
  return std::any_of(entered_.begin(), entered_.end(),
                     [&](const std::string& text) { return AttributeNumberOf(text) == attribute; });
}

AddOutcome AnalysisState::AddEnteredAttribute(std::string text) {
  const auto parsed = ParseEnteredAttribute(text);
  // The order of the tests fixes the answer: a repeated attribute is reported as kDuplicate even
  // when the list is full. The text is moved only after all of them, so a refusal changes nothing.
  if (!parsed) return AddOutcome::kMalformed;
  if (HoldsAttribute(parsed->attribute)) return AddOutcome::kDuplicate;
  if (EnteredCount() >= kMaxEnteredAttributes) return AddOutcome::kFull;
  entered_.push_back(std::move(text));
  ClearResultLists();
  return AddOutcome::kAdded;
}

bool AnalysisState::DeleteEnteredAttribute(int position) {
  if (position < 1 || position > EnteredCount()) return false;
  entered_.erase(entered_.begin() + (position - 1));
  ClearResultLists();
  return true;
}

void AnalysisState::ClearEnteredAttributes() {
  entered_.clear();
  ClearResultLists();
}

// The new list is built aside and then replaces the old one as a whole. If lines were given but
// none is usable, the entered list becomes empty; a return of 0 therefore does not tell whether
// the old list was kept.
int AnalysisState::TakeOverEnteredAttributes(const std::vector<std::string>& lines,
                                             int attributeCount) {
  if (lines.empty()) return 0;
  std::vector<std::string> taken;
  for (const auto& line : lines) {
    // The limit counts accepted lines, so malformed or repeated ones do not use up places.
    if (static_cast<int>(taken.size()) == kMaxEnteredAttributes) break;
    const auto parsed = ParseEnteredAttribute(line);
    if (!parsed || parsed->attribute > attributeCount) continue;
    const bool repeated = std::any_of(taken.begin(), taken.end(), [&](const std::string& text) {
      return AttributeNumberOf(text) == parsed->attribute;
    });
    if (!repeated) taken.push_back(line);
  }
  entered_ = std::move(taken);
  ClearResultLists();
  return EnteredCount();
}

void AnalysisState::SwapEnteredAttributes(int first, int second) {
  // at() throws std::out_of_range for a position outside the list, including 0, so callers must
  // pass existing positions.
  std::swap(entered_.at(first - 1), entered_.at(second - 1));
}

void AnalysisState::SortEnteredAttributes() {
  GapSortAscending(entered_);
}

// ResultMode, SupportThreshold, the exclusions and the prevalences are left as they are; a caller
// that needs them reset must do so itself.
void AnalysisState::ClearResultLists() {
  GeneralDiseases.clear();
  SupportCounts.clear();
  PairFirst.clear();
  PairSecond.clear();
  PairSupport.clear();
  WeightedDiseases.clear();
  WeightedScores.clear();
  BayesDiseases.clear();
  BayesProbabilities.clear();
  BayesCount = 0;
  OtherEntry = false;
}

bool AnalysisState::HasAnyResults() const {
  // The Bayesian part looks at BayesCount and not at the list's size, so the entry for all other
  // diseases does not count as a result by itself.
  return GeneralCount() > 0 || PairCount() > 0 || WeightedCount() > 0 || BayesCount > 0;
}

void AnalysisState::ExcludeDisease(int disease) {
  if (IsExcluded(disease)) return;
  if (static_cast<int>(ExcludedDiseases.size()) < kMaxExcludedDiseases) {
    ExcludedDiseases.push_back(static_cast<int16_t>(disease));
  } else {
    // The disease that held the last place is no longer excluded after this.
    ExcludedDiseases.back() = static_cast<int16_t>(disease);
  }
}

bool AnalysisState::IsExcluded(int disease) const {
  return std::find(ExcludedDiseases.begin(), ExcludedDiseases.end(), disease) !=
         ExcludedDiseases.end();
}

namespace {

// Each analysis's list of positions: its diseases, or the first diagnoses of the pairs.
std::vector<int16_t> AnalysisState::*PositionsOf(Analysis analysis) {
  // The table is indexed by the value of Analysis, so its order must follow that enum and a new
  // analysis needs an entry here. The null entry stands for kNone and makes ListCount return 0.
  constexpr std::vector<int16_t> AnalysisState::*kPositions[] = {
      nullptr, &AnalysisState::GeneralDiseases, &AnalysisState::PairFirst,
      &AnalysisState::WeightedDiseases, &AnalysisState::BayesDiseases};
  return kPositions[static_cast<size_t>(analysis)];
}

}  // namespace

int AnalysisState::ListCount(Analysis analysis) const {
  const auto positions = PositionsOf(analysis);
  return positions ? static_cast<int>((this->*positions).size()) : 0;
}

const std::vector<int16_t>* AnalysisState::ListDiseases(Analysis analysis) const {
  // PairFirst holds just one half of each pair and must not pass for a list of single diagnoses.
  // For the other analyses the pointer leads into this object, so the list behind it empties with
  // ClearResultLists.
  if (analysis == Analysis::kPaired) return nullptr;
  const auto positions = PositionsOf(analysis);
  return positions ? &(this->*positions) : nullptr;
}

}  // namespace zel::workstation::engine
