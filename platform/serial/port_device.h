#pragma once
// What a serial line port drives: a terminal device on Linux (tty_device.h) or the in-memory
// device of the tests (memory_port.h). Nothing here blocks except Wait.
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/serial_port.h"

namespace zel::platform::serial {

struct DeviceRead {
  size_t bytes = 0;
  bool gone = false;  // the device vanished (hang-up, EIO, ENXIO, ENODEV)
};

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  // The settings as the device reports them, and setting them; raise SystemError.
  virtual termios GetAttributes() = 0;
  virtual void SetAttributes(const termios& settings) = 0;
  // DCD, DSR, CTS and RI; nothing when the device has no modem lines.
  virtual std::optional<ModemLines> InputLines() = 0;
  virtual void SetOutputLines(bool dtr, bool rts) = 0;
  virtual void SetBreak(bool on) = 0;
  // Reads what is there, at most `max` bytes.
  virtual DeviceRead Read(char* into, size_t max) = 0;
  // Bytes the device holds that have not been read.
  virtual size_t Pending() = 0;
  // Writes what the device takes now; nothing when it is gone.
  virtual std::optional<size_t> Write(const char* data, size_t count) = 0;
  virtual void DiscardInput() = 0;
  // Receive overruns the driver counted so far.
  virtual uint64_t Overruns() { return 0; }
  // Waits at most `seconds` until the device can be read (when `forRead`), written (when
  // `forWrite`) or an input line changes.
  virtual void Wait(bool forRead, bool forWrite, double seconds) = 0;
  virtual double Now() = 0;  // monotonic seconds
  // The descriptor a machine's wait polls; -1 for none.
  virtual int PollDescriptor() const { return -1; }
  virtual std::optional<double> NextArrival() { return std::nullopt; }
  virtual std::optional<PortHandover> PrepareHandover(const LineParameters&) {
    return std::nullopt;
  }
  virtual void HandoverFailed() {}
  // The device's own settings and lines back, locks released, closed. Idempotent.
  virtual void Restore() = 0;
};

}  // namespace zel::platform::serial
