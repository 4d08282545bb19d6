// The document editor, continued in by kbmgr or comms with the lines to edit.
#include "document_editor/editor.h"
#include "foundation/program_main.h"
#include "foundation/program_switch.h"
#include "platform/program_start.h"

namespace {
constexpr char kUsage[] =
    "usage: editr\n"
    "The document editor: the comments of a disease or a captured text, handed over by the\n"
    "knowledge-base editor or the telecommunications program, which store what it returns.\n"
    "It is never started by hand.\n"
    "  --help     this text\n"
    "  --version  the version\n";
constexpr zel::foundation::ProgramStart kStart{"editr", kUsage};
}  // namespace

int main(int argc, char** argv) {
  return zel::foundation::RunProgram(
      argc, argv, kStart, [](zel::platform::Machine& machine, zel::foundation::ProgramEnd& end) {
        namespace foundation = zel::foundation;
        // The record is taken once and checked by RequireCaller before anything else uses it. That
        // order has to stay: the next step dereferences what ReceivedState returns, which relies
        // on a start without a record having been refused already.
        auto handover = zel::platform::TakeHandover();
        const foundation::ProgramId caller = zel::document_editor::RequireCaller(handover);
        foundation::SharedState state = *foundation::ReceivedState(handover);
        zel::document_editor::Editor editor(machine, std::move(state), caller);
        // The lock travels beside the state in the record, so moving the state into the editor
        // doesn't bring it along.
        editor.writerLock = handover ? handover->writerLock : std::nullopt;
        // A named local, declared after the editor, lasts through RunEditor and is destroyed
        // before the console it was given.
        const auto watch = end.Watching(editor.console);
        zel::document_editor::RunEditor(editor);
        return 0;
      });
}
