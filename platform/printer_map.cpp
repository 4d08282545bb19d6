/*
 * Turns the printer map into a table of routes, refusing the whole file at the first line it
 * cannot take. Device names are brought to one upper-case form without a colon, which serves both
 * to recognise them and as the table's key. The lines come from ReadMapFile already split and
 * trimmed, so only their meaning is checked here.
 */
#include "platform/printer_map.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/map_file.h"
#include "platform/system_error.h"

namespace zel::platform {
namespace {

std::string Upper(std::string_view text) {
  std::string upper;
  // The cast matters because toupper is undefined for negative char values.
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
  // Only one colon is dropped, so "LPT1::" is no printer device.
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
  for (const MapLine& line : ReadMapFile(directory / kPrinterMapFile)) {
    const int number = line.number;
    if (!line.hasEquals) BadLine(number, "is not of the form PRN=destination mode");
    const std::optional<std::string> key = SpoolerDeviceOf(line.name);
    if (!key) BadLine(number, "names no printer device (PRN, LPT1, LPT2 or LPT3)");
    std::istringstream words(line.value);
    PrinterRoute route;
    std::string mode, extra;
    // Words that are missing stay empty: "PRN=laser" leaves mode and extra empty, while "PRN="
    // leaves no destination and is refused by the next check.
    words >> route.destination >> mode >> extra;
    if (!IsValidDestination(route.destination)) {
      BadLine(number, "names no valid destination");
    }
    if (mode == "raw") {
      route.mode = PrintMode::kRaw;
    } else if (mode == "text") {
      route.mode = PrintMode::kText;
    } else if (!mode.empty()) {
      // The comparison is exact, so "RAW" ends here; a missing mode is allowed and leaves the
      // route's mode unset.
      BadLine(number, "mode \"" + mode + "\" is neither raw nor text");
    }
    if (!extra.empty()) BadLine(number, "has more than a destination and a mode");
    // Compares the normalised key, so "lpt1" and "LPT1:" count as the same device.
    if (routes.contains(*key)) BadLine(number, *key + " is mapped twice");
    routes[*key] = route;
  }
  return routes;
}

}  // namespace zel::platform
