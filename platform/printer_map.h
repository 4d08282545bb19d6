#pragma once
// Which spooler destination the printer devices PRN and LPT1-LPT3 print on, and how: the
// file "zelprinter.map" in the working directory, one device a line:
//
//   # the laser printer takes plain text through its driver
//   PRN=laser text
//   LPT2=dotmatrix raw
//
// Blank lines and lines starting with "#" are ignored. A device without a line prints on the
// spooler's default destination.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zel::platform {

inline constexpr const char* kPrinterMapFile = "zelprinter.map";

enum class PrintMode {
  kRaw,   // the bytes as the programs make them: control strings and all
  kText,  // plain text for a driver: control strings taken out, bold as overstrike
};

struct PrinterRoute {
  std::string destination;          // empty: the spooler's default destination
  std::optional<PrintMode> mode{};  // unset: ask the spooler whether the queue is raw
};

// "PRN", "LPT1" ... "LPT3" for a device name in any case with or without its colon; nothing
// for any other name.
std::optional<std::string> SpoolerDeviceOf(std::string_view name);

// A destination name the spooler can be given as one argument: letters, digits and
// "_ - . @ /", at most 127 characters, not beginning with "-" (so it cannot pass as an
// option).
bool IsValidDestination(std::string_view name);

// The routes of the map file in `directory`, keyed by "PRN", "LPT1" ...; empty when there is
// no file. Raises 24 (not ready) naming the line number for a line it cannot take.
std::map<std::string, PrinterRoute> ReadPrinterMap(const std::filesystem::path& directory);

}  // namespace zel::platform
