/*
 * Wraps a program's run between the command-line check and the closing work. The callback reports
 * through ProgramEnd, whose contents are used only after RunOnTerminal has returned: first the
 * patient files, then the messages.
 */
#include "foundation/program_main.h"

#include <cstdio>

#include "foundation/configuration.h"
#include "foundation/patient_files.h"
#include "platform/command_line.h"
#include "platform/terminal/terminal_machine.h"

namespace zel::foundation {

// Unwinding destroys a watch inside the program before RunProgram's catch block runs, so a fatal
// start still leaves its configuration and drives here.
ProgramEnd::Watch::~Watch() {
  end_.configuration_ = console_.config;
  end_.drives_.emplace(console_.machine.drives());
}

int RunProgram(int argc, char** argv, const ProgramStart& start,
               const std::function<int(platform::Machine&, ProgramEnd&)>& program) {
  if (const auto status = platform::TakeNoArguments(argc, argv, start.name, start.usage)) {
    return *status;
  }
  ProgramEnd end;
  const int status = platform::terminal::RunOnTerminal([&](platform::Machine& machine) {
    try {
      return program(machine, end);
    } catch (const FatalStartup& failure) {
      end.Fatal(failure.message, failure.detail);
      return 1;
    }
  });
  // Both optionals stay empty if no watch was ever made, and the reset is then skipped.
  if (start.resetsPatientFiles && !end.patientFilesCleared_ && end.configuration_ && end.drives_) {
    ResetPatientFilesQuietly(*end.drives_, *end.configuration_);
  }
  if (!end.fatalLine_.empty()) {
    std::printf("%s\n", end.fatalLine_.c_str());
    std::fflush(stdout);
  }
  if (!end.fatalDetail_.empty()) {
    // A string_view need not end in a null character, hence the explicit length.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(start.name.size()), start.name.data(),
                 end.fatalDetail_.c_str());
  }
  return status;
}

}  // namespace zel::foundation
