// `zelkb evaluate` on the synthetic data base at the limits (1200 diseases, 1200 attributes):
// 10,000 cases of 100 attributes each. Targets: the four analyses of a case within 6x of one
// General analysis, and the run over all cases linear in the number of threads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/synth.h"
#include "platform/drives.h"
#include "tools/zelkb/evaluate_ranks.h"
#include "workstation/engine/general_analysis.h"
#include "workstation/engine/knowledge_files.h"

namespace fs = std::filesystem;
using namespace zel::zelkb;
using namespace zel::zelkb::evaluate;

namespace {

constexpr int kCases = 10000;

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

// The data base, built once, and the cases: 100 distinct attributes each, one in ten absent,
// the diagnosis one of the diseases with attributes.
struct Bench {
  Bench() {
    std::string pattern = (fs::temp_directory_path() / "zel-evaluate-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    BuildKnowledgeBase(SynthesizeKnowledgeBase(), dir / "kb");
    drives = std::make_unique<zel::platform::Drives>(dir / "kb");
    kb = std::make_unique<zel::knowledge_base::KnowledgeBase>(*drives, "C:", "C:", "zel");
    SplitMix random(20261231);
    cases.resize(kCases);
    for (int i = 0; i < kCases; ++i) {
      Case& c = cases[i];
      c.id = std::to_string(i + 1);
      c.diagnosis = static_cast<int>(random.Next() % 1160) + 1;
      std::vector<bool> used(1201, false);
      while (c.attributes.size() < 100) {
        const int a = static_cast<int>(random.Next() % 1200) + 1;
        if (used[a]) continue;
        used[a] = true;
        char text[8];
        std::snprintf(text, sizeof text, "%c%05d", random.Next() % 10 == 0 ? '-' : '+', a);
        c.attributes.push_back(text);
      }
    }
    // One General analysis per case as the workstation runs it, reading the files: the
    // yardstick of the ratio below.
    namespace eng = zel::workstation::engine;
    eng::KnowledgeFiles files(*kb);
    eng::AnalysisState loaded;
    eng::LoadAnalysisData(loaded, *kb, files);
    constexpr int kSample = 1000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSample; ++i) {
      eng::AnalysisState state = loaded;
      for (const std::string& text : cases[i].attributes) state.AddEnteredAttribute(text);
      eng::GeneralAnalysis(state, files);
      benchmark::DoNotOptimize(state.GeneralDiseases.data());
    }
    generalSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kSample;
    // The same through the evaluator, its records already kept: the engine's work alone.
    CaseEvaluator evaluator(*kb);
    for (int i = 0; i < kSample; ++i) benchmark::DoNotOptimize(evaluator.GeneralRank(cases[i]));
    const auto again = std::chrono::steady_clock::now();
    for (int i = 0; i < kSample; ++i) benchmark::DoNotOptimize(evaluator.GeneralRank(cases[i]));
    keptGeneralSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count() / kSample;
  }
  ~Bench() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
  std::unique_ptr<zel::platform::Drives> drives;
  std::unique_ptr<zel::knowledge_base::KnowledgeBase> kb;
  std::vector<Case> cases;
  double generalSeconds = 0;
  double keptGeneralSeconds = 0;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

// One General analysis through the evaluator (the data base's records read once and kept).
void BM_OneGeneralAnalysis(benchmark::State& state) {
  Bench& b = Shared();
  CaseEvaluator evaluator(*b.kb);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(evaluator.GeneralRank(b.cases[i++ % kCases]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneGeneralAnalysis)->Unit(benchmark::kMicrosecond);

// The four analyses of one case; x_general is its time over that of one General analysis as
// the workstation runs it (reading the list files for every attribute), x_kept_general over
// one General analysis from records already in memory.
void BM_FourAnalysesPerCase(benchmark::State& state) {
  Bench& b = Shared();
  CaseEvaluator evaluator(*b.kb);
  size_t i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(evaluator.Evaluate(b.cases[i++ % kCases]));
  const double perCase =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  state.counters["x_general"] = perCase / b.generalSeconds;
  state.counters["x_kept_general"] = perCase / b.keptGeneralSeconds;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourAnalysesPerCase)->Unit(benchmark::kMicrosecond);

// All 10,000 cases on N threads; cases_per_s should grow with N up to the number of cores.
void BM_EvaluateTenThousandCases(benchmark::State& state) {
  Bench& b = Shared();
  const int jobs = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateCases(*b.kb, b.cases, jobs));
  state.counters["cases_per_s"] =
      benchmark::Counter(static_cast<double>(kCases) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["us_per_case"] =
      benchmark::Counter(static_cast<double>(kCases) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EvaluateTenThousandCases)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
