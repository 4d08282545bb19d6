// The telecommunications program, started by name by the launcher or another program, or
// continued in by the document editor with the shared state.
#include "foundation/program_main.h"
#include "platform/program_start.h"
#include "telecom/comms.h"
#include "telecom/start/start_comms.h"

namespace {
constexpr char kUsage[] =
    "usage: comms\n"
    "The telecommunications program: a terminal for remote data-base services through a\n"
    "modem on a serial port, with telephone and log-on directories, capture of the received\n"
    "text, and its editing, printing and storing as the comments of a disease. Started\n"
    "without arguments by the launcher (as the program file \"zelcomms\" for the data base\n"
    "\"zel\") in the working directory that holds \"spec\".\n"
    "  --help     this text\n"
    "  --version  the version\n";
constexpr zel::foundation::ProgramStart kStart{"comms", kUsage};
}  // namespace

int main(int argc, char** argv) {
  return zel::foundation::RunProgram(
      argc, argv, kStart, [](zel::platform::Machine& machine, zel::foundation::ProgramEnd& end) {
        zel::telecom::Comms comms(machine);
        const auto watch = end.Watching(comms.console);
        return zel::telecom::RunComms(comms, zel::platform::TakeHandover());
      });
}
