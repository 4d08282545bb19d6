#include "workstation/engine/bayesian_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "workstation/engine/codes.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation/engine/gap_sort.h"
#include "workstation/engine/result_lists.h"

namespace zel::workstation::engine {

float PriorProbability(const AnalysisState& state, int disease) {
  return static_cast<float>(state.PrevalenceTable.at(disease) + 32768) * kPrevalenceUnit;
}

void StorePrior(AnalysisState& state, int disease, float prior) {
  if (!(prior >= kPrevalenceUnit)) prior = kPrevalenceUnit;  // also a NaN
  if (prior > 1.0f) prior = 1.0f;
  state.PrevalenceTable.at(disease) =
      static_cast<int16_t>(RoundHalfAway(prior / kPrevalenceUnit - 32768.0f));
}

bool CanChooseForBayes(const std::vector<int>& chosen, int disease) {
  return disease >= 1 && disease <= kMaxDiseaseNumber &&
         std::find(chosen.begin(), chosen.end(), disease) == chosen.end();
}

int CurrentListCount(const AnalysisState& state) {
  // A Bayesian list offers its chosen diseases, without the entry for all other diseases.
  const int count = state.ResultMode == Analysis::kBayesian ? state.BayesCount
                    : state.ResultMode == Analysis::kPaired ? 0
                                                            : state.ListCount(state.ResultMode);
  return std::min(count, kBayesCandidateLimit);
}

std::vector<int> FirstDiseasesOfList(const AnalysisState& state, int n) {
  std::vector<int> diseases;
  for (int k = 1; static_cast<int>(diseases.size()) < n; ++k) {
    const int d = DiseaseAtResultPosition(state, k);
    if (d == 0) break;
    if (d != kOtherDiseases) diseases.push_back(d);
  }
  return diseases;
}

namespace {

// value / sum for every value, four at a time: each quotient is the one division gives.
void DivideAll(std::vector<float>& values, float sum) {
  using Lanes = float __attribute__((vector_size(16)));
  const size_t n = values.size();
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    Lanes v;
    std::memcpy(&v, values.data() + i, sizeof v);
    v /= sum;
    std::memcpy(values.data() + i, &v, sizeof v);
  }
  for (; i < n; ++i) values[i] /= sum;
}

}  // namespace

void ComputeBayes(AnalysisState& state, KnowledgeSource& source,
                  const std::vector<int>& requested) {
  std::vector<int> chosen;
  for (int d : requested) {
    if (static_cast<int>(chosen.size()) == kBayesCandidateLimit) break;
    if (CanChooseForBayes(chosen, d)) chosen.push_back(d);
  }
  const int n = static_cast<int>(chosen.size());
  // Worked on aside and stored only when every list has been read: a read given up half-way
  // leaves the earlier Bayesian list whole, never diseases without probabilities.
  std::vector<int16_t> diseases;
  std::vector<float> p;
  float sum = 0.0f;
  for (int d : chosen) {
    diseases.push_back(static_cast<int16_t>(d));
    p.push_back(PriorProbability(state, d));
    sum += p.back();
  }
  const bool otherEntry = n > 0 && sum < 1.0f;
  if (otherEntry) {
    p.push_back(1.0f - sum);
    diseases.push_back(kOtherDiseases);
    sum = 1.0f;
  }
  const int m = static_cast<int>(p.size());
  for (float& value : p) value /= sum;
  const float otherPrior = otherEntry ? p[n] : 0.0f;

  // Each candidate's position + 1 by disease number (0 = no candidate), and the first
  // reference of each candidate in the attribute's list (0 = not listed) at its position.
  // The references of other diseases are passed over by a branch that is rarely taken (at
  // most 55 candidates of 1200 diseases); storing them all into one spare entry instead made
  // every reference wait for the store before it.
  std::array<uint8_t, kTableSize> candidateOf{};
  for (int k = 0; k < n; ++k) candidateOf[diseases[k]] = static_cast<uint8_t>(k + 1);
  std::array<int16_t, kBayesCandidateLimit> referenceOf{};
  DiseaseList list;
  list.entries.reserve(400);
  for (const std::string& text : state.EnteredAttributes()) {
    if (n == 0) break;  // nothing to weigh: no list is read
    const bool absent = IsAbsent(text);
    const bool essential = IsEssential(text);
    source.ReadDiseaseList(AttributeNumberOf(text), list);
    for (int16_t v : list.entries) {
      // A negative reference gives a number past every disease, as it names none.
      const int d = static_cast<uint16_t>(v) / 10;
      if (static_cast<unsigned>(d - 1) >= static_cast<unsigned>(kMaxDiseaseNumber)) continue;
      if (const int candidate = candidateOf[d]; candidate != 0) {
        int16_t& first = referenceOf[candidate - 1];
        first = first == 0 ? v : first;
      }
    }
    sum = 0.0f;
    for (int k = 0; k < n; ++k) {
      const int16_t v = referenceOf[k];
      referenceOf[k] = 0;
      if (v != 0) {
        const float f = static_cast<float>(v % 10) * 0.1f + 0.1f;
        p[k] *= absent ? 1.0f - f : f;
      } else if (essential) {
        p[k] = 0.0f;
      } else {
        p[k] *= absent ? 1.0f - kMissingPresentFactor : kMissingPresentFactor;
      }
      sum += p[k];
    }
    if (otherEntry) {
      if (list.ListLength() > 0) {
        const float g = std::min(1.0f / std::pow(static_cast<float>(list.ListLength()), 0.33f),
                                 state.OtherDiseaseLimit);
        p[n] *= absent ? g : 1.0f - g;
      }
      sum += p[n];
    }
    if (sum == 0.0f) sum = 1.0f;
    DivideAll(p, sum);
  }

  GapSortDescending(p, m, diseases);
  if (otherEntry) {
    // The extra entry's share after the priors, kept so that it can be shown like a prevalence.
    state.PrevalenceTable[kOtherDiseases] =
        static_cast<int16_t>(std::trunc(otherPrior / kPrevalenceUnit - 32768.0f));
  }
  state.BayesDiseases = std::move(diseases);
  state.BayesProbabilities = std::move(p);
  state.OtherEntry = otherEntry;
  state.BayesCount = n;
  state.ResultMode = Analysis::kBayesian;
}

int ProbabilityPercent(float probability) {
  return static_cast<int>(RoundHalfAway(probability * 100.0f));
}

}  // namespace zel::workstation::engine
