// The deletion of an attribute listed by 400 diseases whose highest attribute is listed by 400
// too, on the synthetic data base at the limits: the library operation with its journal and
// syncs, as an editor commits it. Target: under 50 ms. BM_SyncOneFile gives this disk's time
// for one write and sync, to read beside the deletion's count of syncs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "knowledge_base/attribute_deletion.h"
#include "knowledge_base/edit.h"
#include "knowledge_base/message_files.h"
#include "tools/zelkb/builder.h"
#include "tools/zelkb/synth.h"

namespace fs = std::filesystem;
namespace kb = zel::knowledge_base;

namespace {

fs::path Dir(const char* name) {
  return fs::temp_directory_path() / name;
}

// The synthetic data base with attributes 2 and 1200 exchanged, so that the highest attribute
// is listed by 400 diseases as the one deleted (attribute 1) is.
const fs::path& Template() {
  static const fs::path dir = [] {
    zel::zelkb::KbModel model = zel::zelkb::SynthesizeKnowledgeBase();
    for (auto& disease : model.diseases) {
      for (auto& finding : disease.findings) {
        if (finding.attribute == 2) {
          finding.attribute = 1200;
        } else if (finding.attribute == 1200) {
          finding.attribute = 2;
        }
      }
    }
    std::swap(model.attributes[1], model.attributes[1199]);
    const fs::path path = Dir("zel-journal-bench-template");
    fs::remove_all(path);
    zel::zelkb::BuildKnowledgeBase(model, path);
    return path;
  }();
  return dir;
}

void BM_DeleteAttributeListedBy400(benchmark::State& state) {
  const fs::path dir = Dir("zel-journal-bench-delete");
  long syncs = 0, writes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    fs::copy(Template(), dir, fs::copy_options::recursive);
    zel::platform::Drives drives(dir);
    const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
    kb::WriterLock lock(base);
    kb::Counts counts = kb::ReadCounts(base);
    kb::DiseaseLists lists(base, counts.DiseaseCount, counts.AttributeCount,
                           kb::ReadMessageTexts(base).set2[kb::kMsgCallSuffix]);
    if (lists.References(1).size() != 400 || lists.References(1200).size() != 400) {
      state.SkipWithError("the synthetic data base is not at the limits");
      break;
    }
    zel::platform::FaultInjector counter;  // nothing scheduled: it only counts
    drives.InjectFaults(&counter);
    state.ResumeTiming();
    kb::Edit edit(base, lock);
    lists.FollowRollback(edit.files());
    kb::DeleteAttribute(base, lists, counts, 1);
    edit.Commit();
    state.PauseTiming();
    syncs = counter.Calls(zel::platform::FileCall::kSync);
    writes = counter.Calls(zel::platform::FileCall::kWrite);
    state.ResumeTiming();
  }
  state.counters["syncs"] = static_cast<double>(syncs);
  state.counters["writes"] = static_cast<double>(writes);
  fs::remove_all(dir);
}
BENCHMARK(BM_DeleteAttributeListedBy400)->Unit(benchmark::kMillisecond);

void BM_SyncOneFile(benchmark::State& state) {
  const fs::path path = Dir("zel-journal-bench-sync");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char byte = 0;
  for (auto _ : state) {
    ++byte;
    if (::pwrite(fd, &byte, 1, 0) != 1 || ::fsync(fd) != 0) state.SkipWithError("no sync");
  }
  ::close(fd);
  fs::remove(path);
}
BENCHMARK(BM_SyncOneFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
