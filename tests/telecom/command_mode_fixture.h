#pragma once
// Command mode on a headless machine whose keys come at set times of the virtual clock, so a
// test can let the line's scripted text arrive between keys. The port is an in-memory line on
// COM1:; printed pages are kept job by job.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "foundation/screen.h"
#include "platform/headless.h"
#include "telecom/comms.h"
#include "tests/common/temp_dir.h"

namespace zel::telecom::testing {

// Keys due at times on the virtual clock, in seconds from the moment they are scripted (as the
// line's arrivals are); the machine's waits let the clock run to the next
// key (or the line's next arrival). With no keys left an unlimited wait ends the test.
class TimedKeyboard : public platform::Keyboard {
 public:
  explicit TimedKeyboard(platform::VirtualClock& clock) : clock_(clock) {}
  void At(double time, const std::string& name) {
    platform::PcKey key;
    uint8_t flags = 0;
    if (!platform::KeyFromName(name, key, flags)) throw std::invalid_argument(name);
    keys_.push_back({clock_.Monotonic() + time, key});
  }
  void TextAt(double time, const std::string& text) {
    for (const char c : text) {
      keys_.push_back({clock_.Monotonic() + time, {static_cast<uint8_t>(c), 0}});
    }
  }
  platform::PcKey WaitKey() override {
    if (keys_.empty()) throw platform::ScriptExhausted{};
    if (keys_.front().time > clock_.Monotonic()) {
      clock_.Advance(keys_.front().time - clock_.Monotonic());
    }
    platform::PcKey key = keys_.front().key;
    keys_.pop_front();
    if (capsLock_ && key.code >= 'a' && key.code <= 'z') key.code -= 'a' - 'A';
    return key;
  }
  bool KeyAvailable() override {
    return !keys_.empty() && keys_.front().time <= clock_.Monotonic();
  }
  uint8_t Flags() const override { return capsLock_ ? platform::kbflag::kCapsLock : 0; }
  void SetCapsLock(bool on) override { capsLock_ = on; }
  bool CapsLock() const { return capsLock_; }
  // Waits for keys only; any other wait (a pause) is the machine's own, on its clock.
  bool WaitInput(int, double seconds, bool forKeys) override {
    if (!forKeys) return false;
    const double now = clock_.Monotonic();
    double until = seconds < 0 ? -1 : now + seconds;
    if (!keys_.empty()) {
      until = until < 0 ? keys_.front().time : std::min(until, keys_.front().time);
    }
    if (until < 0) throw platform::ScriptExhausted{};
    if (until > now) clock_.Advance(until - now);
    return true;
  }

 private:
  struct Timed {
    double time;
    platform::PcKey key;
  };
  platform::VirtualClock& clock_;
  std::deque<Timed> keys_;
  bool capsLock_ = false;
};

// A printer that keeps each print handed to it (closed) apart from the one still open.
class JobPrinter : public platform::PrinterPort {
 public:
  std::unique_ptr<platform::PrinterDevice> Open(const platform::Drives&,
                                                const std::string&) override {
    class Device : public platform::PrinterDevice {
     public:
      explicit Device(JobPrinter& owner) : owner_(owner) {}
      void Write(const std::string& bytes) override {
        if (owner_.failWith) throw platform::SystemError(owner_.failWith, "printer");
        text_ += bytes;
      }
      void Close() override { owner_.jobs.push_back(text_); }

     private:
      JobPrinter& owner_;
      std::string text_;
    };
    return std::make_unique<Device>(*this);
  }
  std::vector<std::string> jobs;
  int failWith = 0;
};

class CommandModeTest : public ::testing::Test {
 protected:
  CommandModeTest()
      : drives(dir.path()),
        machine(display, keyboard, clock, sound, drives, starter, printer, serial) {
    std::filesystem::create_directories(dir.path() / "A");
    std::filesystem::create_directories(dir.path() / "B");
  }
  void TearDown() override {
    if (HasFailure()) dir.Keep();
  }

  // A comms on the data base "zel" with every drive C:, the port open with `options`.
  Comms& Open(const std::string& options = "CS0,DS0") {
    // A case of a table opens the same line again, its record emptied; what the case before
    // left scripted has come by then, and command mode's entry drops it.
    machine.ClosePort();
    clock.Advance(10000);
    line = serial.Line("COM1:") != nullptr ? serial.Line("COM1:") : &serial.Attach("COM1:");
    line->sent.clear();
    line->events.clear();
    line->ChangeLines(0, {.dcd = true, .dsr = true, .cts = true});
    comms = std::make_unique<Comms>(machine);
    foundation::Configuration& config = comms->console.config;
    config.DataBaseName = "zel";
    config.ProgramDrive = config.DataBaseDrive = "C:";
    config.ProgramDriveNumber = config.DataBaseDriveNumber = 3;
    config.OwnProgramName = "zelcomms";
    comms->console.messages.set1[0] = "Press the letter of your choice.";
    comms->console.screen.TitlePrefix = "ZEL/T";
    comms->CommSettings.escapeCode = "+";
    comms->PrinterSettings[0] = "PRN";
    foundation::SetNormalColors(comms->console);
    comms->BindKnowledgeBase();
    machine.OpenPort("COM1:1200,N,8,1," + options);
    return *comms;
  }

  // Runs command mode until it is left or the keys run out (nothing: keys used up).
  std::optional<CommsScreen> Run();

  std::string Row(int row) const { return machine.video.RowText(row); }
  bool Shows(const std::string& text) const {
    for (int row = 1; row <= 25; ++row) {
      if (Row(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  double Now() { return clock.Monotonic(); }

  zel::testing::TempDir dir{"comms-command"};
  platform::VirtualClock clock;
  TimedKeyboard keyboard{clock};
  platform::RecordingSound sound{clock};
  platform::RecordingStarter starter;
  JobPrinter printer;
  platform::serial::MemorySerialPorts serial{clock};
  platform::Drives drives;

  class QuietDisplay : public platform::Display {
   public:
    void Present(const platform::VideoMemory&) override {}
    bool SupportsColour() const override { return true; }
  } display;
  platform::Machine machine;
  platform::serial::MemoryLine* line = nullptr;
  std::unique_ptr<Comms> comms;
};

}  // namespace zel::telecom::testing
