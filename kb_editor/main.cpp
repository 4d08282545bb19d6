// The knowledge-base editor, started by name by the launcher or another program, or entered
// from kbaux and editr with the shared state.
#include "foundation/program_main.h"
#include "kb_editor/kb_editor.h"
#include "kb_editor/start/start_kbmgr.h"
#include "platform/program_start.h"

namespace {
constexpr char kUsage[] =
    "usage: kbmgr\n"
    "The knowledge-base editor: creates, changes and deletes diseases, creates and deletes\n"
    "attributes and classifications. Started without arguments by the launcher (as the program\n"
    "file \"zelkbmgr\" for the data base \"zel\") in the working directory that holds \"spec\".\n"
    "  --help     this text\n"
    "  --version  the version\n";
constexpr zel::foundation::ProgramStart kStart{"kbmgr", kUsage, /*resetsPatientFiles=*/false};
}  // namespace

int main(int argc, char** argv) {
  return zel::foundation::RunProgram(
      argc, argv, kStart, [](zel::platform::Machine& machine, zel::foundation::ProgramEnd& end) {
        const auto handover = zel::platform::TakeHandover();
        zel::kb_editor::KbEditor ed(machine);
        const auto watch = end.Watching(ed.console);
        return zel::kb_editor::RunKbmgr(ed, handover);
      });
}
