// The analyses on a data base at the format's limits, each against its floor: the time to
// read the same records once through the same files. Target: within 3x of the floor.
// Also the start-up load of what the analyses need. Target: under 20 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_lists.h"
#include "platform/drives.h"
#include "tests/engine/kb_fixture.h"
#ifdef ZEL_ENGINE_BENCH_SYNTH
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/synth.h"
#endif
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

constexpr int kDiseases = 1200;
constexpr int kAttributes = 1200;

// The data base at the limits: the knowledge-base tool's synth when it is built in, otherwise
// the same shape written here: 50 lists of 400 references, 250 of 80 and 900 of 20 (every
// slot of the three list files, 58000 references).
#ifdef ZEL_ENGINE_BENCH_SYNTH
class LimitsBase {
 public:
  LimitsBase()
      : dir_(std::filesystem::temp_directory_path() /
             ("zel-engine-synth-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    zelkb::KbModel model = zelkb::SynthesizeKnowledgeBase();
    model.inferenceLimit = "0.9";
    zelkb::WriteKnowledgeBase(model, dir_, false);
    drives_ = std::make_unique<platform::Drives>(dir_);
    kb_ = std::make_unique<knowledge_base::KnowledgeBase>(*drives_, "C:", "C:", model.name);
  }
  ~LimitsBase() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const knowledge_base::KnowledgeBase& kb() const { return *kb_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<platform::Drives> drives_;
  std::unique_ptr<knowledge_base::KnowledgeBase> kb_;
};
#else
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

double Seconds(const std::chrono::steady_clock::duration& d) {
  return std::chrono::duration<double>(d).count();
}

// The floor: each entered attribute's list and the given diseases' attribute lists, read
// once; the best of several rounds.
double FloorSeconds(KnowledgeFiles& files, const AnalysisState& state,
                    const std::vector<int>& diseases) {
  double best = 1e9;
  DiseaseList list;
  for (int round = 0; round < 20; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& text : state.EnteredAttributes()) {
      files.ReadDiseaseList(AttributeNumberOf(text), list);
      benchmark::DoNotOptimize(list.entries.data());
    }
    for (int d : diseases) benchmark::DoNotOptimize(files.ReadDiseaseAttributes(d));
    best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
  }
  return best;
}

template <class Analysis>
void RunAgainstFloor(benchmark::State& bench, Analysis analysis,
                     std::vector<int> (*readDiseases)(const AnalysisState&)) {
  KnowledgeFiles files(LimitsDataBase().kb());
  AnalysisState state = EnteredHundred(files);
  analysis(state, files);
  const double floor = FloorSeconds(files, state, readDiseases(state));
  double total = 0;
  for (auto _ : bench) {
    const auto start = std::chrono::steady_clock::now();
    analysis(state, files);
    total += Seconds(std::chrono::steady_clock::now() - start);
  }
  bench.counters["floor_us"] = floor * 1e6;
  bench.counters["x_floor"] = total / static_cast<double>(bench.iterations()) / floor;
}

std::vector<int> NoDiseases(const AnalysisState&) {
  return {};
}
std::vector<int> WeightedCandidates(const AnalysisState& state) {
  return {state.WeightedDiseases.begin(), state.WeightedDiseases.end()};
}
std::vector<int> TwentyDiseases(const AnalysisState&) {
  std::vector<int> diseases;
  for (int d = 1; d <= kPairStageLimit; ++d) diseases.push_back(d);
  return diseases;
}

void BM_General(benchmark::State& bench) {
  RunAgainstFloor(
      bench, [](AnalysisState& s, KnowledgeFiles& f) { GeneralAnalysis(s, f); }, NoDiseases);
}
void BM_Paired(benchmark::State& bench) {
  RunAgainstFloor(
      bench, [](AnalysisState& s, KnowledgeFiles& f) { PairedAnalysis(s, f); }, TwentyDiseases);
}
void BM_Weighted(benchmark::State& bench) {
  RunAgainstFloor(
      bench, [](AnalysisState& s, KnowledgeFiles& f) { WeightedAnalysis(s, f); },
      WeightedCandidates);
}
void BM_Bayesian55(benchmark::State& bench) {
  RunAgainstFloor(
      bench,
      [](AnalysisState& s, KnowledgeFiles& f) {
        std::vector<int> candidates;
        for (int d = 1; d <= kBayesCandidateLimit; ++d) candidates.push_back(d * 20);
        ComputeBayes(s, f, candidates);
      },
      NoDiseases);
}

// What the start-up loads for the analyses and the disease chooser: counts, both codes files,
// the open list files with the serial, the prevalences and the disease name keys.
void BM_StartUpLoad(benchmark::State& bench) {
  const auto& kb = LimitsDataBase().kb();
  for (auto _ : bench) {
    KnowledgeFiles files(kb);
    AnalysisState state;
    LoadAnalysisData(state, kb, files);
    benchmark::DoNotOptimize(
        knowledge_base::ReadArrayImage(kb, knowledge_base::files::kDiseaseKeys));
  }
}

BENCHMARK(BM_General)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Weighted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bayesian55)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::workstation::engine

BENCHMARK_MAIN();
