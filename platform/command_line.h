#pragma once
// What every executable of the family does with its command line: "--help" prints the usage
// on standard output and ends with status 0, "--version" prints the version line, and anything
// else it does not know is a usage error: a line on standard error and status 2.
#include <optional>
#include <string>
#include <string_view>

namespace zel::platform {

// "infer (zel) 1.0.0".
std::string VersionLine(std::string_view program);

// For the programs that start without arguments. Returns the status to end with when the
// command line asked for help or the version or was wrong, nothing when the program goes on.
std::optional<int> TakeNoArguments(int argc, const char* const* argv, std::string_view program,
                                   std::string_view usage);

}  // namespace zel::platform
