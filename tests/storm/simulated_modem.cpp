/*
 * Puts a scripted modem behind the serial port interface: Open and Adopt wrap a ModemDevice in a
 * LinePort, and the device passes bytes and control lines on to the modemsim::Modem. The modem,
 * the arrived bytes and the counters belong to SimulatedModemPorts, which the device refers to and
 * which must therefore outlive its ports. Time comes from the given clock, and the calls that look
 * at input first bring the modem up to the present. One port can be open at a time; Restore makes
 * it free again.
 */
#include "tests/storm/simulated_modem.h"

#include <algorithm>

#include "platform/serial/line_port.h"
#include "tools/modemsim/script.h"

namespace zel::storm {

namespace {

class ModemDevice : public platform::serial::PortDevice {
 public:
  explicit ModemDevice(SimulatedModemPorts& ports) : ports_(ports) {
    settings_.c_cflag = CS8 | CREAD;
    cfsetispeed(&settings_, B9600);
    cfsetospeed(&settings_, B9600);
  }
  termios GetAttributes() override { return settings_; }
  void SetAttributes(const termios& settings) override { settings_ = settings; }
  std::optional<platform::ModemLines> InputLines() override {
    Advance();
    modemsim::Modem& m = ports_.modem();
    return platform::ModemLines{.dcd = m.Dcd(), .dsr = m.Dsr(), .cts = m.Cts(), .ri = false};
  }
  void SetOutputLines(bool dtr, bool rts) override {
    ports_.modem().SetProgramLines(dtr, rts, Now());
  }
  void SetBreak(bool on) override { ports_.modem().Break(on, Now()); }
  platform::serial::DeviceRead Read(char* into, size_t max) override {
    Advance();
    std::string& arrived = ports_.arrived();
    // The modem's disappearance is reported once the buffer is empty, so bytes that arrived before
    // it are still delivered.
    if (arrived.empty()) return {0, ports_.modem().Vanished()};
    const size_t n = std::min(max, arrived.size());
    std::copy_n(arrived.begin(), n, into);
    arrived.erase(0, n);
    ports_.bytesReceived += static_cast<long>(n);
    return {n, false};
  }
  size_t Pending() override {
    Advance();
    return ports_.arrived().size();
  }
  std::optional<size_t> Write(const char* data, size_t count) override {
    Advance();
    if (ports_.modem().Vanished()) return std::nullopt;
    ports_.modem().FromProgram(std::string_view(data, count), Now());
    // The modem takes all bytes at once, which is why Wait returns immediately when asked to wait
    // for writing.
    return count;
  }
  void DiscardInput() override {
    // Without this step, bytes already due would escape the clearing and turn up in the next read.
    Advance();
    ports_.arrived().clear();
  }
  void Wait(bool forRead, bool forWrite, double seconds) override {
    Advance();
    if ((forRead && !ports_.arrived().empty()) || forWrite) return;
    double step = std::max(0.0, seconds);
    // Sleeps until the timeout or the next event, whichever is sooner: with 1.0 s allowed and an
    // event 0.3 s ahead, it pauses 0.3 s. An event already past gives 0, not a negative pause.
    if (const auto next = NextArrival()) step = std::min(step, std::max(0.0, *next - Now()));
    ports_.clock().PauseTicks(step * platform::kTicksPerSecond);
    Advance();
  }
  double Now() override { return ports_.clock().Monotonic(); }
  std::optional<double> NextArrival() override {
    Advance();
    // Bytes of a paced stream not yet due are the modem's next event, not an arrival now.
    if (!ports_.arrived().empty()) return Now();
    return ports_.modem().NextEvent();
  }
  std::optional<platform::PortHandover> PrepareHandover(const platform::LineParameters&) override {
    // Tells Restore to leave DTR and RTS as they are, so the call survives the switch;
    // HandoverFailed takes this back.
    handedOver_ = true;
    return platform::PortHandover{-1, "modem"};
  }
  void HandoverFailed() override { handedOver_ = false; }
  // Closing drops DTR, which hangs the modem up, unless the port went on to the next program.
  void Restore() override {
    // Acts once: a repeated call could otherwise mark the port as free after a later device has
    // opened it.
    if (restored_) return;
    restored_ = true;
    if (!handedOver_) ports_.modem().SetProgramLines(false, false, Now());
    ports_.open = false;
  }

 private:
  // What the modem has due by now joins what arrived before (bounded as a driver's buffer).
  void Advance() {
    modemsim::Modem& m = ports_.modem();
    // Must be read before the modem moves on, so that a carrier that comes up during this step is
    // counted as one connection.
    const bool wasUp = m.Carrier();
    std::string& arrived = ports_.arrived();
    constexpr size_t kDeviceBuffer = 4096;
    // Takes no more than fits: with 4000 bytes waiting, at most 96 are added. When the buffer is
    // full the modem still moves on in time, but its output is not fetched.
    if (arrived.size() < kDeviceBuffer)
      arrived += m.TakeOutput(Now(), kDeviceBuffer - arrived.size());
    else
      m.Advance(Now());
    if (!wasUp && m.Carrier()) ++ports_.connects;
    m.TakeLog();
  }

  SimulatedModemPorts& ports_;
  termios settings_{};
  bool handedOver_ = false;
  bool restored_ = false;
};

}  // namespace

SimulatedModemPorts::SimulatedModemPorts(platform::Clock& clock, const std::string& script)
    : clock_(clock), modem_(modemsim::ParseScript(script)) {}

std::unique_ptr<platform::SerialPort> SimulatedModemPorts::Open(
    const platform::LineParameters& params) {
  if (params.port != "COM1:") {
    throw platform::SerialOpenError(platform::SerialOpenError::Cause::kMissing,
                                    params.port + " no serial port on this machine");
  }
  if (open) {
    throw platform::SerialOpenError(platform::SerialOpenError::Cause::kInUse,
                                    params.port + " is in use");
  }
  open = true;
  try {
    return std::make_unique<platform::serial::LinePort>(std::make_unique<ModemDevice>(*this),
                                                        params);
  } catch (...) {
    open = false;  // settings the port refused: it stays free
    throw;
  }
}

std::unique_ptr<platform::SerialPort> SimulatedModemPorts::Adopt(const std::string& state) {
  const auto decoded = platform::serial::DecodePortState(state);
  // A state that cannot be decoded and a port still open are refused alike, so the former port
  // must have been restored before its successor adopts the line.
  if (!decoded || open) {
    throw platform::SerialOpenError(platform::SerialOpenError::Cause::kFailed,
                                    "the handed-over serial port is damaged");
  }
  open = true;
  return platform::serial::LinePort::Adopted(std::make_unique<ModemDevice>(*this), decoded->params,
                                             decoded->ringBytes, decoded->dtr, decoded->rts);
}

}  // namespace zel::storm
