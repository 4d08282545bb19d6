// The patient filer program, started by name from the launcher and the main menus.
#include <cstdio>
#include <optional>
#include <string>

#include "foundation/configuration.h"
#include "foundation/patient_files.h"
#include "platform/command_line.h"
#include "platform/terminal/terminal_machine.h"
#include "tools/chart/chart.h"

namespace {
constexpr char kUsage[] =
    "usage: chart\n"
    "The patient filer: a patient's attributes and data handed to the diagnostic workstation\n"
    "through \"pf.\" and \"pfdata.\". Started without arguments by the launcher or a main menu\n"
    "in the working directory that holds \"spec\".\n"
    "  --help     this text\n"
    "  --version  the version\n";
}  // namespace

int main(int argc, char** argv) {
  // A status here ends the program before the terminal is taken over.
  if (const auto status = zel::platform::TakeNoArguments(argc, argv, "chart", kUsage)) {
    return *status;
  }
  std::string fatal;
  // These live outside the lambda because console and filer are gone by the time the patient files
  // are reset.
  std::optional<zel::foundation::Configuration> configured;
  std::optional<zel::platform::Drives> drives;
  const int status = zel::platform::terminal::RunOnTerminal([&](zel::platform::Machine& machine) {
    zel::foundation::Console console(machine, zel::foundation::ProgramId::kChart);
    // Taken before RunChart, so the drives are known whichever way it ends.
    drives.emplace(machine.drives());
    zel::chart::PatientFiler filer(console);
    try {
      const int result = zel::chart::RunChart(filer);
      // A normal return leaves configured empty, which skips the reset below and keeps the patient
      // files for the next program.
      return result;
    } catch (const zel::foundation::FatalStartup& failure) {
      // Kept for printing after RunOnTerminal has returned, not while the program still holds the
      // terminal.
      fatal = failure.message;
      configured = console.config;
      return 1;
    } catch (...) {
      // The configuration must be copied before unwinding destroys console.
      configured = console.config;
      throw;
    }
  });
  // Any end other than the start of the workstation leaves no patient data behind.
  if (configured && drives) zel::foundation::ResetPatientFilesQuietly(*drives, *configured);
  if (!fatal.empty()) {
    std::printf("%s\n", fatal.c_str());
  }
  return status;
}
