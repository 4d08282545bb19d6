/*
 * Opens a COM port by mapping its name to a device, opening that as a TtyDevice and wrapping it in
 * a LinePort, or rebuilds a port from the state text that an earlier program left.
 */
#include "platform/serial/linux_serial_ports.h"

#include "platform/serial/line_port.h"
#include "platform/serial/port_map.h"
#include "platform/serial/tty_device.h"

namespace zel::platform::serial {

std::unique_ptr<SerialPort> LinuxSerialPorts::Open(const LineParameters& params) {
  const PortMapping mapping = MapPort(working_, params.port);
  return std::make_unique<LinePort>(TtyDevice::Open(params.port, mapping, locks_), params);
}

std::unique_ptr<SerialPort> LinuxSerialPorts::Adopt(const std::string& state) {
  const std::optional<PortState> decoded = DecodePortState(state);
  // The state is checked before the descriptor is taken over.
  if (!decoded) {
    throw SerialOpenError(SerialOpenError::Cause::kFailed,
                          "the handed-over serial port is damaged");
  }
  return LinePort::Adopted(TtyDevice::Adopt(kPortDescriptor, decoded->deviceState), decoded->params,
                           decoded->ringBytes, decoded->dtr, decoded->rts);
}

}  // namespace zel::platform::serial
