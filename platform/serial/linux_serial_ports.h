#pragma once
// The serial ports of a Linux machine: COM1: to COM4: on the devices the port map names
// (port_map.h), locked against other programs, and the port a previous program handed over.
#include <filesystem>

#include "platform/serial_port.h"

namespace zel::platform::serial {

constexpr const char* kUucpLockDirectory = "/var/lock";

class LinuxSerialPorts : public SerialPorts {
 public:
  explicit LinuxSerialPorts(std::filesystem::path workingDirectory,
                            std::filesystem::path lockDirectory = kUucpLockDirectory)
      : working_(std::move(workingDirectory)), locks_(std::move(lockDirectory)) {}
  std::unique_ptr<SerialPort> Open(const LineParameters& params) override;
  // Takes over the port at kPortDescriptor; raises SerialOpenError when it is not there.
  std::unique_ptr<SerialPort> Adopt(const std::string& state) override;

 private:
  std::filesystem::path working_;
  std::filesystem::path locks_;
};

}  // namespace zel::platform::serial
