#pragma once
// A machine without a terminal, for tests: keys come from a script, time is virtual, the
// screen is read back from video memory, started programs are recorded.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/serial/memory_port.h"

namespace zel::platform {

// Thrown when a program waits for a key after its script has run out, so the test can stop
// the program and read the screen.
struct ScriptExhausted {};

class ScriptedKeyboard : public Keyboard {
 public:
  PcKey WaitKey() override;
  bool KeyAvailable() override { return !keys_.empty(); }
  uint8_t Flags() const override { return flags_; }
  void SetCapsLock(bool on) override;
  // Adds keys by name ("F1", "Ctrl-Left", "Alt-S", "Enter", "Esc") or, for text(), each
  // character as typed. An unknown name is a test error (std::invalid_argument).
  void Key(const std::string& name);
  void Keys(std::initializer_list<std::string> names);
  void Text(const std::string& text);
  // The Ctrl state reported with the next keys (Ctrl+Esc and the like).
  void Push(PcKey key, uint8_t flags = 0);
  // Each character as pasted into the terminal: CR or LF as Enter, as the terminal decodes it.
  void Paste(const std::string& text);
  bool LastKeyPasted() const override { return lastPasted_; }
  size_t Remaining() const { return keys_.size(); }

 private:
  struct Scripted {
    PcKey key;
    uint8_t flags = 0;
    bool pasted = false;
  };
  std::deque<Scripted> keys_;
  uint8_t flags_ = 0;
  bool lastPasted_ = false;
  bool capsLock_ = false;
};

class VirtualClock : public Clock {
 public:
  double Seconds() override { return now_; }
  void PauseTicks(double ticks) override { now_ += ticks / kTicksPerSecond; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 8 * 3600.0;
};

class RecordingSound : public Sound {
 public:
  explicit RecordingSound(VirtualClock& clock) : clock_(clock) {}
  void Beep() override { ++beeps; }
  void Tone(int hertz, double ticks) override {
    tones.push_back({hertz, ticks});
    clock_.PauseTicks(ticks);
  }
  bool StartTone(int hertz, double ticks) override {
    tones.push_back({hertz, ticks});
    return true;
  }
  int beeps = 0;
  std::vector<std::pair<int, double>> tones;

 private:
  VirtualClock& clock_;
};

class RecordingStarter : public ProgramStarter {
 public:
  // Checks that the program file exists (53 otherwise), records the start and throws
  // ProgramStarted.
  void Start(const Drives& drives, const std::string& pcName, const Handover& handover) override;
  std::vector<ProgramStarted> started;
};

// Printer that collects everything sent; `failWith` makes every write raise that number.
class RecordingPrinter : public PrinterPort {
 public:
  std::unique_ptr<PrinterDevice> Open(const Drives& drives, const std::string& name) override;
  std::string printed;
  int failWith = 0;
  std::string failReason;  // the failure's text, as a spooler's message would be
};

class NoSerialPorts : public SerialPorts {
 public:
  std::unique_ptr<SerialPort> Open(const LineParameters& params) override;
};

// Everything together, with drive directories inside `workingDirectory`.
class HeadlessMachine {
 public:
  explicit HeadlessMachine(const std::filesystem::path& workingDirectory, bool colour = true);
  Machine& machine() { return machine_; }
  ScriptedKeyboard keyboard;
  VirtualClock clock;
  RecordingSound sound{clock};
  RecordingStarter starter;
  RecordingPrinter printer;
  // No port exists until a test attaches a scripted line: serial.Attach("COM1:").
  serial::MemorySerialPorts serial{clock};

  // Reading the screen back.
  std::string Row(int row) const;                          // 80 characters, CP437 bytes
  std::string Region(int row, int first, int last) const;  // one row, columns first..last
  std::string ScreenText() const;                          // 25 rows joined by '\n'
  bool ScreenContains(const std::string& text) const;
  uint8_t Attribute(int row, int column) const;

 private:
  class MonoOrColourDisplay : public Display {
   public:
    explicit MonoOrColourDisplay(bool colour) : colour_(colour) {}
    void Present(const VideoMemory&) override { ++presents; }
    bool SupportsColour() const override { return colour_; }
    int presents = 0;

   private:
    bool colour_;
  } display_;
  Machine machine_;
};

}  // namespace zel::platform
