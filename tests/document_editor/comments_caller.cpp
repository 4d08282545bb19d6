// A stand-in for kbmgr's comment step on a real terminal: started by the user it draws the
// comment screen, hands the lines of its command line over and continues in the editor; when
// the editor continues in it, it writes the lines it got back to "returned.txt", one a line
// (the paragraph mark as '#'), with "aborted" or "stored" first, and ends.
#include <fstream>
#include <string>
#include <vector>

#include "foundation/console.h"
#include "foundation/program_switch.h"
#include "foundation/screen.h"
#include "foundation/shared_state.h"
#include "kb_editor/profile.h"
#include "platform/program_start.h"
#include "platform/terminal/terminal_machine.h"

namespace {

std::string Shown(std::string line) {
  for (char& c : line)
    if (c == '\xFF') c = '#';
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  namespace foundation = zel::foundation;
  return zel::platform::terminal::RunOnTerminal([&](zel::platform::Machine& machine) {
    if (auto back = foundation::ReceivedState(zel::platform::TakeHandover())) {
      std::ofstream out("returned.txt", std::ios::binary);
      out << (back->handover.EditorAborted ? "aborted" : "stored") << "\n";
      for (const std::string& line : back->editing.CommentLines) out << Shown(line) << "\n";
      out << "open:" << back->editing.OpenLine << "\n";
      return 0;
    }
    foundation::Console console(machine, zel::kb_editor::Profile());
    console.config.DataBaseName = "zel";
    console.config.ProgramDrive = "C:";
    console.config.DataBaseDrive = "C:";
    console.config.ProgramDriveNumber = 3;
    console.config.DataBaseDriveNumber = 3;
    console.config.OwnProgramName = "zelkbmgr";
    foundation::SharedState state;
    for (int i = 1; i < argc; ++i)
      state.editing.CommentLines.push_back(argv[i] + std::string("\xFF"));
    state.handover.ReturnFromEditor = true;
    state.handover.EditMode = "2";
    console.failure.FreeBytes = 1e6;  // measured by the caller; it travels with the console
    state.editing.CurrentLine = static_cast<int>(state.editing.CommentLines.size()) + 1;
    foundation::ClearScreen(console);
    foundation::SetReverseColors(console);
    foundation::WriteScreenText(console, "Comments:", 4, 23);
    foundation::SetNormalColors(console);
    int row = 5;
    for (const std::string& line : state.editing.CommentLines) {
      foundation::WriteScreenText(console, line, row++, 23);
    }
    foundation::DisplayPromptCentered(console, "<Esc>=End         You may edit comments.");
    foundation::PlaceCursor(console, row, 23);
    foundation::ContinueIn(console, state, foundation::ProgramId::kEditr);
    return 1;  // not reached: the editor replaced this program
  });
}
