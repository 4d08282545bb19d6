// The launcher program: started by the user, without arguments.
#include <cstdio>
#include <string>

#include "foundation/console.h"
#include "launcher/launcher.h"
#include "platform/command_line.h"
#include "platform/terminal/terminal_machine.h"

namespace {
constexpr char kUsage[] =
    "usage: launcher\n"
    "The title screen and the choice of the diagnostic workstation, the knowledge-base\n"
    "editor, the telecommunications program and the patient filer. Started without arguments\n"
    "in the working directory that holds \"spec\" (the data-base name) and the program files.\n"
    "  --help     this text\n"
    "  --version  the version\n";
}  // namespace

int main(int argc, char** argv) {
  if (const auto status = zel::platform::TakeNoArguments(argc, argv, "launcher", kUsage)) {
    return *status;
  }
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
