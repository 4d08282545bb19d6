// The editor's second program, continued in from kbmgr only (with the shared state and the
// data base's lock).
#include "foundation/errors.h"
#include "foundation/program_main.h"
#include "foundation/program_switch.h"
#include "kb_editor_second/kbaux.h"
#include "kb_editor_second/main_menu.h"
#include "kb_editor_second/profile.h"
#include "platform/program_start.h"
#include "platform/system_error.h"

namespace {
constexpr char kUsage[] =
    "usage: kbaux\n"
    "The knowledge-base editor's second program: attribute wordings, costs and\n"
    "classifications, classifications, DRG values and the list displays. It is entered only\n"
    "from kbmgr, which hands it the shared state; started by itself it refuses.\n"
    "  --help     this text\n"
    "  --version  the version\n";
constexpr zel::foundation::ProgramStart kStart{"kbaux", kUsage};
}  // namespace

int main(int argc, char** argv) {
  return zel::foundation::RunProgram(
      argc, argv, kStart, [](zel::platform::Machine& machine, zel::foundation::ProgramEnd& end) {
        const std::optional<zel::platform::Handover> handover = zel::platform::TakeHandover();
        zel::foundation::SharedState state =
            zel::foundation::RequireSharedState(handover, zel::kb_editor_second::Profile());
        zel::kb_editor_second::Kbaux aux(machine);
        const auto watch = end.Watching(aux.console);
        std::optional<char> first;
        try {
          first = zel::kb_editor_second::EnterKbaux(aux, std::move(state),
                                                    handover ? handover->writerLock : std::nullopt);
        } catch (const zel::platform::SystemError& failure) {
          // The data base is in use, or its lock file cannot be opened: nothing was written.
          end.Fatal(failure.what());
          return 1;
        }
        return zel::kb_editor_second::RunKbaux(aux, first);
      });
}
