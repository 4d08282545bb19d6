#pragma once
// The start and end every program of the family shares: the command line (--help,
// --version, no arguments), the user's terminal, and after the program, however it ended,
// the patient files reset and the fatal line shown where the user can still read it (the
// terminal is restored by then), with the file or device concerned on standard error.
//
//   int main(int argc, char** argv) {
//     return RunProgram(argc, argv, kStart, [](platform::Machine& machine, ProgramEnd& end) {
//       Workstation ws(machine);
//       const auto watch = end.Watch(ws.console);
//       return RunWorkstation(ws);
//     });
//   }
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/console.h"

namespace zel::foundation {

struct ProgramStart {
  std::string_view name;   // "infer"
  std::string_view usage;  // the text of --help
  // Programs that may hold a patient: they leave no patient's data behind at the end.
  bool resetsPatientFiles = false;
};

// What the shared end needs of the program: its configuration as it stood at the end, and a
// fatal line when the program could not go on.
class ProgramEnd {
 public:
  // Keeps the console's configuration and drives when the returned object goes, by return or
  // by an exception; declare it right after the console it watches.
  class Watch {
   public:
    Watch(ProgramEnd& end, const Console& console) : end_(end), console_(console) {}
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

   private:
    ProgramEnd& end_;
    const Console& console_;
  };
  [[nodiscard]] Watch Watching(const Console& console) { return Watch(*this, console); }
  void Fatal(std::string line, std::string detail = {}) {
    fatalLine_ = std::move(line);
    fatalDetail_ = std::move(detail);
  }
  // A program that ends on a failure it could not mend: `detail` goes to standard error
  // after the name of the program, once the terminal is restored.
  void Failed(std::string detail) { fatalDetail_ = std::move(detail); }
  // The program has just reset the patient files itself on its way out: the end need not
  // write and sync them once more.
  void PatientFilesCleared() { patientFilesCleared_ = true; }

 private:
  friend int RunProgram(int, char**, const ProgramStart&,
                        const std::function<int(platform::Machine&, ProgramEnd&)>&);
  std::optional<Configuration> configuration_;
  std::optional<platform::Drives> drives_;
  std::string fatalLine_;
  std::string fatalDetail_;
  bool patientFilesCleared_ = false;
};

int RunProgram(int argc, char** argv, const ProgramStart& start,
               const std::function<int(platform::Machine&, ProgramEnd&)>& program);

}  // namespace zel::foundation
