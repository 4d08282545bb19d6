// The serial port's readers of outside text, chosen by the first byte: 0 a device text
// ("COM1:1200,N,8,1,RS"), 1 `zelport.map` with every port looked up, 2 the seam's event lines
// as they arrive in pieces, 3 the state a port hands to the next program. What parses
// formats back to text that parses to the same value.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/serial/fields.h"
#include "platform/serial/line_port.h"
#include "platform/serial/port_map.h"
#include "platform/serial/seam.h"
#include "platform/serial_port.h"

namespace {

namespace serial = zel::platform::serial;

void DeviceText(std::string_view text) {
  try {
    const zel::platform::LineParameters params = zel::platform::ParseLineParameters(text);
    if (zel::platform::ParseLineParameters(serial::FormatLineParameters(params)) != params)
      std::abort();
  } catch (const zel::platform::SerialOpenError&) {
  }
}

void PortMap(std::string_view text) {
  static const auto dir = zel::fuzz::EmptyDirectory("portmap");
  zel::fuzz::PutFile(dir / serial::kPortMapFile, text);
  for (const char* port : {"COM1:", "COM2:", "COM3:", "COM4:"}) {
    try {
      if (serial::MapPort(dir, port).device.empty()) std::abort();
    } catch (const zel::platform::SerialOpenError&) {
      return;  // a malformed map is refused for every port alike
    }
  }
}

void SeamLines(std::string_view bytes) {
  serial::SeamLineBuffer buffer;
  // Fed in pieces of growing size, as reads from a socket return them.
  for (size_t at = 0, piece = 1; at < bytes.size(); at += piece, ++piece) {
    buffer.Feed(bytes.substr(at, piece));
  }
  for (const std::string& line : buffer.TakeLines()) {
    if (line.find('\n') != std::string::npos) std::abort();
    const auto event = serial::ParseSeamLine(line);
    if (!event) continue;
    std::string formatted = serial::FormatSeamLine(*event);
    if (formatted.empty() || formatted.back() != '\n') std::abort();
    formatted.pop_back();
    if (serial::ParseSeamLine(formatted) != event) std::abort();
  }
}

void PortState(std::string_view bytes) {
  const auto state = serial::DecodePortState(std::string(bytes));
  if (!state) return;
  const auto again = serial::DecodePortState(serial::EncodePortState(
      state->params, state->ringBytes, state->dtr, state->rts, state->deviceState));
  if (!again || again->params != state->params || again->ringBytes != state->ringBytes ||
      again->dtr != state->dtr || again->rts != state->rts ||
      again->deviceState != state->deviceState)
    std::abort();
  // Lengths with leading zeros split as well, so only the fields must come back.
  if (const auto fields = serial::SplitFields(bytes)) {
    if (serial::SplitFields(serial::JoinFields(*fields)) != fields) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest = zel::fuzz::Bytes(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      DeviceText(rest);
      break;
    case 1:
      PortMap(rest);
      break;
    case 2:
      SeamLines(rest);
      break;
    default:
      PortState(rest);
      break;
  }
  return 0;
}
