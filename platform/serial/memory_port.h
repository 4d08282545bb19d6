#pragma once
// The in-memory serial port of the headless tests: a test scripts what the line sends and
// when (on the machine's virtual clock), the modem lines over time, a device that vanishes
// or stops taking bytes; the port records what the program sent, its breaks and its lines.
// The port itself is the same as on a real device (line_port.h).
#include <termios.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/serial/port_device.h"

namespace zel::platform::serial {

class MemoryLine {
 public:
  explicit MemoryLine(Clock& clock);

  // The script; `after` counts seconds from now on the clock.
  void Arrive(double after, std::string bytes);
  void ChangeLines(double after, ModemLines lines);
  void Vanish(double after);
  void StallOutput(bool stalled) { stalled_ = stalled; }
  void AddOverrun() { ++overruns_; }
  // How the device alters the settings it is given (a pseudo-terminal forces 8 data bits
  // without parity, say); by default it takes them as they are.
  std::function<void(termios&)> adjust;
  // A device without modem lines: the port sees them all low.
  bool hasModemLines = true;

  // The record.
  std::string sent;
  struct Event {
    double at;
    std::string what;  // "break on", "break off", "DTR=1 RTS=0", "discard", "restore"
  };
  std::vector<Event> events;
  termios settings{};  // as the device holds them
  termios original{};  // what it held before the first open
  bool open = false;
  bool dtr = false, rts = false;

 private:
  friend class MemoryDevice;
  struct Due {
    double at;
    enum class Kind { kBytes, kLines, kVanish } kind;
    std::string bytes;
    ModemLines lines;
  };
  // Applies what is due by now; bytes go to the device's input.
  void Advance();
  std::optional<double> NextEvent() const;

  Clock& clock_;
  std::deque<Due> script_;  // in time order
  std::string input_;       // arrived, not yet read
  ModemLines lines_;
  bool vanished_ = false;
  bool stalled_ = false;
  uint64_t overruns_ = 0;
};

class MemoryDevice : public PortDevice {
 public:
  explicit MemoryDevice(MemoryLine& line) : line_(line) {}
  termios GetAttributes() override { return line_.settings; }
  void SetAttributes(const termios& settings) override;
  std::optional<ModemLines> InputLines() override;
  void SetOutputLines(bool dtr, bool rts) override;
  void SetBreak(bool on) override;
  DeviceRead Read(char* into, size_t max) override;
  size_t Pending() override;
  std::optional<size_t> Write(const char* data, size_t count) override;
  void DiscardInput() override;
  uint64_t Overruns() override { return line_.overruns_; }
  void Wait(bool forRead, bool forWrite, double seconds) override;
  double Now() override { return line_.clock_.Monotonic(); }
  std::optional<double> NextArrival() override;
  std::optional<PortHandover> PrepareHandover(const LineParameters& params) override;
  void Restore() override;

 private:
  void Note(std::string what);
  MemoryLine& line_;
  bool restored_ = false;
};

// The machine's serial ports in tests: only the ports a test attached exist (68 otherwise).
class MemorySerialPorts : public SerialPorts {
 public:
  explicit MemorySerialPorts(Clock& clock) : clock_(clock) {}
  MemoryLine& Attach(const std::string& port = "COM1:");
  MemoryLine* Line(const std::string& port);
  std::unique_ptr<SerialPort> Open(const LineParameters& params) override;

 private:
  Clock& clock_;
  std::map<std::string, std::unique_ptr<MemoryLine>> lines_;
};

}  // namespace zel::platform::serial
