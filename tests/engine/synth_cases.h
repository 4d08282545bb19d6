#pragma once
// Cases for the synthetic data base at the limits (1200 diseases, 1200 attributes), drawn
// from a fixed seed so that every run sees the same ones: 100 distinct attributes each, one
// in ten absent, the diagnosis one of diseases 1 ... 1160. Shared by the ranks check and the
// evaluation benchmark.
//
// Random cases rarely place their diagnosis on the short lists (Weighted, Paired,
// Bayesian); cases drawn from profiles do: the diagnosis's own attributes first (one in ten
// absent, the first one essential in every fifth case), then random ones up to 100.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "knowledge_base/file_set/source_model.h"
#include "tools/zelkb/evaluate_cases.h"

namespace zel::workstation::engine::testing {

class SplitMix {
 public:
  explicit SplitMix(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t s_;
};

inline constexpr uint64_t kSynthCaseSeed = 20261231;

// `profiles` (the data base's diseases, disease d at index d - 1) makes profile cases;
// without it every case is random.
inline std::vector<zelkb::evaluate::Case> SynthCases(
    int count, const std::vector<zelkb::DiseaseDef>* profiles = nullptr,
    uint64_t seed = kSynthCaseSeed) {
  SplitMix random(seed);
  std::vector<zelkb::evaluate::Case> cases(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    zelkb::evaluate::Case& c = cases[static_cast<size_t>(i)];
    c.id = std::to_string(i + 1);
    c.diagnosis = static_cast<int>(random.Next() % 1160) + 1;
    std::vector<bool> used(1201, false);
    auto enter = [&](char marker, int a) {
      used[static_cast<size_t>(a)] = true;
      char text[8];
      std::snprintf(text, sizeof text, "%c%05d", marker, a);
      c.attributes.push_back(text);
    };
    if (profiles != nullptr && static_cast<size_t>(c.diagnosis) <= profiles->size()) {
      const bool essential = random.Next() % 5 == 0;
      for (const zelkb::Finding& f : (*profiles)[static_cast<size_t>(c.diagnosis - 1)].findings) {
        if (used[static_cast<size_t>(f.attribute)] || c.attributes.size() == 100) continue;
        const char marker = essential && c.attributes.empty() ? '*'
                            : random.Next() % 10 == 0         ? '-'
                                                              : '+';
        enter(marker, f.attribute);
      }
    }
    while (c.attributes.size() < 100) {
      const int a = static_cast<int>(random.Next() % 1200) + 1;
      if (used[static_cast<size_t>(a)]) continue;
      enter(random.Next() % 10 == 0 ? '-' : '+', a);
    }
  }
  return cases;
}

}  // namespace zel::workstation::engine::testing
