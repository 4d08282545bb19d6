// The diagnostic workstation, started by name by the launcher or another program.
#include "foundation/program_main.h"
#include "platform/program_start.h"
#include "workstation/menu/main_menu.h"
#include "workstation/startup/start_workstation.h"

namespace {
constexpr char kUsage[] =
    "usage: infer\n"
    "The diagnostic workstation: a patient's attributes, the four analyses, research screens\n"
    "and reports. Started without arguments by the launcher (as the program file \"zelinfer\"\n"
    "for the data base \"zel\") in the working directory that holds \"spec\".\n"
    "  --help     this text\n"
    "  --version  the version\n";
constexpr zel::foundation::ProgramStart kStart{"infer", kUsage, /*resetsPatientFiles=*/true};
}  // namespace

int main(int argc, char** argv) {
  return zel::foundation::RunProgram(
      argc, argv, kStart, [](zel::platform::Machine& machine, zel::foundation::ProgramEnd& end) {
        // The screen of the program that started this one is already in the video memory;
        // the workstation takes no shared state.
        (void)zel::platform::TakeHandover();
        zel::workstation::Workstation ws(machine);
        const auto watch = end.Watching(ws.console);
        try {
          const int status = zel::workstation::RunWorkstation(ws);
          end.PatientFilesCleared();  // by the main menu's way out, the only one that returns
          return status;
        } catch (const zel::workstation::PatientFilesNotCleared& left) {
          end.Failed(left.message);  // the user chose to leave them
          return 1;
        }
      });
}
