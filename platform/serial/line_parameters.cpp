// The device text of a serial port: "COM1:1200,N,8,1,RS,CS0,DS0,CD0".
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <vector>

#include "platform/serial_port.h"

namespace zel::platform {

namespace {

constexpr std::array<int, 10> kRates = {75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600};
constexpr int kMaxWaitMs = 65535;
constexpr int kMinRing = 128, kMaxRing = 65535;

// The checks below rely on this not returning: the code after a call to Bad takes the value as
// accepted.
[[noreturn]] void Bad(const std::string& what) {
  throw SerialOpenError(SerialOpenError::Cause::kBadSettings, what);
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Removes spaces only, so a tab stays and makes its field invalid. Text of nothing but spaces
// becomes empty, which the parser takes as a field left out.
std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// A whole field of digits; false for anything else.
bool Number(std::string_view text, int& value) {
  // Six characters give at most 999999, which fits in an int, so the callers only have to check
  // their own ranges. Parsing that stops before the last character, as in "12X", fails too.
  if (text.empty() || text.size() > 6) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Yields at least one field, even for empty text, so the parser may read fields[0] unchecked.
// "1200,,8" gives "1200", "" and "8", and a comma at the end adds an empty field.
std::vector<std::string> SplitCommas(std::string_view text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    fields.push_back(
        Trim(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start)));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// One line-signal option; `token` is upper case and not empty.
void ApplyOption(const std::string& token, LineOptions& options) {
  // The leading letters are the name and the rest is the number: "CS500" splits into "CS" and
  // "500", while "RS" leaves no digits and value stays 0.
  size_t letters = 0;
  while (letters < token.size() && std::isalpha(static_cast<unsigned char>(token[letters]))) {
    ++letters;
  }
  const std::string name = token.substr(0, letters);
  const std::string digits = token.substr(letters);
  int value = 0;
  const bool hasValue = !digits.empty();
  if (hasValue && !Number(digits, value)) Bad("line signal option " + token + " is not valid");
  auto wait = [&](int& field) {
    if (value > kMaxWaitMs) Bad("line signal option " + token + " waits too long");
    field = value;  // "CS" alone is "CS0": no wait
  };
  auto plain = [&](bool& field) {
    if (hasValue) Bad("line signal option " + token + " takes no number");
    field = true;
  };
  if (name == "RS") {
    plain(options.suppressRts);
  } else if (name == "CS") {
    wait(options.ctsMs);
  } else if (name == "DS") {
    wait(options.dsrMs);
  } else if (name == "CD") {
    wait(options.cdMs);
  } else if (name == "LF") {
    plain(options.lfAfterCr);
  } else if (name == "PE") {
    plain(options.parityCheck);
  } else if (name == "RB") {
    // Unlike the waits, RB has no meaning without a number. The value becomes the capacity of the
    // port's receive ring, and both limits are themselves allowed.
    if (!hasValue || value < kMinRing || value > kMaxRing) {
      Bad("line signal option " + token + ": the receive buffer takes 128 to 65535 bytes");
    }
    options.receiveBuffer = value;
  } else {
    Bad("unknown line signal option " + token);
  }
}

}  // namespace

bool IsSupportedBaud(int baud) {
  return std::find(kRates.begin(), kRates.end(), baud) != kRates.end();
}

// The first four fields go by position: baud, parity, data bits, stop bits. Later ones are options
// in any order, and a repeated wait or RB keeps the last value. An empty or absent field keeps
// what LineParameters starts with, so "COM1:,E" sets the parity alone.
LineParameters ParseLineParameters(std::string_view deviceText) {
  LineParameters params;
  const std::string text = Upper(deviceText);
  const size_t colon = text.find(':');
  // Without a colon substr takes the whole text, and the check below rejects it. That check tests
  // the length first, so name[3] is read only when it exists.
  const std::string name = Trim(std::string_view(text).substr(0, colon));
  if (colon == std::string::npos || name.size() != 4 || name.compare(0, 3, "COM") != 0 ||
      name[3] < '1' || name[3] > '4') {
    Bad("the port must be COM1: to COM4:");
  }
  params.port = name + ":";
  const std::vector<std::string> fields = SplitCommas(std::string_view(text).substr(colon + 1));
  int value = 0;
  if (!fields[0].empty()) {
    if (!Number(fields[0], value) || !IsSupportedBaud(value)) {
      Bad("baud rate " + fields[0] + " is not one of 75 to 9600");
    }
    params.baud = value;
  }
  if (fields.size() > 1 && !fields[1].empty()) {
    if (fields[1].size() != 1 ||
        std::string_view("NEOMS").find(fields[1][0]) == std::string::npos) {
      Bad("parity " + fields[1] + " is not one of N, E, O, M, S");
    }
    params.parity = fields[1][0];
  }
  if (fields.size() > 2 && !fields[2].empty()) {
    if (!Number(fields[2], value) || value < 4 || value > 8) {
      Bad("data bits " + fields[2] + " are not 4 to 8");
    }
    params.dataBits = value;
  }
  if (fields.size() > 3 && !fields[3].empty()) {
    if (!Number(fields[3], value) || value < 1 || value > 2) {
      Bad("stop bits " + fields[3] + " are not 1 or 2");
    }
    params.stopBits = value;
  }
  for (size_t i = 4; i < fields.size(); ++i) {
    if (!fields[i].empty()) ApplyOption(fields[i], params.options);
  }
  return params;
}

}  // namespace zel::platform
