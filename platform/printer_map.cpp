#include "platform/printer_map.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/system_error.h"

namespace zel::platform {
namespace {

std::string Upper(std::string_view text) {
  std::string upper;
  for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

[[noreturn]] void BadLine(int number, const std::string& why) {
  throw SystemError(kDeviceTimeout,
                    std::string(kPrinterMapFile) + " line " + std::to_string(number) + ": " + why);
}

}  // namespace

std::optional<std::string> SpoolerDeviceOf(std::string_view name) {
  std::string upper = Upper(name);
  if (!upper.empty() && upper.back() == ':') upper.pop_back();
  if (upper == "PRN" || upper == "LPT1" || upper == "LPT2" || upper == "LPT3") return upper;
  return std::nullopt;
}

bool IsValidDestination(std::string_view name) {
  if (name.empty() || name.size() > 127 || name.front() == '-') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
           c == '@' || c == '/';
  });
}

std::map<std::string, PrinterRoute> ReadPrinterMap(const std::filesystem::path& directory) {
  std::map<std::string, PrinterRoute> routes;
  std::ifstream in(directory / kPrinterMapFile);
  if (!in) return routes;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t equals = line.find('=', start);
    if (equals == std::string::npos) BadLine(number, "is not of the form PRN=destination mode");
    std::string device = line.substr(start, equals - start);
    while (!device.empty() && (device.back() == ' ' || device.back() == '\t')) device.pop_back();
    const std::optional<std::string> key = SpoolerDeviceOf(device);
    if (!key) BadLine(number, "names no printer device (PRN, LPT1, LPT2 or LPT3)");
    std::istringstream words(line.substr(equals + 1));
    PrinterRoute route;
    std::string mode, extra;
    words >> route.destination >> mode >> extra;
    if (!IsValidDestination(route.destination)) {
      BadLine(number, "names no valid destination");
    }
    if (mode == "raw") {
      route.mode = PrintMode::kRaw;
    } else if (mode == "text") {
      route.mode = PrintMode::kText;
    } else if (!mode.empty()) {
      BadLine(number, "mode \"" + mode + "\" is neither raw nor text");
    }
    if (!extra.empty()) BadLine(number, "has more than a destination and a mode");
    if (routes.contains(*key)) BadLine(number, *key + " is mapped twice");
    routes[*key] = route;
  }
  return routes;
}

}  // namespace zel::platform
