#pragma once
// Stand-in until the serial-port backend of the telecommunications program exists: there is
// no serial port (68). Replace it in terminal_machine.cpp.
#include "platform/serial_port.h"
#include "platform/system_error.h"

namespace zel::platform::terminal {

class PlaceholderSerialPorts : public SerialPorts {
 public:
  std::unique_ptr<SerialPort> Open(int portNumber, const LineParameters&) override {
    throw SystemError(kDeviceUnavailable,
                      "COM" + std::to_string(portNumber) + ": no serial backend yet");
  }
};

}  // namespace zel::platform::terminal
