// `zelkb evaluate` on two case sets: the shipped cases on the sample data base and 10,000
// random cases of 100 attributes on the synthetic data base at the limits. Like is compared
// with like, each pass over the same cases, medians of the repetitions:
//   x_general_files  the four analyses of a case reading the files, over one General
//                    analysis reading the files (goal: within 4x);
//   x_general_kept   the same, both from the evaluation's kept records;
//   x_evaluate       the four analyses as `zelkb evaluate` runs them (kept records) over one
//                    General analysis reading the files, as the workstation runs it.
// And the run over all synthetic cases on 1, 2, 4, 8 and all threads (goal: within 80% of
// linear speed-up up to min(8, cores)).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "benchmarks/common/timing.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/source_parser.h"
#include "knowledge_base/file_set/synth.h"
#include "platform/drives.h"
#include "tests/common/temp_dir.h"
#include "tests/engine/synth_cases.h"
#include "tools/zelkb/evaluate_cases.h"
#include "tools/zelkb/evaluate_ranks.h"
#include "workstation/engine/general_analysis.h"
#include "workstation/engine/knowledge_files.h"

namespace fs = std::filesystem;
using namespace zel::zelkb;
using namespace zel::zelkb::evaluate;
namespace eng = zel::workstation::engine;

namespace {

constexpr int kSynthCases = 10000;

// A data base built into a temporary folder and its cases.
struct CaseSet {
  explicit CaseSet(bool synthetic) {
    const fs::path source = ZEL_SOURCE_DIR;
    if (synthetic) {
      BuildKnowledgeBase(SynthesizeKnowledgeBase(), dir / "kb");
      cases = eng::testing::SynthCases(kSynthCases);
    } else {
      const auto parsed = ParseSourceFile(source / "data/sample.kbsrc");
      if (!parsed.errors.empty()) std::abort();
      BuildKnowledgeBase(parsed.model, dir / "kb");
    }
    drives = std::make_unique<zel::platform::Drives>(dir / "kb");
    kb = std::make_unique<zel::knowledge_base::KnowledgeBase>(*drives, "C:", "C:", "zel");
    if (!synthetic) {
      CodeMaps maps;
      maps.findings = ReadMappingFile(source / "data/finding-codes.csv", "code,attribute");
      maps.conditions = ReadMappingFile(source / "data/condition-codes.csv", "condition,disease");
      DataBaseShape shape;
      shape.attributeCount = 1200;
      shape.diseaseExists.assign(1201, true);
      cases = ReadCaseFile(source / "data/cases-synthetic.csv", maps, shape).cases;
    }
  }
  zel::testing::TempDir temp{"zel-evaluate-bench"};
  const fs::path dir = temp.path();
  std::unique_ptr<zel::platform::Drives> drives;
  std::unique_ptr<zel::knowledge_base::KnowledgeBase> kb;
  std::vector<Case> cases;
};

CaseSet& Set(bool synthetic) {
  static CaseSet sample(false);
  static CaseSet synth(true);
  return synthetic ? synth : sample;
}

using zel::benchmarks::Median;

template <class Pass>
double Timed(Pass pass) {
  const auto start = std::chrono::steady_clock::now();
  pass();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration is four passes over the same cases (at most 1,000): one General analysis
// per case and the four analyses per case, each from the files and from kept records. The
// time reported is the pass of the four analyses from kept records, as the evaluation runs
// them; the counters are per case.
void BM_FourAnalysesAgainstGeneral(benchmark::State& bench) {
  CaseSet& set = Set(bench.range(0) != 0);
  const size_t n = std::min<size_t>(set.cases.size(), 1000);
  eng::KnowledgeFiles files(*set.kb);
  eng::AnalysisState loaded;
  eng::LoadAnalysisData(loaded, *set.kb, files);
  eng::AnalysisState state;
  CaseEvaluator kept(*set.kb);
  for (size_t i = 0; i < n; ++i) benchmark::DoNotOptimize(kept.Evaluate(set.cases[i]));

  std::vector<double> generalFiles, fourFiles, generalKept, fourKept;
  for (auto _ : bench) {
    generalFiles.push_back(Timed([&] {
      for (size_t i = 0; i < n; ++i) {
        state = loaded;
        for (const std::string& text : set.cases[i].attributes) state.AddEnteredAttribute(text);
        eng::GeneralAnalysis(state, files);
        benchmark::DoNotOptimize(state.GeneralDiseases.data());
      }
    }));
    fourFiles.push_back(Timed([&] {
      for (size_t i = 0; i < n; ++i) {
        benchmark::DoNotOptimize(RankCase(loaded, state, files, set.cases[i]));
      }
    }));
    generalKept.push_back(Timed([&] {
      for (size_t i = 0; i < n; ++i) benchmark::DoNotOptimize(kept.GeneralRank(set.cases[i]));
    }));
    fourKept.push_back(Timed([&] {
      for (size_t i = 0; i < n; ++i) benchmark::DoNotOptimize(kept.Evaluate(set.cases[i]));
    }));
    bench.SetIterationTime(fourKept.back());
  }
  const double perCase = 1e6 / static_cast<double>(n);
  bench.counters["cases"] = static_cast<double>(n);
  bench.counters["general_files_us"] = Median(generalFiles) * perCase;
  bench.counters["four_files_us"] = Median(fourFiles) * perCase;
  bench.counters["x_general_files"] = Median(fourFiles) / Median(generalFiles);
  bench.counters["general_kept_us"] = Median(generalKept) * perCase;
  bench.counters["four_kept_us"] = Median(fourKept) * perCase;
  bench.counters["x_general_kept"] = Median(fourKept) / Median(generalKept);
  bench.counters["x_evaluate"] = Median(fourKept) / Median(generalFiles);
}
BENCHMARK(BM_FourAnalysesAgainstGeneral)
    ->ArgName("synth")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// All 10,000 synthetic cases on N threads; cases_per_s should grow with N up to the cores.
void BM_EvaluateTenThousandCases(benchmark::State& state) {
  CaseSet& set = Set(true);
  const int jobs = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateCases(*set.kb, set.cases, jobs));
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
  state.counters["cases_per_s"] =
      benchmark::Counter(static_cast<double>(kSynthCases) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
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
