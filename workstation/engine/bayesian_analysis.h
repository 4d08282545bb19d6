#pragma once
// The Bayesian analysis: candidates start from their priors, each entered attribute multiplies
// them by its sensitivity for the disease (present) or its complement (absent), and the
// probabilities are normalised after every attribute. When the priors sum to less than 1, an
// entry for all other diseases (number 1201) takes the rest. Single precision throughout.
#include <vector>

#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_source.h"

namespace zel::workstation::engine {

inline constexpr int kBayesCandidateLimit = 55;
inline constexpr int kBayesChosenLimit = 10;
inline constexpr float kPrevalenceUnit = 0.000016f;
// The factor of a candidate whose disease list lacks an entered attribute: half the lowest
// sensitivity a record can hold (10 %), or its complement for an absent attribute.
inline constexpr float kMissingPresentFactor = 0.05f;

// (PrevalenceTable(d) + 32768) x 0.000016.
float PriorProbability(const AnalysisState& state, int disease);
// Stores a typed prior for the rest of the run: at least 0.000016 and at most 1,
// p / 0.000016 - 32768 rounded.
void StorePrior(AnalysisState& state, int disease, float prior);

// Whether disease d may join the diseases chosen so far: a disease number 1 ... 1200 not
// chosen yet (the entry for all other diseases is no disease).
bool CanChooseForBayes(const std::vector<int>& chosen, int disease);

// How many diseases of the current General, Weighted or Bayesian list can be used: its size,
// at most 55 (a Bayesian list counts its chosen diseases only).
int CurrentListCount(const AnalysisState& state);
// Its first n diseases, passing over the entry for all other diseases.
std::vector<int> FirstDiseasesOfList(const AnalysisState& state, int n);

// Computes the Bayesian list for the given diseases, with the entered attributes in their
// present order. At most 55 are used; a repeated disease, the number 1201 or a number outside
// 1 ... 1200 is passed over. The diseases are taken by value: positions chosen from the current
// Bayesian list are turned into diseases before the call, so they name the diseases that stood
// there before this computation. Sets BayesDiseases, BayesProbabilities, BayesCount,
// OtherEntry, PrevalenceTable(1201) with the extra entry, and ResultMode Bayesian.
void ComputeBayes(AnalysisState& state, KnowledgeSource& source, const std::vector<int>& diseases);

// P x 100 rounded.
int ProbabilityPercent(float probability);

}  // namespace zel::workstation::engine
