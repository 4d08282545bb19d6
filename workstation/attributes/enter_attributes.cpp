/*
 * Adds attributes to the patient's list, either picked from a classification or typed by attribute
 * number. EnterAttributes shows the class menu, sets ws.NumberMode and, for a class, fills
 * ws.ShownList from its file; AddFromList then takes entries until its AddEnd result leads back to
 * the class menu or on to the main menu. Both modes share ShownList and ListPosition, but the list
 * holds the items on offer in class mode and the attributes already entered in number mode.
 * Accepted entries go through AddEnteredAttribute, which also empties the result lists.
 */
#include <cmath>
#include <string>

#include "foundation/errors.h"
#include "foundation/screen.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "platform/numeric_text.h"
#include "workstation/attributes/attribute_screens.h"
#include "workstation/display/fields.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/engine/entered_attributes.h"

namespace zel::workstation {

namespace {

constexpr int kClassFileStatement = 300, kWordingStatement = 301;

enum class AddEnd { kClassMenu, kMainMenu };

void DrawClassMenu(Workstation& ws) {
  ws.ScreenTitle = ": Classifications Menu";
  DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
  const int n = static_cast<int>(ws.data.ClassNames.size());
  // Rounding up makes three columns enough: 20 classes give 7 rows, with the columns starting at
  // numbers 1, 8 and 15 and the last one holding 6 names.
  const int rows = (n + 2) / 3;
  for (int c = 0; c < 3; ++c) {
    for (int r = 1; r <= rows; ++r) {
      const int k = c * rows + r;
      if (k > n) break;
      foundation::WriteScreenText(ws.console, RightAligned(k, 2) + "  " + ws.data.ClassNames[k - 1],
                                  r + 4, 25 * c + 4);
    }
  }
}

std::vector<std::string> ReadClassList(Workstation& ws, const std::string& className) {
  std::vector<std::string> lines;
  // This shortened name goes only into the operation given to the error handler; ReadClassFile
  // receives the full class name.
  const std::string fileName = className.substr(0, 8) + "." + ws.console.config.DataBaseName;
  foundation::Guarded(
      ws.console, foundation::ListFileOperation(kClassFileStatement, fileName), [&] {
        // Starting from an empty list keeps the lines of a broken-off read from being doubled
        // should this block run more than once.
        lines.clear();
        for (const auto& entry :
             knowledge_base::ReadClassFile(ws.Kb(), className, ws.data.AttributeCount))
          lines.push_back(knowledge_base::ClassLine(entry));
      });
  return lines;
}

std::string ReadAttributeWording(Workstation& ws, int attribute) {
  std::string wording;
  foundation::Guarded(ws.console, foundation::OrdinaryOperation(kWordingStatement),
                      [&] { wording = knowledge_base::ReadWording(ws.Kb(), attribute); });
  return wording;
}

// In number mode copyEntered takes a fresh copy of the entered attributes; without it the copy
// already held is paged on. The flag has no effect in class mode, where ShownList holds the class.
// Number mode clears the rows itself because EnterAttributes draws no new frame for it and the
// class menu would show through.
void ShowAddList(Workstation& ws, bool copyEntered) {
  if (ws.NumberMode) {
    ClearRows(ws, 4, 21);
    if (copyEntered) ws.ShownList = ws.analysis.EnteredAttributes();
    if (!ws.ShownList.empty()) ShowNumberedList(ws);
  } else {
    ShowNumberedList(ws);
  }
  foundation::SetReverseColors(ws.console);
  foundation::WriteFramedText(ws.console, ws.Text(line::kAddAttributePrompt), 22, 2);
  foundation::SetNormalColors(ws.console);
}

// Steps of adding from the list shown (a class list, or the entered ones in number mode).
AddEnd AddFromList(Workstation& ws) {
  foundation::Console& console = ws.console;
  ShowAddList(ws, true);
  for (;;) {
    foundation::DisplayPromptAtColumn(console,
                                      "<Esc>=BU    " + ws.Text(line::kEnterLegend) +
                                          "=Class menu    " + ws.Text(line::kNextPageLegend) +
                                          "    Number to add:",
                                      2);
    // In class mode only numbers up to the last item displayed are accepted, for example 1 to 36
    // on the first page of a longer list. In number mode the number is an attribute number of the
    // data base, so its attribute count is the limit.
    const int bound = ws.NumberMode ? ws.data.AttributeCount : ws.ListPosition;
    const foundation::FieldResult field = AskField(ws, 23, 73, 5, bound, ws.NumberMode ? 11 : 15);
    // A leading blank asks for the next page: ListPosition still stands at the last item shown,
    // and ShowNumberedList goes on from there.
    if (field.LeadingSpace()) {
      DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
      ShowAddList(ws, false);
      continue;
    }
    if (field.FieldEscaped || field.FieldEmpty) return AddEnd::kClassMenu;
    const std::string typed = field.FieldText;
    // The sign and the star only select the marker, and the range check sees the bare number:
    // "*12" enters item 12 as essential, "-12" enters it as absent and "12" as present.
    const bool essential = !typed.empty() && typed[0] == '*';
    const double value = essential ? platform::NumericValue(typed.substr(1)) : field.FieldValue;
    // An essential attribute is present by definition: "*" before a negative number is refused.
    const auto item = PositionInRange(std::fabs(value), bound);
    if (!item || (essential && value < 0)) {
      Beep(ws);
      continue;
    }
    const bool absent = value < 0;
    const char marker = essential ? engine::kEssentialMarker
                                  : (absent ? engine::kAbsentMarker : engine::kPresentMarker);
    std::string candidate;
    if (ws.NumberMode) {
      candidate = engine::FormatEnteredAttribute(marker, *item, ReadAttributeWording(ws, *item));
    } else {
      // Class lines carry no marker, so it is put in front here; the name then starts one
      // character later than in the class list.
      candidate = std::string(1, marker) + ws.ShownList[*item - 1];
    }
    if (ws.analysis.AddEnteredAttribute(candidate) != engine::AddOutcome::kAdded) {
      Beep(ws);  // entered already (or not an attribute of this data base)
      continue;
    }
    // Tested after the adding, so the entry that fills the list is kept before the user is sent to
    // the main menu.
    if (ws.analysis.EnteredCount() == engine::kMaxEnteredAttributes) {
      foundation::ShowMessageBox(console, ws.Text(line::kAttributeListFull));
      return AddEnd::kMainMenu;
    }
    // The entered list has grown, so a new copy is taken and shown from its first item.
    if (ws.NumberMode) {
      ws.ListPosition = 0;
      ShowAddList(ws, true);
      continue;
    }
    // The class list is not redrawn; the chosen name alone is written over in reverse colours as a
    // mark. Cutting at 5 matches the name start ShowNumberedList uses for lines without a marker.
    const ListCell cell = NumberedListCell(*item);
    const std::string& line = ws.ShownList[*item - 1];
    foundation::SetReverseColors(console);
    foundation::WriteScreenText(console,
                                (absent ? "No " : "") + (line.size() > 5 ? line.substr(5) : ""),
                                cell.row, cell.column);
    foundation::SetNormalColors(console);
  }
}

}  // namespace

Next EnterAttributes(Workstation& ws) {
  foundation::Console& console = ws.console;
  for (;;) {
    DrawClassMenu(ws);
    // This is tested on each return to the class menu, so AddFromList is never entered with a full
    // list.
    if (ws.analysis.EnteredCount() >= engine::kMaxEnteredAttributes) {
      foundation::ShowMessageBox(console, ws.Text(line::kAttributeListFull));
      return Next::kMainMenu;
    }
    // Number mode is still set after AddFromList returns from it; left so, the loop below would be
    // skipped and the class menu could not be used.
    ws.NumberMode = false;
    const int classes = static_cast<int>(ws.data.ClassNames.size());
    int chosen = 0;
    while (!ws.NumberMode && chosen == 0) {
      foundation::DisplayPromptAtColumn(console,
                                        ws.Text(line::kHelpLegend) + "   " +
                                            ws.Text(line::kEnterLegend) +
                                            "=Main menu    N)umber      Enter desired number:",
                                        3);
      const foundation::FieldResult field = AskField(ws, 23, 76, 2, classes, 4);
      if (field.FieldEscaped || field.FieldEmpty) return Next::kMainMenu;
      const std::string& typed = field.FieldText;
      if (typed == "n" || typed == "N") {
        ws.NumberMode = true;
        break;
      }
      // A leading blank has no page to turn here and is refused like a number out of range. With
      // no classes the bound is 0 and each number is refused, leaving N or a return to the main
      // menu.
      const auto k =
          field.LeadingSpace() ? std::nullopt : PositionInRange(field.FieldValue, classes);
      if (!k) {
        Beep(ws);
        continue;
      }
      chosen = *k;
    }
    // The new list must start at its first item, and in class mode the highest number accepted
    // also comes from this position.
    ws.ListPosition = 0;
    if (!ws.NumberMode) {
      const std::string& className = ws.data.ClassNames[chosen - 1];
      // For an empty class ListPosition stays 0, so PositionInRange refuses each number typed.
      ws.ShownList = ReadClassList(ws, className);
      ws.ScreenTitle = ": " + className;
      DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
    }
    if (AddFromList(ws) == AddEnd::kMainMenu) return Next::kMainMenu;
  }
}

}  // namespace zel::workstation
