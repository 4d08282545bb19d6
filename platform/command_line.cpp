/*
 * Lets a program go on when it has no arguments, and otherwise prints the answer and gives the
 * status to end with.
 */
#include "platform/command_line.h"

#include <cstdio>

#include "platform/version.h"

namespace zel::platform {

std::string VersionLine(std::string_view program) {
  return std::string(program) + " (zel) " + ZEL_VERSION;
}

std::optional<int> TakeNoArguments(int argc, const char* const* argv, std::string_view program,
                                   std::string_view usage) {
  // Also covers an argc of 0, before argv[1] is read.
  if (argc <= 1) return std::nullopt;
  const std::string_view first = argv[1];
  if (argc == 2 && (first == "--help" || first == "-h")) {
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    return 0;
  }
  if (argc == 2 && first == "--version") {
    std::printf("%s\n", VersionLine(program).c_str());
    return 0;
  }
  // A string_view need not end in NUL, so its length is passed along.
  std::fprintf(stderr, "%.*s: takes no arguments (\"%s\" given); see %.*s --help\n",
               static_cast<int>(program.size()), program.data(), argv[1],
               static_cast<int>(program.size()), program.data());
  return 2;
}

}  // namespace zel::platform
