// The serial port layer under load and at rest: the modem simulator streams 2 MB, paced at
// 115200 baud and unpaced, into a program that waits with the machine's event wait and
// counts what it reads (every byte must arrive, in order); and the processor time of a
// program that waits on the port and the keys with nothing coming.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/headless.h"
#include "platform/serial/linux_serial_ports.h"
#include "platform/terminal/real_clock.h"
#include "platform/terminal/screen_adapter.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_keyboard.h"
#include "tests/common/temp_dir.h"
#include "tests/serial/sim_process.h"

namespace zel::platform {
namespace {

namespace fs = std::filesystem;

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A program's machine: the keys from a raw pseudo-terminal, the real clock, real ports.
struct RealMachine {
  explicit RealMachine(const fs::path& dir)
      : keysMaster(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)),
        keysTty(Slave(keysMaster)),
        renderer(adapter, true),
        keyboard(
            keysTty, terminal::KeyDecoder::Options{}, renderer,
            [] { return std::make_pair(80, 25); }, bell),
        sound(bell, clock),
        ports(dir, dir),
        machine(renderer, keyboard, clock, sound, Drives(dir), starter, printer, ports) {}
  ~RealMachine() {
    machine.ClosePort();
    ::close(keysTty);
    ::close(keysMaster);
  }
  static int Slave(int master) {
    ::grantpt(master);
    ::unlockpt(master);
    const int fd = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    ::tcgetattr(fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd, TCSANOW, &raw);
    return fd;
  }
  int keysMaster, keysTty;
  terminal::NullScreenAdapter adapter;
  terminal::ScreenRenderer renderer;
  terminal::StringSink bell;
  terminal::TerminalKeyboard keyboard;
  terminal::RealClock clock;
  terminal::BellSound sound;
  RecordingStarter starter;
  RecordingPrinter printer;
  serial::LinuxSerialPorts ports;
  Machine machine;
};

fs::path BenchDirectory(const char* name) {
  static const zel::testing::TempDir scratch("zel-serial-bench");
  const fs::path dir = scratch / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Args: bytes, baud (0: unpaced).
void BM_StreamThroughTheSimulator(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  const int baud = static_cast<int>(state.range(1));
  const fs::path dir = BenchDirectory("stream");
  double cpuPerByte = 0;
  for (auto _ : state) {
    zel::testing::SimulatorProcess sim(dir, "default connect 9600\ndial-delay 0\nstream random " +
                                                std::to_string(bytes) + " " + std::to_string(baud) +
                                                " seed 11\n");
    RealMachine pc(dir);
    SerialPort& port = pc.machine.OpenPort("COM1:9600,N,8,1,CS0,DS0,CD0,RB16384");
    port.Send("ATE0DT1\r");
    const std::string connect = "ATE0DT1\r\r\nCONNECT 9600\r\n";  // echoed before E0 acts
    std::mt19937 expected(11);
    std::string head;
    size_t received = 0;
    bool intact = true;
    const double cpuStart = CpuSeconds();
    while (received < bytes) {
      const WakeReason reason = pc.machine.WaitEvent(pc.machine.Monotonic() + 5);
      if (reason == WakeReason::kDeadline) break;
      std::string chunk = port.Receive(port.ReceiveBufferSize());
      if (head.size() < connect.size()) {
        const size_t take = std::min(chunk.size(), connect.size() - head.size());
        head += chunk.substr(0, take);
        chunk.erase(0, take);
      }
      for (char c : chunk) intact &= static_cast<char>(expected() & 0xFF) == c;
      received += chunk.size();
    }
    const double cpu = CpuSeconds() - cpuStart;
    if (head != connect || received != bytes || !intact) {
      const std::string why = "received " + std::to_string(received) + " of " +
                              std::to_string(bytes) + (intact ? "" : ", changed") +
                              (head == connect ? "" : ", no CONNECT");
      state.SkipWithError(why.c_str());
      break;
    }
    cpuPerByte = cpu / static_cast<double>(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["reader_cpu_ns_per_byte"] = cpuPerByte * 1e9;
  fs::remove_all(dir);
}
BENCHMARK(BM_StreamThroughTheSimulator)
    ->Args({2 << 20, 0})
    ->Args({2 << 20, 115200})
    ->Args({256 << 10, 115200})  // the paced figure in 23 seconds instead of three minutes
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// A program waiting on the port and the keys with nothing coming: processor time / wall time.
void BM_IdleWaitOnPortAndKeys(benchmark::State& state) {
  const fs::path dir = BenchDirectory("idle");
  zel::testing::SimulatorProcess sim(dir, "default connect 1200\n");
  RealMachine pc(dir);
  pc.machine.OpenPort("COM1:1200,N,8,1,CS0,DS0");
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double cpuStart = CpuSeconds();
    const double start = pc.machine.Monotonic();
    pc.machine.WaitEvent(start + 2.0);
    wall += pc.machine.Monotonic() - start;
    cpu += CpuSeconds() - cpuStart;
  }
  state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
  fs::remove_all(dir);
}
BENCHMARK(BM_IdleWaitOnPortAndKeys)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zel::platform

BENCHMARK_MAIN();
