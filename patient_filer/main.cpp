// The patient filer program, started by name from the launcher and the main menus.
#include "foundation/program_main.h"
#include "patient_filer/chart.h"
#include "patient_filer/profile.h"

namespace {
constexpr char kUsage[] =
    "usage: chart\n"
    "The patient filer: a patient's attributes and data handed to the diagnostic workstation\n"
    "through \"pf.\" and \"pfdata.\". Started without arguments by the launcher or a main menu\n"
    "in the working directory that holds \"spec\".\n"
    "  --help     this text\n"
    "  --version  the version\n";
// Any end other than the start of the workstation leaves no patient data behind.
constexpr zel::foundation::ProgramStart kStart{"chart", kUsage, /*resetsPatientFiles=*/true};
}  // namespace

int main(int argc, char** argv) {
  return zel::foundation::RunProgram(
      argc, argv, kStart, [](zel::platform::Machine& machine, zel::foundation::ProgramEnd& end) {
        zel::foundation::Console console(machine, zel::chart::Profile());
        const auto watch = end.Watching(console);
        zel::chart::PatientFiler filer(console);
        return zel::chart::RunChart(filer);
      });
}
