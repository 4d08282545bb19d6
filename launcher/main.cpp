// The launcher program: started by the user, without arguments.
#include "foundation/program_main.h"
#include "launcher/launcher.h"
#include "launcher/profile.h"

namespace {
constexpr char kUsage[] =
    "usage: launcher\n"
    "The title screen and the choice of the diagnostic workstation, the knowledge-base\n"
    "editor, the telecommunications program and the patient filer. Started without arguments\n"
    "in the working directory that holds \"spec\" (the data-base name) and the program files.\n"
    "  --help     this text\n"
    "  --version  the version\n";
constexpr zel::foundation::ProgramStart kStart{"launcher", kUsage};
}  // namespace

int main(int argc, char** argv) {
  return zel::foundation::RunProgram(
      argc, argv, kStart, [](zel::platform::Machine& machine, zel::foundation::ProgramEnd& end) {
        zel::foundation::Console console(machine, zel::launcher::Profile());
        const zel::launcher::LauncherOutcome outcome = zel::launcher::RunLauncher(console);
        // Shown again once the alternate screen is gone, where the user can still read it.
        if (!outcome.fatalLine.empty()) end.Fatal(outcome.fatalLine);
        return outcome.exitStatus;
      });
}
