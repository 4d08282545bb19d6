// Build and check of the synthetic data base at the limits; target under 0.5 s each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/file_set/synth.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;
using namespace zel::zelkb;

// Every benchmark's files, in one directory removed at exit.
static fs::path Dir(const char* name) {
  static const zel::testing::TempDir scratch("zelkb-bench");
  return scratch / name;
}

static void BM_BuildSynthetic(benchmark::State& state) {
  KbModel m = SynthesizeKnowledgeBase();
  fs::path dir = Dir("zelkb-bench-build");
  for (auto _ : state) {
    fs::remove_all(dir);
    BuildKnowledgeBase(m, dir);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_BuildSynthetic)->Unit(benchmark::kMillisecond);

static void BM_CheckSynthetic(benchmark::State& state) {
  fs::path dir = Dir("zelkb-bench-check");
  fs::remove_all(dir);
  BuildKnowledgeBase(SynthesizeKnowledgeBase(), dir);
  for (auto _ : state) benchmark::DoNotOptimize(CheckKnowledgeBase(dir));
  fs::remove_all(dir);
}
BENCHMARK(BM_CheckSynthetic)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
