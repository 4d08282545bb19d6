#pragma once
// zelkb: creates, dumps, checks and synthesizes knowledge bases; the command line as a call, so
// that the tests run each command with a fault injector on every file it writes.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/fault_injection.h"

namespace zel::zelkb {

// `words` are the arguments after the program name, `program` is argv[0]. Returns the exit
// status: 0 done, 1 failure (its message on `err`), 2 wrong usage.
int RunZelkb(const std::vector<std::string>& words, const std::string& program, std::ostream& out,
             std::ostream& err, platform::FaultInjector* faults = nullptr);

}  // namespace zel::zelkb
