// The diagnostic workstation, started by name by the launcher or another program.
#include <cstdio>
#include <optional>
#include <string>

#include "foundation/configuration.h"
#include "foundation/patient_files.h"
#include "platform/command_line.h"
#include "platform/program_start.h"
#include "platform/terminal/terminal_machine.h"
#include "workstation/startup/start_workstation.h"

namespace {
constexpr char kUsage[] =
    "usage: infer\n"
    "The diagnostic workstation: a patient's attributes, the four analyses, research screens\n"
    "and reports. Started without arguments by the launcher (as the program file \"zelinfer\"\n"
    "for the data base \"zel\") in the working directory that holds \"spec\".\n"
    "  --help     this text\n"
    "  --version  the version\n";
}  // namespace

int main(int argc, char** argv) {
  if (const auto status = zel::platform::TakeNoArguments(argc, argv, "infer", kUsage)) {
    return *status;
  }
  std::string fatal;
  std::optional<zel::foundation::Configuration> configured;
  std::optional<zel::platform::Drives> drives;
  const int status = zel::platform::terminal::RunOnTerminal([&](zel::platform::Machine& machine) {
    // The screen of the program that started this one is already in the video memory; the
    // workstation takes no shared state.
    (void)zel::platform::TakeHandover();
    zel::workstation::Workstation ws(machine);
    drives.emplace(machine.drives());
    try {
      const int result = zel::workstation::RunWorkstation(ws);
      configured = ws.console.config;
      return result;
    } catch (const zel::foundation::FatalStartup& failure) {
      fatal = failure.message;
      configured = ws.console.config;
      return 1;
    } catch (...) {
      configured = ws.console.config;
      throw;
    }
  });
  // However the program ended, no patient's data is left behind.
  if (configured && drives) zel::foundation::ResetPatientFilesQuietly(*drives, *configured);
  if (!fatal.empty()) std::printf("%s\n", fatal.c_str());
  return status;
}
