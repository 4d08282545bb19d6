// The whole infer process on a pseudo-terminal, as the launcher starts it: a fresh
// installation (the sample data base built by the knowledge-base tool, "spec", the drives file
// and the program file), from the start to its main menu and out again by the menu's quit key.
// Against it: one cat of the files the start-up reads (recorded as in startup_benchmark.cpp),
// started and timed the same way. Counters (medians): process_us, the whole run; menu_us, from
// the start until the main menu has reached the terminal; cat_us; x_cat and x_cat_menu, the
// two against cat. The quit key's part is the reset of the patient files: the first run of the
// fresh installation writes and syncs both, the runs after it find them holding what the reset
// would write and leave them as they are. Goal: x_cat within 1.2.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchmarks/workstation/headless_start.h"
#include "benchmarks/workstation/start_up_floor.h"
#include "platform/read_observer.h"
#include "tests/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using zel::benchmarks::Median;
using zel::benchmarks::SecondsSince;

constexpr char kMainMenu[] = "Main Menu";
constexpr char kStatusRequest[] = "\x1b[5n";
constexpr char kStatusAnswer[] = "\x1b[0n";

struct Installation {
  zel::testing::TempDir root{"zel-process-bench"};
  fs::path work = root.path() / "work";
  fs::path program = work / "zelinfer";
  std::vector<std::string> startUpFiles;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The files a start-up of infer reads in `work`, in the order it first opens them.
std::vector<std::string> StartUpFiles(const fs::path& work) {
  zel::platform::ReadObserver observer;
  zel::benchmarks::StartToMainMenu(work, &observer);
  return zel::benchmarks::StartUpFloor(observer.Events()).Paths();
}

std::unique_ptr<Installation> Install() {
  auto made = std::make_unique<Installation>();
  const std::string build = std::string(ZEL_BINARY_DIR) + "/tools/zelkb/zelkb build '" +
                            ZEL_SOURCE_DIR + "/data/sample.kbsrc' '" + made->work.string() +
                            "' > /dev/null";
  if (std::system(build.c_str()) != 0) throw std::runtime_error("cannot build the data base");
  WriteFile(made->work / "spec", "zel\r\n");
  WriteFile(made->work / "drives.zel", "C:,C:\r\n");
  fs::create_symlink(fs::path(ZEL_BINARY_DIR) / "workstation/infer", made->program);
  made->startUpFiles = StartUpFiles(made->work);
  return made;
}

const Installation& Installed() {
  static const std::unique_ptr<Installation> installation = Install();
  return *installation;
}

// Runs `argv` in `directory` on a new 80 x 25 pseudo-terminal; `answer` sees everything it
// wrote so far and returns what to type then (nothing: wait on). Returns the seconds from the
// fork to the end of the process, or a negative number when it failed.
template <typename Answer>
double RunOnTerminal(const fs::path& directory, const std::vector<std::string>& argv,
                     bool outputToNull, Answer answer) {
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return -1;
  if (child == 0) {
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    if (outputToNull) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
    }
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  std::string output;
  size_t answered = 0;  // the output up to here has had its answers
  char buffer[65536];
  for (;;) {
    struct pollfd wait {
      master, POLLIN, 0
    };
    if (::poll(&wait, 1, 10000) <= 0) break;  // ten seconds without output: give up
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO: the process has ended and closed the terminal
    output.append(buffer, static_cast<size_t>(n));
    std::string keys = answer(output);
    // As a terminal does, the status report asked is answered.
    for (size_t at = output.find(kStatusRequest, answered); at != std::string::npos;
         at = output.find(kStatusRequest, answered)) {
      keys += kStatusAnswer;
      answered = at + sizeof kStatusRequest - 1;
    }
    if (!keys.empty() && ::write(master, keys.data(), keys.size()) < 0) break;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const double seconds = SecondsSince(start);
  ::close(master);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_WholeProcess(benchmark::State& state) {
  const Installation& install = Installed();
  std::vector<std::string> cat{"/bin/cat"};
  cat.insert(cat.end(), install.startUpFiles.begin(), install.startUpFiles.end());
  std::vector<double> processTimes;
  std::vector<double> menuTimes;
  std::vector<double> catTimes;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    double menuSeconds = -1;
    const double seconds =
        RunOnTerminal(install.work, {install.program.string()}, false,
                      [&](const std::string& output) -> std::string {
                        if (menuSeconds >= 0 || output.find(kMainMenu) == std::string::npos)
                          return "";
                        menuSeconds = SecondsSince(start);
                        return "L";
                      });
    if (seconds < 0 || menuSeconds < 0) {
      state.SkipWithError("infer did not reach its main menu and end");
      return;
    }
    const double catSeconds =
        RunOnTerminal(install.work, cat, true, [](const std::string&) { return std::string(); });
    if (catSeconds < 0) {
      state.SkipWithError("cat failed");
      return;
    }
    processTimes.push_back(seconds);
    menuTimes.push_back(menuSeconds);
    catTimes.push_back(catSeconds);
    state.SetIterationTime(seconds);
  }
  const double processMedian = Median(processTimes);
  const double menuMedian = Median(menuTimes);
  const double catMedian = Median(catTimes);
  state.counters["process_us"] = processMedian * 1e6;
  state.counters["menu_us"] = menuMedian * 1e6;
  state.counters["cat_us"] = catMedian * 1e6;
  state.counters["x_cat"] = catMedian > 0 ? processMedian / catMedian : 0;
  state.counters["x_cat_menu"] = catMedian > 0 ? menuMedian / catMedian : 0;
  state.counters["files"] = static_cast<double>(install.startUpFiles.size());
}
BENCHMARK(BM_WholeProcess)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
