/*
 * Compares the entered attributes with the current disease, or with the current pair, and lists
 * one part of the result: unsupporting, supporting or the rest. The texts are built once, in step
 * with the list, and the page function then draws up to 28 of them at a time.
 */
#include "foundation/screen.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/research/research_lists.h"
#include "workstation/research/research_screens.h"
#include "workstation/research/screen_helpers.h"

namespace zel::workstation::research {

Next ShowAttributeScreen(Workstation& ws, ResearchSession& session, ScreenId screen) {
  EnterScreen(ws, screen);
  const ResearchContext context = ContextOf(ws, session);
  std::vector<int> list;
  std::vector<std::string> texts;
  std::string concerning;
  Read(ws, [&] {
    const engine::Comparison comparison =
        CompareForResearch(context, ws.CurrentDisease, ws.SecondDisease);
    list = screen == ScreenId::kUnsupporting ? comparison.UnsupportingList
           : screen == ScreenId::kSupporting ? comparison.SupportingList
                                             : comparison.OtherList;
    concerning = ConcerningText(context);
    // Emptied here so that running this body again cannot double the texts.
    texts.clear();
    for (int entry : list) {
      const std::string name = AttributeName(context, entry);
      // A negative entry is shown with "No " before its name. Only the unsupporting screen adds
      // its percentage, taken from the code without the sign.
      if (entry < 0) {
        texts.push_back("No " +
                        (screen == ScreenId::kUnsupporting ? AttributeLine(name, -entry) : name));
      } else if (screen == ScreenId::kUnsupporting) {
        texts.push_back(name);  // a present attribute the disease lacks
      } else {
        texts.push_back(AttributeLine(name, entry));
      }
    }
  });
  size_t first = 0;
  const auto page = [&] {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
    Write(ws, "Concerning: ", 4, 1);
    WriteReverse(ws, concerning, 4, 13);
    if (list.empty()) {
      if (screen == ScreenId::kUnsupporting) {
        Write(ws, ws.Text(line::kNoUnsupporting), 6, 1);
      } else if (screen == ScreenId::kSupporting) {
        Write(ws, "No supporting attributes found.", 6, 1);
      } else {
        Write(ws, ws.Text(line::kNoOtherSupporting1), 6, 1);
        Write(ws, ws.Text(line::kNoOtherSupporting2), 7, 1);
      }
      return;
    }
    // Past the last entry the list starts again from the top.
    if (first >= list.size()) first = 0;
    size_t i = first;
    for (int offset : {0, 40}) {
      for (int row = 6; row < 20 && i < list.size(); ++row, ++i) {
        // texts[i] belongs to list[i], so the two must keep the same order and length.
        WriteMarked(ws, texts[i], row, offset + 1, EssentialEntry(list[i]));
      }
    }
    first = i;
  };
  page();
  return ServeGrid(ws, page);
}

}  // namespace zel::workstation::research
