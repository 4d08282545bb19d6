// The save of a new disease of 50 attributes on the synthetic data base below the limits, as
// the editor commits it from the key that saves: the references (short, medium and long lists
// each one below their size), the records, arrays, chains and counts, with the journal and its
// syncs. Reported beside the deletion of an attribute listed by 400 diseases.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "knowledge_base/arrays.h"
#include "knowledge_base/disease_creation.h"
#include "knowledge_base/edit.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/synth.h"
#include "knowledge_base/message_files.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;
namespace kb = zel::knowledge_base;

namespace {

fs::path Dir(const char* name) {
  static const zel::testing::TempDir scratch("zel-kbmgr-bench");
  return scratch / name;
}

const fs::path& Template() {
  static const fs::path dir = [] {
    const fs::path path = Dir("template");
    fs::remove_all(path);
    zel::zelkb::BuildKnowledgeBase(
        zel::zelkb::SynthesizeKnowledgeBase(zel::zelkb::SynthShape::kBelowLimits), path);
    return path;
  }();
  return dir;
}

// 50 attributes spread over the numbering, so that lists of every size take a reference.
kb::NewDisease FiftyAttributes() {
  kb::NewDisease disease;
  disease.name = "Benchmark disease";
  disease.prevalenceCode = kb::PrevalenceCode(".0005");
  for (int i = 0; i < 50; ++i) disease.entries.push_back({1 + i * 24, 1 + i % 10, i % 4 == 0});
  disease.chains[0] = {"Predisposing line"};
  disease.chains[3] = {"A comment line.\xff"};
  return disease;
}

void BM_SaveDiseaseOfFiftyAttributes(benchmark::State& state) {
  const fs::path dir = Dir("save");
  const kb::NewDisease disease = FiftyAttributes();
  long syncs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    fs::copy(Template(), dir, fs::copy_options::recursive);
    zel::platform::Drives drives(dir);
    const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
    kb::WriterLock lock(base);
    const kb::MessageTexts texts = kb::ReadMessageTexts(base);
    kb::Counts counts = kb::ReadCounts(base);
    kb::DiseaseLists lists(base, counts.DiseaseCount, counts.AttributeCount,
                           texts.set2[kb::kMsgCallSuffix]);
    zel::platform::FaultInjector counter;  // nothing scheduled: it only counts
    drives.InjectFaults(&counter);
    state.ResumeTiming();
    kb::Edit edit(base, lock);
    lists.FollowRollback(edit.files());
    const auto refused = kb::SaveNewDisease(base, lists, counts, disease, 0,
                                            texts.set2[kb::kNameKeyAlphabet]);
    edit.Commit();
    state.PauseTiming();
    if (!refused.empty()) state.SkipWithError("a reference was refused");
    syncs = counter.Calls(zel::platform::FileCall::kSync);
    state.ResumeTiming();
  }
  state.counters["syncs"] = static_cast<double>(syncs);
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveDiseaseOfFiftyAttributes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
