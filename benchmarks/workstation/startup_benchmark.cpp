// infer's start-up to the main menu, headless, on the synthetic data base at the limits
// (1200 diseases and attributes, every list file slot in use). Target: under 20 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/synth.h"
#include "platform/headless.h"
#include "tests/common/temp_dir.h"
#include "workstation/startup/start_workstation.h"

namespace {

std::filesystem::path SynthDirectory() {
  static const zel::testing::TempDir directory("zel-workstation-bench");
  static const bool written = [] {
    zel::zelkb::WriteKnowledgeBase(zel::zelkb::SynthesizeKnowledgeBase(), directory.path(), true);
    return true;
  }();
  (void)written;
  return directory.path();
}

void BM_StartupToMainMenu(benchmark::State& state) {
  const std::filesystem::path directory = SynthDirectory();
  for (auto _ : state) {
    zel::platform::HeadlessMachine headless(directory);
    zel::workstation::Workstation ws(headless.machine());
    try {
      zel::workstation::StartWorkstation(ws);
      zel::workstation::RunScreens(ws, zel::workstation::Next::kMainMenu);
    } catch (const zel::platform::ScriptExhausted&) {
      // The main menu waits for its first key.
    }
    if (ws.data.DiseaseCount != 1200) state.SkipWithError("the synthetic data base did not load");
    benchmark::DoNotOptimize(ws.analysis.PrevalenceTable.data());
  }
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
