#pragma once
// The workstation's analysis state: the patient's entered attributes, the excluded diseases,
// the four result lists and the prevalences in memory. The entered attributes change only
// through the operations below, and every change empties the four result lists, so that no
// result of an earlier attribute list can be shown for the current one.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "workstation/engine/codes.h"

namespace zel::workstation::engine {

// The four analyses; kNone while no result list is shown.
enum class Analysis : uint8_t { kNone, kGeneral, kPaired, kWeighted, kBayesian };

enum class AddOutcome { kAdded, kDuplicate, kFull, kMalformed };

class AnalysisState {
 public:
  AnalysisState();

  // --- Entered attributes (text form of entered_attributes.h), at most 100 ---
  const std::vector<std::string>& EnteredAttributes() const { return entered_; }
  int EnteredCount() const { return static_cast<int>(entered_.size()); }
  // Refuses a malformed text, a number already entered and a 101st attribute.
  AddOutcome AddEnteredAttribute(std::string text);
  // Position 1 ... EnteredCount; false (nothing changes) otherwise.
  bool DeleteEnteredAttribute(int position);
  void ClearEnteredAttributes();
  // The patient filer's hand-over: at most 100 well-formed lines with numbers 1 ...
  // attributeCount, the first of a repeated number kept; replaces the list when at least one
  // line was given (an empty hand-over keeps the list). Returns the number taken.
  int TakeOverEnteredAttributes(const std::vector<std::string>& lines, int attributeCount);
  // Exchanges two positions (1-based): the analyses' processing order, contents unchanged.
  void SwapEnteredAttributes(int first, int second);
  // Sorts them ascending as texts (essential, then present, then absent, by number).
  void SortEnteredAttributes();

  // Empties the result lists of all four analyses.
  void ClearResultLists();
  bool HasAnyResults() const;

  // --- Diseases deleted from the General and Weighted results ---
  std::vector<int16_t> ExcludedDiseases;  // ExcludedCount = size(), at most 200
  // Appends d (when 200 are held, the 200th is replaced); a disease held already stays once.
  void ExcludeDisease(int disease);
  void ClearExclusions() { ExcludedDiseases.clear(); }
  bool IsExcluded(int disease) const;

  // --- General ---
  std::vector<int16_t> GeneralDiseases;
  std::vector<int16_t> SupportCounts;
  int SupportThreshold = 0;
  int GeneralCount() const { return static_cast<int>(GeneralDiseases.size()); }

  // --- Paired (at most 28 pairs) ---
  std::vector<int16_t> PairFirst;
  std::vector<int16_t> PairSecond;
  std::vector<int16_t> PairSupport;
  int PairCount() const { return static_cast<int>(PairFirst.size()); }

  // --- Weighted (at most 56) ---
  std::vector<int16_t> WeightedDiseases;
  std::vector<int16_t> WeightedScores;
  int WeightedCount() const { return static_cast<int>(WeightedDiseases.size()); }

  // --- Bayesian: BayesCount chosen diseases, plus the entry for all other diseases (number
  // 1201) when OtherEntry is set; positions 1 ... ListedBayesCount in probability order ---
  std::vector<int16_t> BayesDiseases;
  std::vector<float> BayesProbabilities;
  int BayesCount = 0;
  bool OtherEntry = false;
  int ListedBayesCount() const { return static_cast<int>(BayesDiseases.size()); }

  // Which result list the result screens show.
  Analysis ResultMode = Analysis::kNone;

  // Positions of an analysis's result list (the Bayesian list with its extra entry).
  int ListCount(Analysis analysis) const;
  // The diseases of a list of single diagnoses, best first; nullptr for Paired and kNone.
  const std::vector<int16_t>* ListDiseases(Analysis analysis) const;

  // Prevalence codes by disease number 0 ... 1201; typed priors replace entries for the run,
  // and element 1201 holds the prior of the entry for all other diseases.
  std::array<int16_t, kTableSize> PrevalenceTable{};
  // Upper limit of the specificity factor of the entry for all other diseases.
  float OtherDiseaseLimit = 0.0f;

 private:
  bool HoldsAttribute(int attribute) const;
  std::vector<std::string> entered_;
};

}  // namespace zel::workstation::engine
