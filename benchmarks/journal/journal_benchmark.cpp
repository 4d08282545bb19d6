// The deletion of an attribute with a long list (399 diseases) whose highest attribute is listed
// by 400, on the synthetic data base below the limits: the library operation with its journal and
// syncs, as an editor commits it. Target: under 50 ms. BM_SyncOneFile gives this disk's time
// for one write and sync, to read beside the deletion's count of syncs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "knowledge_base/attribute_deletion.h"
#include "knowledge_base/edit.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/synth.h"
#include "knowledge_base/message_files.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;
namespace kb = zel::knowledge_base;

namespace {

// Every benchmark's files, in one directory removed at exit.
fs::path Dir(const char* name) {
  static const zel::testing::TempDir scratch("zel-journal-bench");
  return scratch / name;
}

// The synthetic data base below the limits: attribute 1's long list holds 399 references,
// the highest attribute's (1199) 400.
const fs::path& Template() {
  static const fs::path dir = [] {
    const fs::path path = Dir("zel-journal-bench-template");
    fs::remove_all(path);
    zel::zelkb::BuildKnowledgeBase(
        zel::zelkb::SynthesizeKnowledgeBase(zel::zelkb::SynthShape::kBelowLimits), path);
    return path;
  }();
  return dir;
}

void BM_DeleteLongListedAttribute(benchmark::State& state) {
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
    if (lists.References(1).size() != 399 || lists.References(1199).size() != 400) {
      state.SkipWithError("the synthetic data base is not the one below the limits");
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
BENCHMARK(BM_DeleteLongListedAttribute)->Unit(benchmark::kMillisecond);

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
