// The analyses on a data base at the format's limits with 100 entered attributes, each
// against its floor: plain pread of exactly the records it reads (read_floor.h), medians of
// the same repetitions. Goals: General, Weighted and Bayesian within 1.5x of the floor,
// Paired within 2x. Also the start-up load of what the analyses need against reading the
// same files whole.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "benchmarks/engine/read_floor.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_lists.h"
#include "platform/drives.h"
#include "tests/engine/kb_fixture.h"
#ifdef ZEL_ENGINE_BENCH_SYNTH
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/synth.h"
#endif
#include "tests/common/temp_dir.h"
#include "workstation/engine/bayesian_analysis.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation/engine/general_analysis.h"
#include "workstation/engine/knowledge_files.h"
#include "workstation/engine/paired_analysis.h"
#include "workstation/engine/weighted_analysis.h"

namespace zel::workstation::engine {
namespace {

using knowledge_base::AttributeEntry;
using testing::FixtureDisease;
using testing::KnowledgeBaseFixture;

// The data base at the limits: the knowledge-base tool's synth when it is built in, otherwise
// the same shape written here: 50 lists of 400 references, 250 of 80 and 900 of 20 (every
// slot of the three list files, 58000 references).
#ifdef ZEL_ENGINE_BENCH_SYNTH
class LimitsBase {
 public:
  LimitsBase() : dir_("zel-engine-synth") {
    zelkb::KbModel model = zelkb::SynthesizeKnowledgeBase();
    model.inferenceLimit = "0.9";
    zelkb::WriteKnowledgeBase(model, dir_.path(), false);
    drives_ = std::make_unique<platform::Drives>(dir_.path());
    kb_ = std::make_unique<knowledge_base::KnowledgeBase>(*drives_, "C:", "C:", model.name);
  }
  const knowledge_base::KnowledgeBase& kb() const { return *kb_; }

 private:
  zel::testing::TempDir dir_;
  std::unique_ptr<platform::Drives> drives_;
  std::unique_ptr<knowledge_base::KnowledgeBase> kb_;
};
#else
constexpr int kDiseases = 1200;
constexpr int kAttributes = 1200;

int ListSizeOf(int attribute) {
  if (attribute <= knowledge_base::kMaxLongLists) return knowledge_base::kLongSlots;
  if (attribute <= knowledge_base::kMaxLongLists + knowledge_base::kMaxMediumLists) {
    return knowledge_base::kMediumSlots;
  }
  return knowledge_base::kShortSlots;
}

class LimitsBase {
 public:
  LimitsBase() : fixture_("bench") {
    std::vector<FixtureDisease> diseases(kDiseases);
    for (int d = 1; d <= kDiseases; ++d) diseases[d - 1].name = "Disease " + std::to_string(d);
    int next = 0;
    for (int a = 1; a <= kAttributes; ++a) {
      for (int k = 0; k < ListSizeOf(a); ++k) {
        diseases[next].findings.push_back(
            AttributeEntry{a, 1 + (a + next) % 10, (a + next) % 17 == 0});
        next = (next + 1) % kDiseases;
      }
    }
    fixture_.Write(diseases, kAttributes, 0.9);
  }
  const knowledge_base::KnowledgeBase& kb() const { return fixture_.kb(); }

 private:
  KnowledgeBaseFixture fixture_;
};
#endif

const LimitsBase& LimitsDataBase() {
  static const LimitsBase base;
  return base;
}

// 100 attributes: 10 long, 30 medium and 60 short lists, every fifth one absent.
AnalysisState EnteredHundred(const KnowledgeFiles& files) {
  AnalysisState state;
  LoadAnalysisData(state, LimitsDataBase().kb(), files);
  std::vector<int> attributes;
  for (int a = 1; a <= 10; ++a) attributes.push_back(a * 5);
  for (int a = 0; a < 30; ++a) attributes.push_back(60 + a * 8);
  for (int a = 0; a < 60; ++a) attributes.push_back(310 + a * 15);
  for (size_t i = 0; i < attributes.size(); ++i) {
    state.AddEnteredAttribute(FormatEnteredAttribute(i % 5 == 4 ? '-' : '+', attributes[i], ""));
  }
  return state;
}

// Each repetition runs the analysis and then its floor, both timed alike; the counters are
// the medians (analysis_us, floor_us) and their ratio. The time Google Benchmark reports is
// the analysis alone.
template <class Analysis>
void RunAgainstFloor(benchmark::State& bench, Analysis analysis) {
  const auto& kb = LimitsDataBase().kb();
  KnowledgeFiles files(kb);
  AnalysisState state = EnteredHundred(files);
  measure::RecordingSource recorder(files);
  {
    AnalysisState probe = state;
    analysis(probe, recorder);
  }
  measure::ReadFloor floor(kb, files, recorder.reads());
  std::vector<double> analysisTimes;
  std::vector<double> floorTimes;
  for (auto _ : bench) {
    auto start = std::chrono::steady_clock::now();
    analysis(state, files);
    const double analysisSeconds = measure::SecondsSince(start);
    start = std::chrono::steady_clock::now();
    floor.Read();
    benchmark::DoNotOptimize(floor.data());
    floorTimes.push_back(measure::SecondsSince(start));
    analysisTimes.push_back(analysisSeconds);
    bench.SetIterationTime(analysisSeconds);
  }
  const double analysisMedian = measure::Median(analysisTimes);
  const double floorMedian = measure::Median(floorTimes);
  bench.counters["analysis_us"] = analysisMedian * 1e6;
  bench.counters["floor_us"] = floorMedian * 1e6;
  bench.counters["reads"] = static_cast<double>(floor.ReadCount());
  bench.counters["x_floor"] = floorMedian > 0 ? analysisMedian / floorMedian : 0;
}

void BM_General(benchmark::State& bench) {
  RunAgainstFloor(bench, [](AnalysisState& s, KnowledgeSource& f) { GeneralAnalysis(s, f); });
}
void BM_Paired(benchmark::State& bench) {
  RunAgainstFloor(bench, [](AnalysisState& s, KnowledgeSource& f) { PairedAnalysis(s, f); });
}
void BM_Weighted(benchmark::State& bench) {
  RunAgainstFloor(bench, [](AnalysisState& s, KnowledgeSource& f) { WeightedAnalysis(s, f); });
}
void BM_Bayesian55(benchmark::State& bench) {
  RunAgainstFloor(bench, [](AnalysisState& s, KnowledgeSource& f) {
    std::vector<int> candidates;
    for (int d = 1; d <= kBayesCandidateLimit; ++d) candidates.push_back(d * 20);
    ComputeBayes(s, f, candidates);
  });
}

// The files of the start-up load.
std::vector<const knowledge_base::FileKind*> StartUpFiles() {
  namespace kbf = knowledge_base::files;
  return {&kbf::kKey,         &kbf::kLongCodes,  &kbf::kMediumCodes,   &kbf::kShortLists,
          &kbf::kMediumLists, &kbf::kLongLists,  &kbf::kAttributeList, &kbf::kDisease,
          &kbf::kPrevalence,  &kbf::kDiseaseKeys};
}

// The start-up's floor: the same files opened, the text and array files read whole, the
// serial record of "ds." read, each with plain read/pread into one buffer and closed. With
// `paths` the names were resolved beforehand (the bare system calls); without, each is
// resolved through the drives as every reader must.
double StartUpFloorSeconds(const knowledge_base::KnowledgeBase& kb,
                           const std::vector<std::string>* paths = nullptr) {
  namespace kbf = knowledge_base::files;
  static std::array<char, 1 << 16> buffer;
  const auto start = std::chrono::steady_clock::now();
  size_t next = 0;
  for (const auto* kind : StartUpFiles()) {
    const std::string path =
        paths ? (*paths)[next++] : kb.drives().Resolve(kb.FileName(*kind)).string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    if (kind == &kbf::kShortLists) {
      benchmark::DoNotOptimize(::pread(fd, buffer.data(), 40, 1200L * 40));
    } else if (kind->recordLength == 0) {
      while (::read(fd, buffer.data(), buffer.size()) > 0) {
      }
    }
    ::close(fd);
  }
  return measure::SecondsSince(start);
}

// What the start-up loads for the analyses and the disease chooser: counts, both codes files,
// the open list files with the serial, the prevalences and the disease name keys.
void BM_StartUpLoad(benchmark::State& bench) {
  const auto& kb = LimitsDataBase().kb();
  std::vector<std::string> paths;
  for (const auto* kind : StartUpFiles()) {
    paths.push_back(kb.drives().Resolve(kb.FileName(*kind)).string());
  }
  std::vector<double> loadTimes;
  std::vector<double> floorTimes;
  std::vector<double> bareTimes;
  for (auto _ : bench) {
    const auto start = std::chrono::steady_clock::now();
    {
      KnowledgeFiles files(kb);
      AnalysisState state;
      LoadAnalysisData(state, kb, files);
      benchmark::DoNotOptimize(
          knowledge_base::ReadArrayImage(kb, knowledge_base::files::kDiseaseKeys));
    }
    const double loadSeconds = measure::SecondsSince(start);
    floorTimes.push_back(StartUpFloorSeconds(kb));
    bareTimes.push_back(StartUpFloorSeconds(kb, &paths));
    loadTimes.push_back(loadSeconds);
    bench.SetIterationTime(loadSeconds);
  }
  const double loadMedian = measure::Median(loadTimes);
  const double floorMedian = measure::Median(floorTimes);
  bench.counters["load_us"] = loadMedian * 1e6;
  bench.counters["floor_us"] = floorMedian * 1e6;
  bench.counters["x_floor"] = floorMedian > 0 ? loadMedian / floorMedian : 0;
  const double bareMedian = measure::Median(bareTimes);
  bench.counters["x_bare_floor"] = bareMedian > 0 ? loadMedian / bareMedian : 0;
}

BENCHMARK(BM_General)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paired)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Weighted)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bayesian55)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::workstation::engine

BENCHMARK_MAIN();
