/*
 * Shows one of a disease's three association chains as a numbered list in two columns. The chain's
 * start is looked up first, and a disease without one gets a message and goes back. Otherwise the
 * whole chain is read once, and the page function draws from memory each time it is called.
 */
#include "foundation/screen.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/navigation/history.h"
#include "workstation/reports/picture_format.h"
#include "workstation/research/research_lists.h"
#include "workstation/research/research_screens.h"
#include "workstation/research/screen_helpers.h"

namespace zel::workstation::research {

namespace kb = knowledge_base;
using reports::Picture;

Next ShowAssociations(Workstation& ws, ResearchSession& session, kb::Chain chain) {
  EnterScreen(ws, chain == kb::Chain::kPredisposing ? ScreenId::kPredisposing
                  : chain == kb::Chain::kSimilar    ? ScreenId::kSimilar
                                                    : ScreenId::kComplications);
  const ResearchContext context = ContextOf(ws, session);
  long start = 0;
  Read(ws, [&] { start = ChainStart(context, ws.CurrentDisease, chain); });
  if (start <= 0) {
    foundation::ShowMessageBox(ws.console, ws.Text(line::kEmptyChain));
    return BackUp(ws);
  }
  DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
  std::vector<std::string> lines;
  std::string name;
  foundation::CheckTelecomDiskette(ws.console);
  Read(ws, [&] {
    lines = ReadChainBounded(context, chain, start, kAssociationLineLimit);
    name = DiseaseName(context, ws.CurrentDisease);
  });
  foundation::CheckDataBaseDiskette(ws.console);
  size_t first = 0;
  const auto page = [&] {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
    Write(ws, "Concerning: ", 4, 3);
    WriteReverse(ws, name, 4, 15);
    if (first >= lines.size()) first = 0;
    size_t i = first;
    for (int offset : {0, 38}) {
      // Fourteen rows to a column; i runs on from the left column into the right.
      for (int row = 6; row < 20 && i < lines.size(); ++row, ++i) {
        Write(ws, Picture("###", static_cast<double>(i + 1)) + "  " + lines[i], row, offset + 2);
      }
    }
    first = i;
  };
  page();
  return ServeGrid(ws, page);
}

}  // namespace zel::workstation::research
