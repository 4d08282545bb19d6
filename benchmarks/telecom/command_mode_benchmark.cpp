// Command mode under a stream and at rest: the modem simulator sends 2 MB of random bytes,
// paced at 115200 baud and unpaced, into command mode capturing to disk, with the screen
// going to a terminal whose bytes are counted. Every byte must reach the capture file in
// order. Reported: bytes a second, processor time per received byte, terminal bytes per
// received byte; and the processor time of command mode waiting with nothing coming.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/files.h"
#include "platform/headless.h"
#include "platform/serial/linux_serial_ports.h"
#include "platform/terminal/real_clock.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_screen.h"
#include "telecom/command_mode/command_mode.h"
#include "tests/common/temp_dir.h"
#include "tests/serial/sim_process.h"

namespace zel::telecom {
namespace {

namespace fs = std::filesystem;

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class CountingSink : public platform::terminal::ByteSink {
 public:
  void Send(std::string_view bytes) override { count += bytes.size(); }
  size_t count = 0;
};

// comms on a real port, its keys from a raw pseudo-terminal, its screen to a counted
// terminal.
struct RealComms {
  explicit RealComms(const fs::path& dir)
      : keysMaster(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)),
        keysTty(Slave(keysMaster)),
        screen(terminalBytes, platform::terminal::TerminalProfile{},
               [] { return std::make_pair(80, 25); }),
        renderer(screen, true),
        keyboard(
            keysTty, platform::terminal::KeyDecoder::Options{}, renderer,
            [] { return std::make_pair(80, 25); }, bell),
        sound(bell, clock),
        ports(dir, dir),
        machine(renderer, keyboard, clock, sound, platform::Drives(dir), starter, printer, ports),
        comms(machine) {
    foundation::Configuration& config = comms.console.config;
    config.DataBaseName = "zel";
    config.ProgramDrive = config.DataBaseDrive = "C:";
    config.ProgramDriveNumber = config.DataBaseDriveNumber = 3;
    config.OwnProgramName = "zelcomms";
    comms.CommSettings.escapeCode = "+";
  }
  ~RealComms() {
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
  // Keys as a terminal sends them: Alt and a letter is Esc and the letter.
  void Type(const std::string& bytes) const {
    if (::write(keysMaster, bytes.data(), bytes.size()) < 0) std::abort();
  }

  int keysMaster, keysTty;
  CountingSink terminalBytes;
  platform::terminal::TerminalScreen screen;
  platform::terminal::ScreenRenderer renderer;
  platform::terminal::StringSink bell;
  platform::terminal::TerminalKeyboard keyboard;
  platform::terminal::RealClock clock;
  platform::terminal::BellSound sound;
  platform::RecordingStarter starter;
  platform::RecordingPrinter printer;
  platform::serial::LinuxSerialPorts ports;
  platform::Machine machine;
  Comms comms;
};

fs::path BenchDirectory(const char* name) {
  static const zel::testing::TempDir scratch("zel-comms-bench");
  const fs::path dir = scratch / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

uintmax_t SizeOf(const fs::path& file) {
  std::error_code error;
  const uintmax_t size = fs::file_size(file, error);
  return error ? 0 : size;
}

std::string Visible(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    text += code >= 32 && code < 127 ? std::string(1, c) : "\\x" + std::to_string(code);
  }
  return text;
}

// Args: bytes, baud (0: unpaced).
void BM_StreamIntoCommandModeCapturingToDisk(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  const int baud = static_cast<int>(state.range(1));
  const fs::path dir = BenchDirectory("stream");
  // The modem in its command state echoes what it gets: the XOFF and XON around the Alt-S
  // dialogue, the dial; then the connection.
  const std::string connect =
      "\x13\x11"
      "ATDT1\r\r\nCONNECT 9600\r\n";
  double cpuPerByte = 0, terminalPerByte = 0, seconds = 0;
  for (auto _ : state) {
    zel::testing::SimulatorProcess sim(dir,
                                       "default connect 9600\ndial-delay 0\nwait 0.5\n"
                                       "stream random " +
                                           std::to_string(bytes) + " " + std::to_string(baud) +
                                           " seed 11\n");
    RealComms pc(dir);
    pc.machine.OpenPort("COM1:9600,N,8,1,CS0,DS0,CD0,RB16384");
    // Alt-S: capture to disk, then the dial typed (small letters: Caps Lock is on).
    pc.Type("\x1bs");
    pc.Type("capture.bin\r");
    pc.Type("atdt1\r");
    const fs::path file = dir / "CAPTURE.BIN";  // the name as typed, in capitals
    // Alt-M once every byte is in the file, or after a minute without progress.
    std::atomic<bool> done = false;
    std::thread watcher([&] {
      uintmax_t last = 0;
      auto progress = std::chrono::steady_clock::now();
      while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const uintmax_t size = SizeOf(file);
        if (size >= bytes + connect.size()) break;
        if (size != last) {
          last = size;
          progress = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - progress > std::chrono::seconds(60)) {
          break;
        }
      }
      pc.Type("\x1bm");
    });
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const size_t terminalStart = pc.terminalBytes.count;
    CommandMode(pc.comms);
    const double cpu = CpuSeconds() - cpuStart;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    done = true;
    watcher.join();

    std::string captured = platform::ReadWholeFile(pc.machine.drives(), "C:CAPTURE.BIN");
    bool intact = captured.size() == bytes + connect.size() &&
                  captured.compare(0, connect.size(), connect) == 0;
    std::mt19937 expected(11);
    for (size_t i = connect.size(); intact && i < captured.size(); ++i) {
      intact = static_cast<char>(expected() & 0xFF) == captured[i];
    }
    if (!intact) {
      const std::string why = "capture file holds " + std::to_string(captured.size()) + " of " +
                              std::to_string(bytes + connect.size()) +
                              " bytes, or changed; it begins " + Visible(captured.substr(0, 40));
      state.SkipWithError(why.c_str());
      break;
    }
    cpuPerByte = cpu / static_cast<double>(bytes);
    terminalPerByte =
        static_cast<double>(pc.terminalBytes.count - terminalStart) / static_cast<double>(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["received_bytes_per_second"] = seconds > 0 ? bytes / seconds : 0;
  state.counters["cpu_ns_per_byte"] = cpuPerByte * 1e9;
  state.counters["terminal_bytes_per_byte"] = terminalPerByte;
  fs::remove_all(dir);
}
BENCHMARK(BM_StreamIntoCommandModeCapturingToDisk)
    ->Args({2 << 20, 0})
    ->Args({2 << 20, 115200})
    ->Args({256 << 10, 115200})  // the paced figures in 23 seconds instead of three minutes
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Command mode online with nothing coming: processor time / wall time.
void BM_CommandModeIdle(benchmark::State& state) {
  const fs::path dir = BenchDirectory("idle");
  zel::testing::SimulatorProcess sim(dir, "default connect 1200\n");
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    RealComms pc(dir);
    pc.machine.OpenPort("COM1:1200,N,8,1,CS0,DS0");
    std::thread leave([&] {
      std::this_thread::sleep_for(std::chrono::seconds(3));
      pc.Type("\x1bm");
    });
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    CommandMode(pc.comms);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu += CpuSeconds() - cpuStart;
    leave.join();
  }
  state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
  fs::remove_all(dir);
}
BENCHMARK(BM_CommandModeIdle)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zel::telecom

BENCHMARK_MAIN();
