// infer's start-up to the main menu, headless, on the synthetic data base at the limits
// (1200 diseases and attributes, every list file slot in use), against its floor: the files
// the start-up reads, recorded as it runs, read again with bare system calls (start_up_floor.h).
// Counters: startup_us and floor_us (medians of the iterations), x_floor their ratio, and the
// floor's files, reads and bytes. Goal: x_floor within 1.5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "benchmarks/workstation/headless_start.h"
#include "benchmarks/workstation/start_up_floor.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/synth.h"
#include "platform/read_observer.h"
#include "tests/common/temp_dir.h"

namespace {

using zel::benchmarks::Median;
using zel::benchmarks::SecondsSince;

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
  zel::platform::ReadObserver observer;
  if (zel::benchmarks::StartToMainMenu(directory, &observer).diseases != 1200) {
    state.SkipWithError("the synthetic data base did not load");
    return;
  }
  zel::benchmarks::StartUpFloor floor(observer.Events());
  std::vector<double> startTimes;
  std::vector<double> floorTimes;
  for (auto _ : state) {
    const auto started = zel::benchmarks::StartToMainMenu(directory);
    const double seconds = started.seconds;
    if (started.diseases != 1200) state.SkipWithError("the synthetic data base did not load");
    const auto floorStart = std::chrono::steady_clock::now();
    floor.Read();
    floorTimes.push_back(SecondsSince(floorStart));
    startTimes.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  const double startMedian = Median(startTimes);
  const double floorMedian = Median(floorTimes);
  state.counters["startup_us"] = startMedian * 1e6;
  state.counters["floor_us"] = floorMedian * 1e6;
  state.counters["x_floor"] = floorMedian > 0 ? startMedian / floorMedian : 0;
  state.counters["files"] = static_cast<double>(floor.FileCount());
  state.counters["reads"] = static_cast<double>(floor.ReadCount());
  state.counters["bytes"] = static_cast<double>(floor.Bytes());
}
BENCHMARK(BM_StartupToMainMenu)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
