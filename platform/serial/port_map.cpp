/*
 * Resolves a port name to a device path and an optional seam path. The built-in ttyS default is
 * set first, then the lines of the map file are checked and applied in order, so a later line for
 * the same port replaces an earlier one.
 */
#include "platform/serial/port_map.h"

#include <cctype>

#include "platform/map_file.h"
#include "platform/serial_port.h"

namespace zel::platform::serial {

namespace {

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Makes names comparable: "com1:" and "COM1" both become "COM1".
std::string UpperPortName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

}  // namespace

PortMapping MapPort(const std::filesystem::path& workingDirectory, const std::string& port) {
  const std::string wanted = UpperPortName(port);
  PortMapping mapping;
  if (wanted.size() == 4 && wanted[3] >= '1' && wanted[3] <= '4') {
    // The digit goes down by one, so COM3 gives /dev/ttyS2.
    mapping.device = std::string("/dev/ttyS") + static_cast<char>(wanted[3] - 1);
  }
  for (const MapLine& line : ReadMapFile(workingDirectory / kPortMapFile)) {
    const std::string name = UpperPortName(line.name);
    std::string rest = line.hasEquals ? line.value : "";
    std::string seam;
    // Kept apart from the seam text so that " seam=" with nothing after it is refused, not taken
    // as no seam.
    const bool seamNamed = rest.find(" seam=") != std::string::npos;
    if (const size_t mark = rest.find(" seam="); mark != std::string::npos) {
      seam = Trim(rest.substr(mark + 6));
      rest = Trim(rest.substr(0, mark));
    }
    // Checked before the name is compared, so a malformed COM2 line also stops COM1 from opening.
    const bool validName =
        name.size() == 4 && name.compare(0, 3, "COM") == 0 && name[3] >= '1' && name[3] <= '4';
    if (!validName || rest.empty() || (seamNamed && seam.empty())) {
      throw SerialOpenError(SerialOpenError::Cause::kFailed,
                            std::string(kPortMapFile) + " line " + std::to_string(line.number) +
                                " is not of the form COM1=/dev/ttyUSB0 [seam=/path]");
    }
    if (name != wanted) continue;
    auto absolute = [&](const std::string& path) {
      const std::filesystem::path p(path);
      return p.is_absolute() ? p : workingDirectory / p;
    };
    mapping.device = absolute(rest);
    // A line without a seam also clears one set by an earlier line for this port.
    mapping.seam = seam.empty() ? std::filesystem::path() : absolute(seam);
  }
  return mapping;
}

}  // namespace zel::platform::serial
