// The long run of the key storms: storm PROGRAM [--keys N] [--seed S] [--replay LOG] [--keep]
// PROGRAM is infer, infer-synth, launcher, chart, kbmgr, kbmgr-synth, editr, kbmgr-editr,
// kbaux, comms or all.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/storm/storm.h"

// Parses the options once, then runs one storm per chosen program in turn and prints its outcome.
// The exit status is 0 when each storm passed, 1 when at least one failed and 2 for a usage error.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(
        stderr,
        "usage: storm PROGRAM|all [--keys N] [--seed S] [--replay LOG] [--keep] [--show N]\n");
    return 2;
  }
  zel::storm::StormOptions options;
  const std::string which = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the current option by advancing the loop's own i, so the loop
    // doesn't read it again as an option: with --keys at i = 2 it returns argv[3], and the next
    // pass starts at 4. An option that comes last ends the process with status 2.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "storm: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--keys") {
      options.keys = std::stol(value());
    } else if (arg == "--seed") {
      options.seed = std::stoull(value());
    } else if (arg == "--replay") {
      options.replay = value();
    } else if (arg == "--show") {
      options.showEvery = std::stol(value());
    } else if (arg == "--keep") {
      options.keep = true;
    } else {
      std::fprintf(stderr, "storm: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  std::vector<std::string> programs;
  if (which == "all") {
    programs = zel::storm::ProgramNames();
  } else {
    programs.push_back(which);
  }
  int status = 0;
  for (const std::string& name : programs) {
    const auto program = zel::storm::ProgramByName(name);
    if (!program) {
      std::fprintf(stderr, "storm: unknown program %s\n", name.c_str());
      return 2;
    }
    // Only the program changes between storms; under "all" the seed, key count and replay log are
    // the same for each.
    options.program = *program;
    const zel::storm::StormResult result = zel::storm::RunStorm(options);
    std::printf("%-12s seed %llu: %ld keys, %ld starts, %zu distinct screens, %zu titles: %s\n",
                name.c_str(), static_cast<unsigned long long>(options.seed), result.keys,
                result.starts, result.screens, result.titles,
                result.failure.empty() ? "passed" : result.failure.c_str());
    for (const auto& [kind, count] : result.edits) std::printf("  %s: %ld\n", kind.c_str(), count);
    std::printf("  slowest key: %.3f s\n", result.slowestKeySeconds);
    if (result.connects > 0 || result.bytesReceived > 0)
      std::printf("  calls: %ld, bytes received: %ld\n", result.connects, result.bytesReceived);
    if (!result.failure.empty()) {
      // The seed also drives the storm's own choices (the parts it plays for other programs).
      std::printf("  kept %s; replay: storm %s --seed %llu --replay %s\n", result.directory.c_str(),
                  name.c_str(), static_cast<unsigned long long>(options.seed), result.log.c_str());
      // Stays 1 even if later storms pass, and the remaining programs still run.
      status = 1;
    } else if (options.keep) {
      std::printf("  kept %s\n", result.directory.c_str());
    }
    // A hang in the next storm aborts the process, which would lose results still sitting in the
    // stdout buffer.
    std::fflush(stdout);
  }
  return status;
}
