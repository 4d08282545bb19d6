#pragma once
// A serial port over a device (tty_device.h, memory_port.h): the settings applied and read
// back, the receive ring filled whenever the machine waits, the line-signal options kept on
// every send, and the device's failures turned into the system's error numbers.
#include <memory>

#include "platform/serial/port_device.h"
#include "platform/serial/receive_ring.h"

namespace zel::platform::serial {

class LinePort : public SerialPort {
 public:
  // Applies `params` to `device` and reads them back; raises SerialOpenError (bad settings)
  // on any difference. DTR goes up, and RTS unless the options keep it low.
  LinePort(std::unique_ptr<PortDevice> device, LineParameters params);
  // A port handed over by the previous program: the settings are in place already and the
  // ring holds what that program had not read.
  static std::unique_ptr<LinePort> Adopted(std::unique_ptr<PortDevice> device,
                                           LineParameters params, const std::string& ringBytes,
                                           bool dtr, bool rts);
  ~LinePort() override;

  const LineParameters& Parameters() const override { return params_; }
  void Send(std::string_view bytes) override;
  std::string Receive(size_t maxBytes) override;
  size_t BytesWaiting() override;
  size_t ReceiveBufferSpace() override;
  size_t ReceiveBufferSize() const override { return ring_.Capacity(); }
  void SendBreak() override;
  ModemLines Lines() override;
  void SetDtr(bool on) override;
  void SetRts(bool on) override;
  void DiscardInput() override;
  void Pump() override;
  bool Ready() override;
  int PollDescriptor() override;
  std::optional<double> NextArrival() override;
  std::optional<PortHandover> PrepareHandover() override;
  void Close() override;

  PortDevice& device() { return *device_; }

 private:
  struct AdoptTag {};
  LinePort(AdoptTag, std::unique_ptr<PortDevice> device, LineParameters params);
  // Waits until `line` of the modem is up, at most `ms`; 24 past it.
  void WaitForLine(bool ModemLines::*line, int ms, const char* name);
  // Lets up to `seconds` pass at the device, filling the ring meanwhile.
  void Idle(double seconds, bool forWrite = false);
  void Store(const char* data, size_t count);
  // Moves at most `limit` bytes from the device into the ring; `whileWaiting` for the
  // machine's waits, where a ring that fills up overflows.
  void TakeIn(size_t limit, bool whileWaiting);
  void CheckOpen() const;

  std::unique_ptr<PortDevice> device_;
  LineParameters params_;
  ReceiveRing ring_;
  bool dtr_ = true, rts_ = true;
  bool overflow_ = false, parityError_ = false, gone_ = false, closed_ = false;
  bool fullReported_ = false;
  bool drained_ = false;  // the last read from the device took all it held
  // The program has just taken all the device held: the next Ready() leaves the device
  // alone once, since the machine's wait on the descriptor will see what comes.
  bool takenAll_ = false;
  // While bytes stream in, the machine's wait leaves the descriptor alone until then, so
  // that a wake-up takes in some characters rather than one or two (see QuietSeconds).
  double quietUntil_ = 0;
  bool Quiet();
  uint64_t overruns_ = 0;
  int markState_ = 0;  // parity marks (PE): 1 after 0xFF, 2 after 0xFF 0x00
};

// How long the machine's wait leaves a streaming port's descriptor alone after the program
// took all it held.
double QuietSeconds(int baud);

// The device text of `params`, read back by ParseLineParameters.
std::string FormatLineParameters(const LineParameters& params);

// What LinePort hands over beside the device's own state, and reading it back.
std::string EncodePortState(const LineParameters& params, const std::string& ringBytes, bool dtr,
                            bool rts, const std::string& deviceState);
struct PortState {
  LineParameters params;
  std::string ringBytes;
  bool dtr = true, rts = true;
  std::string deviceState;
};
std::optional<PortState> DecodePortState(const std::string& state);

}  // namespace zel::platform::serial
