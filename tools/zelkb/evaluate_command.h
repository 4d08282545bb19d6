#pragma once
// `zelkb evaluate DIR CASES [--out PREFIX]`: runs a case library through the four analyses of
// the workstation and writes PREFIX-ranks.csv, PREFIX-summary.md and PREFIX-topk.svg, all
// three or none (earlier results stay whole when the disk fills).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/fault_injection.h"

namespace zel::zelkb::evaluate {

inline constexpr const char* kFindingCodesFile = "finding-codes.csv";
inline constexpr const char* kConditionCodesFile = "condition-codes.csv";

// True when `folder` holds both mapping files.
bool HasMappings(const std::filesystem::path& folder);

// The mapping files beside a source file (none when it has not both), which the build copies
// into the folder of the data base built from it, so that `evaluate` finds them there.
std::vector<std::filesystem::path> MappingsBeside(const std::filesystem::path& sourceFile);

// The repository's data/ folder: the first folder named "data" holding both mapping files,
// looking upward from each start in turn. Nothing when none is found.
std::optional<std::filesystem::path> FindMappingFolder(
    const std::vector<std::filesystem::path>& starts);

// `args` are the words after "evaluate"; `program` is argv[0]. Returns the exit status: 0
// done, 1 failure (message on `err`), 2 wrong usage.
// `faults` (tests) sees every write of the outputs.
int RunEvaluate(const std::vector<std::string>& args, const std::string& program, std::ostream& out,
                std::ostream& err, platform::FaultInjector* faults = nullptr);

}  // namespace zel::zelkb::evaluate
