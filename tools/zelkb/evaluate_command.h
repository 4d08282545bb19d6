#pragma once
// `zelkb evaluate DIR CASES [--out PREFIX]`: runs a case library through the four analyses of
// the workstation and writes PREFIX-ranks.csv, PREFIX-summary.md and PREFIX-topk.svg, all
// three or none (earlier results stay whole when the disk fills).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace zel::zelkb::evaluate {

inline constexpr const char* kFindingCodesFile = "finding-codes.csv";
inline constexpr const char* kConditionCodesFile = "condition-codes.csv";

// True when `folder` holds both mapping files.
bool HasMappings(const std::filesystem::path& folder);

// The mapping files beside a source file, copied into the folder of the data base built from
// it (nothing when the source has none beside it), so that `evaluate` finds them there.
void CopyMappingsBeside(const std::filesystem::path& sourceFile,
                        const std::filesystem::path& dataBaseFolder);

// The repository's data/ folder: the first folder named "data" holding both mapping files,
// looking upward from each start in turn. Nothing when none is found.
std::optional<std::filesystem::path> FindMappingFolder(
    const std::vector<std::filesystem::path>& starts);

// `args` are the words after "evaluate"; `program` is argv[0]. Returns the exit status: 0
// done, 1 failure (message on `err`), 2 wrong usage.
int RunEvaluate(const std::vector<std::string>& args, const std::string& program, std::ostream& out,
                std::ostream& err);

// The dispatch from zelkb's main: argv[1] is "evaluate".
int EvaluateMain(int argc, char** argv);

}  // namespace zel::zelkb::evaluate
