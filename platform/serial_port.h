#pragma once
// The serial port with a modem: file 1 of the telecommunications program. A port is opened
// from a device text such as "COM1:1200,N,8,1,RS,CS0,DS0,CD0" (see serial/README.md for the
// grammar), keeps a fixed receive ring that every wait of the machine fills, and raises the
// system's error numbers: 24 for a send past its time-out, 57 for a parity error (PE),
// 68 for a device that vanished, 69 for a receive ring that overflowed.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_error.h"

namespace zel::platform {

// The modem's status lines as the program sees them; all low when the device has none.
struct ModemLines {
  bool dcd = false;  // carrier detect
  bool dsr = false;  // data set ready
  bool cts = false;  // clear to send
  bool ri = false;   // ring indicator
  bool operator==(const ModemLines&) const = default;
};

// The line-signal options that follow the four settings.
struct LineOptions {
  bool suppressRts = false;  // RS: RTS stays low
  int ctsMs = 1000;          // CS[n]: a send waits up to n ms for CTS; 0 ignores CTS
  int dsrMs = 1000;          // DS[n]: the same for DSR
  int cdMs = 0;              // CD[n]: the same for carrier detect
  bool lfAfterCr = false;    // LF: a line feed is sent after every CR
  bool parityCheck = false;  // PE: a byte received with bad parity is error 57
  int receiveBuffer = 4096;  // RB[n]: bytes of the receive ring
  bool operator==(const LineOptions&) const = default;
};

struct LineParameters {
  std::string port = "COM1:";  // "COM1:" .. "COM4:"
  int baud = 1200;
  char parity = 'N';  // N, E, O, M (mark), S (space)
  int dataBits = 8;   // 5..8 (4 is accepted here and refused by every device)
  int stopBits = 1;   // 1 or 2
  LineOptions options;
  bool operator==(const LineParameters&) const = default;
};

// Reads a device text "COMn:[baud][,[parity][,[data][,[stop][,option]...]]]"; an empty field
// keeps its default. Raises SerialOpenError (bad settings) naming what is wrong.
LineParameters ParseLineParameters(std::string_view deviceText);
// The rates the port takes (the parameters menu's list).
bool IsSupportedBaud(int baud);

// Why a port did not open. Bad settings get the parameters menu's own message; every other
// cause carries a text naming the device and the cause.
class SerialOpenError : public SystemError {
 public:
  enum class Cause { kBadSettings, kMissing, kAccessRefused, kInUse, kNotTerminal, kFailed };
  SerialOpenError(Cause cause, std::string detail)
      : SystemError(NumberFor(cause), std::move(detail)), cause_(cause) {}
  Cause cause() const { return cause_; }

 private:
  static int NumberFor(Cause cause) {
    switch (cause) {
      case Cause::kBadSettings:
        return kBadFileName;
      case Cause::kAccessRefused:
        return kPathAccessError;
      default:
        return kDeviceUnavailable;
    }
  }
  Cause cause_;
};

// Where a handed-over port waits in the started program, beside the handover itself.
constexpr int kPortDescriptor = 238;

// What travels with a port to a program started with the shared state: the descriptor the
// started program inherits and the state it needs to restore the port (encoded by the port).
struct PortHandover {
  int descriptor = -1;
  std::string state;
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual const LineParameters& Parameters() const = 0;

  // Sends every byte: waits for CTS, DSR and carrier as the options say, and for room at the
  // device; 24 when a wait passes its time-out, 68 when the device is gone.
  virtual void Send(std::string_view bytes) = 0;
  // At most `maxBytes` received bytes: the ring's, then what the device holds. Raises a
  // pending 69 (the ring filled up during a wait, or the driver lost bytes; reported once,
  // nothing the ring or the device holds is dropped), 57 (parity error, PE) or 68 (device
  // gone, once everything before it has been read).
  virtual std::string Receive(size_t maxBytes) = 0;
  // Bytes received and not yet read (the ring's and the device's); 68 when the device is gone
  // and nothing is left.
  virtual size_t BytesWaiting() = 0;
  // Free bytes of the ring.
  virtual size_t ReceiveBufferSpace() = 0;
  virtual size_t ReceiveBufferSize() const = 0;
  // Holds the line in the break state for about a sixth of a second.
  virtual void SendBreak() = 0;
  virtual ModemLines Lines() = 0;
  bool CarrierDetect() { return Lines().dcd; }
  virtual void SetDtr(bool on) = 0;
  virtual void SetRts(bool on) = 0;
  // Drops everything received and not yet read (ring and device).
  virtual void DiscardInput() = 0;

  // For the machine's waits. Pump takes in what the device holds while the program waits
  // for something else, and never raises (a failure waits for the next Receive). Ready:
  // there are bytes to read, or a failure waits.
  virtual void Pump() = 0;
  virtual bool Ready() = 0;
  // The descriptor a wait polls for input, -1 when there is none to poll (in-memory port,
  // full ring, device gone).
  virtual int PollDescriptor() = 0;
  // The monotonic time at which scripted input arrives next (in-memory port only).
  virtual std::optional<double> NextArrival() { return std::nullopt; }

  // Makes the port ready to travel to a started program (nothing for ports that cannot).
  virtual std::optional<PortHandover> PrepareHandover() { return std::nullopt; }
  // The started program did not start: the port stays with this one.
  virtual void HandoverFailed() {}

  // Restores the device's own settings and modem lines, releases the locks, closes it.
  // Idempotent; also done by the destructor and on every fatal end.
  virtual void Close() = 0;
};

class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  // Opens the port `params.port` names; raises SerialOpenError.
  virtual std::unique_ptr<SerialPort> Open(const LineParameters& params) = 0;
  // Takes over the port a previous program handed over (state from PortHandover); nothing
  // when this kind of port cannot travel.
  virtual std::unique_ptr<SerialPort> Adopt(const std::string& state) {
    (void)state;
    return nullptr;
  }
};

}  // namespace zel::platform
