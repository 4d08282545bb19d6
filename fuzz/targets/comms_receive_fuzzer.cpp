// The bytes comms receives online: command mode on an in-memory line, capturing to a file
// while the input arrives in pieces (each: a pause byte in 1/50 s, a length byte, the bytes),
// then Alt-S ends the capture and Alt-M leaves. Checks:
// - the capture file holds every received byte as it came (while the memory limit is not
//   reached, which asks a question of its own);
// - no received byte reaches the status row: as the capture ends, row 25 reads as after a
//   plain text up to its memory and time figures, and holds both.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "foundation/errors.h"
#include "foundation/screen.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless.h"
#include "platform/serial/memory_port.h"
#include "platform/system_error.h"
#include "telecom/command_mode/command_mode.h"
#include "telecom/comms.h"

namespace {

namespace zp = zel::platform;
namespace telecom = zel::telecom;

// Keys due at times of the virtual clock; the machine's waits let the clock run to them.
class TimedKeyboard : public zp::Keyboard {
 public:
  explicit TimedKeyboard(zp::VirtualClock& clock) : clock_(clock) {}
  void At(double time, const std::string& name) {
    zp::PcKey key;
    uint8_t flags = 0;
    if (!zp::KeyFromName(name, key, flags)) std::abort();
    keys_.push_back({time, key});
  }
  void TextAt(double time, const std::string& text) {
    for (const char c : text) keys_.push_back({time, {static_cast<uint8_t>(c), 0}});
  }
  zp::PcKey WaitKey() override {
    if (keys_.empty()) throw zp::ScriptExhausted{};
    if (keys_.size() == 2 && video != nullptr) seen = *video;  // as the capture ends
    if (keys_.front().time > clock_.Monotonic())
      clock_.Advance(keys_.front().time - clock_.Monotonic());
    const zp::PcKey key = keys_.front().key;
    keys_.pop_front();
    return key;
  }
  bool KeyAvailable() override {
    return !keys_.empty() && keys_.front().time <= clock_.Monotonic();
  }
  uint8_t Flags() const override { return 0; }
  void SetCapsLock(bool) override {}
  const zp::VideoMemory* video = nullptr;
  zp::VideoMemory seen;
  bool WaitInput(int, double seconds, bool forKeys) override {
    if (!forKeys) return false;
    const double now = clock_.Monotonic();
    double until = seconds < 0 ? -1 : now + seconds;
    if (!keys_.empty())
      until = until < 0 ? keys_.front().time : std::min(until, keys_.front().time);
    if (until < 0) throw zp::ScriptExhausted{};
    if (until > now) clock_.Advance(until - now);
    return true;
  }

 private:
  struct Timed {
    double time;
    zp::PcKey key;
  };
  zp::VirtualClock& clock_;
  std::deque<Timed> keys_;
};

class NoDisplay : public zp::Display {
 public:
  void Present(const zp::VideoMemory&) override {}
  bool SupportsColour() const override { return true; }
};

struct Run {
  std::string captured;
  std::string status;    // row 25 as the capture ends, up to "Memory:"
  bool figures = false;  // "Memory:" and "Time:" are there
};

Run Receive(std::string_view pieces) {
  static const auto dir = zel::fuzz::EmptyDirectory("receive");
  std::filesystem::remove(dir / "cap.txt");
  zp::VirtualClock clock;
  TimedKeyboard keyboard(clock);
  zp::RecordingSound sound(clock);
  zp::RecordingStarter starter;
  zp::RecordingPrinter printer;
  zp::serial::MemorySerialPorts serial(clock);
  NoDisplay display;
  zp::Machine machine(display, keyboard, clock, sound, zp::Drives(dir), starter, printer, serial);
  keyboard.video = &machine.video;
  zp::serial::MemoryLine& line = serial.Attach("COM1:");
  line.ChangeLines(0, {.dcd = true, .dsr = true, .cts = true});
  telecom::Comms comms(machine);
  zel::foundation::Configuration& config = comms.console.config;
  config.DataBaseName = "zel";
  config.ProgramDrive = config.DataBaseDrive = "C:";
  config.ProgramDriveNumber = config.DataBaseDriveNumber = 3;
  config.OwnProgramName = "zelcomms";
  comms.console.messages.set1[0] = "Press the letter of your choice.";
  comms.console.screen.TitlePrefix = "ZEL/T";
  comms.CommSettings.escapeCode = "+";
  comms.PrinterSettings[0] = "PRN";
  zel::foundation::SetNormalColors(comms.console);
  comms.BindKnowledgeBase();
  machine.OpenPort("COM1:1200,N,8,1,CS0,DS0");
  const double start = clock.Monotonic();
  keyboard.At(start, "Alt-S");
  keyboard.TextAt(start, "cap.txt\r");
  double at = 1;
  for (size_t k = 0; k + 2 <= pieces.size();) {
    const size_t length =
        std::min<size_t>(static_cast<unsigned char>(pieces[k + 1]), pieces.size() - k - 2);
    at += static_cast<unsigned char>(pieces[k]) / 50.0;
    line.Arrive(at, std::string(pieces.substr(k + 2, length)));
    k += 2 + length;
  }
  keyboard.At(start + at + 2, "Alt-S");
  keyboard.At(start + at + 3, "Alt-M");
  try {
    telecom::CommandMode(comms);
  } catch (const zp::ScriptExhausted&) {
  } catch (const zel::foundation::ReturnToMainMenu&) {
  }
  Run run;
  run.captured = zel::fuzz::GetFile(dir / "cap.txt");
  const std::string row = keyboard.seen.RowText(25);
  run.status = row.substr(0, row.find("Memory:"));
  run.figures = row.find("Memory:") != std::string::npos && row.find("Time:") != std::string::npos;
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Run plain = Receive(std::string("\x01\x07hello\r\n", 9));
  const std::string_view pieces = zel::fuzz::Bytes(data, size);
  std::string received;
  for (size_t k = 0; k + 2 <= pieces.size();) {
    const size_t length =
        std::min<size_t>(static_cast<unsigned char>(pieces[k + 1]), pieces.size() - k - 2);
    received += pieces.substr(k + 2, length);
    k += 2 + length;
  }
  const Run run = Receive(pieces);
  size_t lines = 0;
  for (const char c : received) lines += c == '\r';
  if (lines < 900 && run.captured != received) {
    std::fprintf(stderr, "captured %zu bytes of %zu received\n", run.captured.size(),
                 received.size());
    std::abort();
  }
  if (!plain.figures) std::abort();  // the check itself would be void
  if (run.status != plain.status || !run.figures) {
    std::fprintf(stderr, "the status row changed: \"%s\" from \"%s\"\n", run.status.c_str(),
                 plain.status.c_str());
    std::abort();
  }
  return 0;
}
