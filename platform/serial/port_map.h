#pragma once
// Which device a port name stands for. By default COM1: to COM4: are /dev/ttyS0 to
// /dev/ttyS3. A file `zelport.map` in the working directory points ports elsewhere, one a
// line, optionally naming the seam that carries the modem's lines (seam.h):
//
//   # the modem simulator's pseudo-terminal
//   COM1=/dev/pts/7 seam=/tmp/zelsim/seam
//   COM2=/dev/ttyUSB0
//
// A relative path is taken from the working directory; blank lines and lines starting with
// `#` are ignored; any other line is refused with a message naming its line number.
#include <filesystem>
#include <string>

namespace zel::platform::serial {

constexpr const char* kPortMapFile = "zelport.map";

struct PortMapping {
  std::filesystem::path device;
  std::filesystem::path seam;  // empty: the device's own modem lines, if any
};

// `port` is "COM1:" .. "COM4:". Raises SerialOpenError for a malformed map.
PortMapping MapPort(const std::filesystem::path& workingDirectory, const std::string& port);

}  // namespace zel::platform::serial
