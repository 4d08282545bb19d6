// Build and check of the synthetic data base at the limits; target under 0.5 s each. Each
// against its floor, timed alike in every repetition (medians): the same files written with
// one write and one sync per file, or the files the check opens (recorded as it runs) read
// with one open, read and close each. Goal: within 2x.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/file_set/synth.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;
using namespace zel::zelkb;

namespace {

// Every benchmark's files, in one directory removed at exit.
fs::path Dir(const char* name) {
  static const zel::testing::TempDir scratch("zelkb-bench");
  return scratch / name;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct FileImage {
  std::string name;
  std::string bytes;
};

std::vector<FileImage> FilesOf(const fs::path& dir) {
  std::vector<FileImage> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string bytes(static_cast<size_t>(entry.file_size()), '\0');
    if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::abort();
    }
    ::close(fd);
    files.push_back({entry.path().filename().string(), std::move(bytes)});
  }
  return files;
}

// The same bytes written into `dir`: one open, write, sync (when `sync`) and close per file.
double WriteFloorSeconds(const std::vector<FileImage>& files, const fs::path& dir, bool sync) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto start = std::chrono::steady_clock::now();
  for (const FileImage& file : files) {
    const std::string path = (dir / file.name).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, file.bytes.data(), file.bytes.size()) < 0) std::abort();
    if (sync) ::fdatasync(fd);
    ::close(fd);
  }
  return SecondsSince(start);
}

// One open, read and close per file of `dir`, by the names given; the one read takes the
// whole file.
double ReadFloorSeconds(const std::vector<FileImage>& files, const fs::path& dir) {
  static std::string buffer(1 << 20, '\0');
  const auto start = std::chrono::steady_clock::now();
  for (const FileImage& file : files) {
    const std::string path = (dir / file.name).string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 ||
        ::read(fd, buffer.data(), buffer.size()) != static_cast<ssize_t>(file.bytes.size()))
      std::abort();
    ::close(fd);
  }
  return SecondsSince(start);
}

// The files of `dir` that `operation` opens, each once: an inotify watch notes every open.
template <class F>
std::vector<FileImage> FilesOpenedBy(const fs::path& dir, F&& operation) {
  const int watcher = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (watcher < 0 || ::inotify_add_watch(watcher, dir.c_str(), IN_OPEN) < 0) std::abort();
  operation();
  std::set<std::string> opened;
  alignas(inotify_event) char events[1 << 16];
  for (ssize_t n; (n = ::read(watcher, events, sizeof events)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if (event->len > 0 && !(event->mask & IN_ISDIR)) opened.insert(event->name);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watcher);
  std::vector<FileImage> files;
  for (const FileImage& file : FilesOf(dir))
    if (opened.count(file.name)) files.push_back(file);
  return files;
}

void BM_BuildSynthetic(benchmark::State& state) {
  KbModel m = SynthesizeKnowledgeBase();
  const fs::path dir = Dir("zelkb-bench-build");
  const fs::path floorDir = Dir("zelkb-bench-build-floor");
  fs::remove_all(dir);
  BuildKnowledgeBase(m, dir);
  const std::vector<FileImage> files = FilesOf(dir);
  std::vector<double> build, floor, unsynced;
  for (auto _ : state) {
    fs::remove_all(dir);
    const auto start = std::chrono::steady_clock::now();
    BuildKnowledgeBase(m, dir);
    build.push_back(SecondsSince(start));
    floor.push_back(WriteFloorSeconds(files, floorDir, true));
    unsynced.push_back(WriteFloorSeconds(files, floorDir, false));
  }
  state.counters["build_ms"] = Median(build) * 1e3;
  state.counters["floor_ms"] = Median(floor) * 1e3;
  state.counters["x_floor"] = Median(build) / Median(floor);
  state.counters["x_unsynced_floor"] = Median(build) / Median(unsynced);
  state.counters["files"] = static_cast<double>(files.size());
  fs::remove_all(dir);
  fs::remove_all(floorDir);
}
BENCHMARK(BM_BuildSynthetic)->Unit(benchmark::kMillisecond);

void BM_CheckSynthetic(benchmark::State& state) {
  const fs::path dir = Dir("zelkb-bench-check");
  fs::remove_all(dir);
  BuildKnowledgeBase(SynthesizeKnowledgeBase(), dir);
  const std::vector<FileImage> files =
      FilesOpenedBy(dir, [&] { benchmark::DoNotOptimize(CheckKnowledgeBase(dir)); });
  std::vector<double> check, floor;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(CheckKnowledgeBase(dir));
    check.push_back(SecondsSince(start));
    floor.push_back(ReadFloorSeconds(files, dir));
  }
  state.counters["check_ms"] = Median(check) * 1e3;
  state.counters["floor_ms"] = Median(floor) * 1e3;
  state.counters["x_floor"] = Median(check) / Median(floor);
  state.counters["files"] = static_cast<double>(files.size());
  fs::remove_all(dir);
}
BENCHMARK(BM_CheckSynthetic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
