/*
 * Lists the attributes of the current disease by cost, each with its sensitivity and its cost on a
 * second row. List and names are read once; the page function draws from them and remembers where
 * the next page begins.
 */
#include "foundation/screen.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/reports/picture_format.h"
#include "workstation/research/research_lists.h"
#include "workstation/research/research_screens.h"
#include "workstation/research/screen_helpers.h"

namespace zel::workstation::research {

using reports::Picture;

Next ShowReference(Workstation& ws, ResearchSession& session) {
  EnterScreen(ws, ScreenId::kReference);
  const ResearchContext context = ContextOf(ws, session);
  std::vector<CostedAttribute> list;
  std::string concerning;
  std::vector<std::string> names;
  Read(ws, [&] {
    list = AttributesByCost(context, ws.CurrentDisease);
    concerning = DiseaseName(context, ws.CurrentDisease);
    // Names must stay in step with the list, so they are rebuilt from empty whenever this body
    // runs.
    names.clear();
    for (const CostedAttribute& item : list) names.push_back(AttributeName(context, item.code));
  });
  size_t first = 0;
  const auto page = [&] {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
    Write(ws, "Concerning: ", 4, 3);
    WriteReverse(ws, concerning, 4, 15);
    WriteReverse(ws, "Attribute", 5, 6);
    WriteReverse(ws, "Attribute", 5, 44);
    // Starts over after the last attribute: 20 of them show as 1-14, 15-20, then 1-14.
    if (first >= list.size()) first = 0;
    size_t i = first;
    for (int offset : {0, 38}) {
      // Two rows to an attribute make seven in a column; the last starts at row 18 and ends at 19.
      for (int row = 6; row < 20 && i < list.size(); row += 2, ++i) {
        const int code = list[i].code;
        Write(ws, Picture("##  ", static_cast<double>(i + 1)), row, offset + 2);
        // Essential attributes stand out in reverse video, the others are bright.
        if (engine::IsEssentialCode(code)) {
          WriteReverse(ws, names[i], row, offset + 6);
        } else {
          WriteBright(ws, names[i], row, offset + 6);
        }
        Write(ws, "Sensitivity:", row + 1, offset + 6);
        WriteReverse(ws, Picture("###%", engine::SensitivityOfCode(code)), row + 1, offset + 18);
        Write(ws, "Cost:", row + 1, offset + 24);
        WriteReverse(ws, Picture("####.##", list[i].cost), row + 1, offset + 29);
      }
    }
    first = i;
  };
  page();
  return ServeGrid(ws, page);
}

}  // namespace zel::workstation::research
