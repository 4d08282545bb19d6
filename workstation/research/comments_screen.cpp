/*
 * Shows a disease's comment in a window of 24 lines, twelve on the left and twelve on the right,
 * that scrolls over the text. The text is read once, after its start is found; a disease without a
 * comment gets a message and goes back. Scroll keys move the top line and redraw the window, and
 * another choice leaves the screen.
 */
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/navigation/history.h"
#include "workstation/research/research_lists.h"
#include "workstation/research/research_screens.h"
#include "workstation/research/screen_helpers.h"

namespace zel::workstation::research {

namespace kb = knowledge_base;

Next ShowComments(Workstation& ws, ResearchSession& session) {
  EnterScreen(ws, ScreenId::kComments);
  const ResearchContext context = ContextOf(ws, session);
  long start = 0;
  Read(ws, [&] { start = ChainStart(context, ws.CurrentDisease, kb::Chain::kComment); });
  if (start <= 0) {
    foundation::ShowMessageBox(ws.console, ws.Text(line::kEmptyChain));
    return BackUp(ws);
  }
  std::vector<std::string> lines;
  std::string name;
  foundation::CheckTelecomDiskette(ws.console);
  Read(ws, [&] {
    lines = ReadChainBounded(context, kb::Chain::kComment, start, kCommentLineLimit);
    name = DiseaseName(context, ws.CurrentDisease);
  });
  foundation::CheckDataBaseDiskette(ws.console);
  const int count = static_cast<int>(lines.size());
  // A reference into the session, so every move below is kept there.
  int& top = session.state.CommentTop;
  top = 1;
  DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
  // Centres the name: 20 characters start at column 39 - 10 = 29.
  WriteBright(ws, name, 4, 39 - static_cast<int>((name.size() + 1) / 2));
  const auto window = [&] {
    top = LimitCommentTop(top, count);
    for (int i = 0; i < 24; ++i) {
      const int n = top + i;
      std::string text = n <= count ? lines[n - 1] : "";
      // The frame is not redrawn between moves, so blanks must cover the longer text of the line
      // shown before.
      text.resize(36, ' ');
      Write(ws, text, 6 + i % 12, i < 12 ? 3 : 42);
    }
  };
  window();
  for (;;) {
    const int choice = RunGrid(ws);
    if (choice != kGridScrollKey) return Serve(ws, choice);
    const foundation::KeyResult& key = ws.console.key;
    switch (key.ExtendedKey ? key.ScanCode : 0) {
      case 117:
        // Overshoots on purpose: with 60 lines, window() brings the top back to 37 and shows
        // 37-60.
        top = count;
        break;
      case 119:
        top = 1;
        break;
      case 132:
        top -= 24;
        break;
      case 118:
        top += 24;
        break;
      case 115:
        top -= 1;
        break;
      default:
        top += 1;
        break;  // Ctrl-Right or the space bar
    }
    window();
  }
}

}  // namespace zel::workstation::research
