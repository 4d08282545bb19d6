#pragma once
// Stand-ins until the real printer and serial-port backends exist: the printer is never
// ready (24) and there is no serial port (68). Replace them in terminal_machine.cpp.
#include "platform/printer.h"
#include "platform/serial_port.h"
#include "platform/system_error.h"

namespace zel::platform::terminal {

class PlaceholderPrinterPort : public PrinterPort {
 public:
  std::unique_ptr<PrinterDevice> Open(const Drives&, const std::string& name) override {
    throw SystemError(kDeviceTimeout, "printer " + name + " not ready (no printer backend yet)");
  }
};

class PlaceholderSerialPorts : public SerialPorts {
 public:
  std::unique_ptr<SerialPort> Open(int portNumber, const LineParameters&) override {
    throw SystemError(kDeviceUnavailable,
                      "COM" + std::to_string(portNumber) + ": no serial backend yet");
  }
};

}  // namespace zel::platform::terminal
