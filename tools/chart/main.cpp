// The patient filer program, started by name from the launcher and the main menus.
#include <cstdio>
#include <optional>
#include <string>

#include "foundation/configuration.h"
#include "foundation/patient_files.h"
#include "platform/terminal/terminal_machine.h"
#include "tools/chart/chart.h"

int main() {
  std::string fatal;
  std::optional<zel::foundation::Configuration> configured;
  std::optional<zel::platform::Drives> drives;
  const int status = zel::platform::terminal::RunOnTerminal([&](zel::platform::Machine& machine) {
    zel::foundation::Console console(machine, zel::foundation::ProgramId::kChart);
    drives.emplace(machine.drives());
    zel::chart::PatientFiler filer(console);
    try {
      const int result = zel::chart::RunChart(filer);
      return result;
    } catch (const zel::foundation::FatalStartup& failure) {
      fatal = failure.message;
      configured = console.config;
      return 1;
    } catch (...) {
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
