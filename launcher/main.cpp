// The launcher program: started by the user, without arguments.
#include <cstdio>
#include <string>

#include "foundation/console.h"
#include "launcher/launcher.h"
#include "platform/terminal/terminal_machine.h"

int main() {
  std::string fatalLine;
  const int status = zel::platform::terminal::RunOnTerminal([&](zel::platform::Machine& machine) {
    zel::foundation::Console console(machine, zel::foundation::ProgramId::kLauncher);
    const zel::launcher::LauncherOutcome outcome = zel::launcher::RunLauncher(console);
    fatalLine = outcome.fatalLine;
    return outcome.exitStatus;
  });
  // The alternate screen is gone now: show the failure where the user can still read it.
  if (!fatalLine.empty()) {
    std::printf("%s\n", fatalLine.c_str());
  }
  return status;
}
