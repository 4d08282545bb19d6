/*
 * Two choosers run as prompt loops: one ends with a single disease or with lines that are only
 * looked at, the other collects n diagnoses. Both take a number, letters or an empty entry, and
 * the last two build a list that is paged on the screen. The page reached lives in
 * ws.ListPosition, which the list display moves on, so it is set to 0 whenever a new list is
 * built. The alphabetical list displaces the name codes in memory, so each normal return of either
 * chooser restores them first.
 */
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "workstation/display/fields.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/research/research_routes.h"
#include "workstation/selection/disease_names.h"
#include "workstation/selection/disease_selection.h"
#include "workstation/selection/name_index.h"

namespace zel::workstation {

namespace {

void DrawChooserFrame(Workstation& ws) {
  DrawWorkstationFrame(ws, ws.ScreenTitle, kOpenListFrame);
}

// Calling this again with the same list turns the page, because ShowDiseaseList goes on from the
// ListPosition it left and starts over at the first entry after the last one. The frame is drawn
// first so that a short last page leaves no lines of the page before.
void ShowListPage(Workstation& ws, const std::vector<int>& diseases, ScreenId screen) {
  DrawChooserFrame(ws);
  ShowDiseaseList(ws, diseases, screen);
}

// V and W: the lines are only looked at; Enter ends at the main menu, Esc asks again.
bool BrowseLines(Workstation& ws, const std::vector<int>& diseases, ScreenId screen) {
  foundation::Console& console = ws.console;
  ShowListPage(ws, diseases, screen);
  for (;;) {
    foundation::DisplayPromptCentered(console, ws.Text(line::kHelpLegend) + "      " +
                                                   ws.Text(line::kNextPageLegend) + "       " +
                                                   ws.Text(line::kEnterLegend) + "=Main Menu ");
    console.screen.HelpRecord = screen == ScreenId::kDrg ? 86 : 92;
    foundation::ReadKey(console);
    // An extended key counts as 0 here, so one whose code happens to equal that of Space, Esc or
    // Enter is not taken for it and only beeps.
    const int code = console.key.ExtendedKey ? 0 : console.key.KeyCode;
    if (code == foundation::kKeySpace) {
      ShowListPage(ws, diseases, screen);
    } else if (code == foundation::kKeyEscape) {
      return false;
    } else if (code == foundation::kKeyEnter) {
      return true;
    } else {
      Beep(ws);
    }
  }
}

// V and W with a disease typed by number: the heads and its one line at row 12, looked at
// until Enter or Esc, both for the main menu.
void ShowSingleLine(Workstation& ws, int disease, ScreenId screen) {
  foundation::Console& console = ws.console;
  DrawChooserFrame(ws);
  // With no diseases the list loop never runs and ListPosition goes to 0; only the heads on row 4
  // are written.
  ShowDiseaseList(ws, {}, screen);  // the heads alone
  foundation::WriteScreenText(console, DiseaseName(ws, disease), 12, 6);
  WriteResearchColumns(ws, screen, disease, 12, kSingleLineIcdColumn);
  foundation::DisplayPromptCentered(console, ws.Text(line::kEnterLegend) + "=Main Menu ");
  for (;;) {
    foundation::ReadKey(console);
    const int code = console.key.ExtendedKey ? 0 : console.key.KeyCode;
    if (code == foundation::kKeyEnter || code == foundation::kKeyEscape) return;
    Beep(ws);
  }
}

// The number typed under a list: the disease, or nothing to ask again (0 = back to the
// first prompt).
std::optional<int> PickFromList(Workstation& ws, const std::vector<int>& diseases,
                                ScreenId screen) {
  foundation::Console& console = ws.console;
  ShowListPage(ws, diseases, screen);
  for (;;) {
    foundation::DisplayPromptAtColumn(console,
                                      ws.Text(line::kHelpLegend) + "   " +
                                          ws.Text(line::kNextPageLegend) +
                                          "     Enter number next to diagnosis:",
                                      3);
    const foundation::FieldResult field = AskField(ws, 23, 73, 4, ws.data.DiseaseCount, 132);
    // 0 can stand for "back" because DiseaseExists rejects every number below 1, so a picked
    // disease is never 0.
    if (field.FieldEscaped) return 0;
    if (field.LeadingSpace()) {
      ShowListPage(ws, diseases, screen);
      continue;
    }
    if (field.FieldEmpty || field.FieldValue < 0) {
      Beep(ws);
      continue;
    }
    // A number naming no disease (0, an empty or removed record) is asked again silently.
    const auto d = PositionInRange(field.FieldValue, ws.data.DiseaseCount);
    // The test of d comes first, since DiseaseExists may only be asked about a position that was
    // found. A rejected number leaves the same page standing.
    if (d && DiseaseExists(ws, *d)) return *d;
  }
}

}  // namespace

std::optional<int> ChooseDisease(Workstation& ws, ScreenId screen) {
  foundation::Console& console = ws.console;
  const bool linesOnly = screen == ScreenId::kDrg || screen == ScreenId::kIcd;
  // Every return of this function goes through here, so the caller finds the name codes in memory
  // even after the alphabetical list was loaded.
  auto leave = [&](std::optional<int> result) {
    RestoreNameCodes(ws);
    return result;
  };
  for (;;) {
    DrawChooserFrame(ws);
    foundation::DisplayPromptAtColumn(console, ws.Text(line::kDiseaseNamePrompt), 2);
    const foundation::FieldResult field = AskField(ws, 23, 74, 4, ws.data.DiseaseCount, 123);
    if (field.FieldEscaped) return leave(std::nullopt);
    if (field.LeadingSpace()) {
      Beep(ws);
      continue;
    }
    std::vector<int> diseases;
    const std::string typed = field.FieldText;
    if (field.FieldEmpty) {
      diseases = AlphabeticalDiseases(ws);
    } else if (TypedNumber(ws, typed) && field.FieldValue > 0) {
      // Only numbers above 0 come here; a typed 0 or negative number goes on to the letter search
      // below.
      const auto d = PositionInRange(field.FieldValue, ws.data.DiseaseCount);
      if (!d || !DiseaseExists(ws, *d)) continue;  // asked again
      if (linesOnly) {
        ShowSingleLine(ws, *d, screen);
        return leave(std::nullopt);
      }
      return leave(*d);
    } else {
      diseases = SearchByLetters(ws, typed);
      // SearchByLetters has already shown its message, so the first prompt simply comes back.
      if (diseases.empty()) continue;
    }
    // Without this the first page would start wherever an earlier list had stopped.
    ws.ListPosition = 0;
    if (linesOnly) {
      if (BrowseLines(ws, diseases, screen)) return leave(std::nullopt);
      continue;
    }
    const auto picked = PickFromList(ws, diseases, screen);
    // A 0 from Esc under the list falls through to the next turn of the loop, which draws the
    // frame and asks the first prompt again.
    if (picked && *picked > 0) return leave(*picked);
  }
}

// A loop with two states, told apart by listShown: the number-or-letters prompt and the prompt
// under a list. The diagnosis asked for is always chosen.size() + 1, so accepting one moves on and
// dropping one moves back without a separate counter. With n of 0 or less nothing is asked and the
// result is an empty vector, not nullopt.
std::optional<std::vector<int>> ChooseDiagnoses(Workstation& ws, int n,
                                                const DiagnosisChooser& chooser) {
  foundation::Console& console = ws.console;
  std::vector<int> chosen;
  std::vector<int> diseases;
  bool listShown = false;
  auto take = [&](int d) {
    // With one diagnosis chosen, accept is called with k = 2 and that one in `chosen`. Duplicates
    // are not checked here: accept has to refuse them if they are unwanted. Only kAccepted
    // lengthens the list; after the other answers the same k is asked again.
    switch (chooser.accept(static_cast<int>(chosen.size()) + 1, d, chosen)) {
      case ChoiceAnswer::kAccepted:
        chosen.push_back(d);
        break;
      case ChoiceAnswer::kRefused:
        Beep(ws);
        break;
      case ChoiceAnswer::kAskAgain:
        break;
    }
  };
  while (static_cast<int>(chosen.size()) < n) {
    const std::string k = std::to_string(chosen.size() + 1);
    if (!listShown) {
      foundation::DisplayPromptAtColumn(console,
                                        "<Esc>=BU    " + ws.Text(line::kEnterLegend) +
                                            "=List     NUMBER or up to 3 LETTERS of disease #" + k +
                                            ":",
                                        3);
      const foundation::FieldResult field =
          AskField(ws, 23, 74, 4, ws.data.DiseaseCount, chooser.numberHelp);
      const std::string typed = field.FieldText;
      if (field.FieldEscaped) {
        if (chosen.empty()) {
          RestoreNameCodes(ws);
          return std::nullopt;
        }
        // Esc takes back the latest choice: at the prompt for #3, diagnosis #2 is dropped and
        // asked for again.
        chosen.pop_back();
        continue;
      }
      if (field.FieldEmpty) {
        diseases = AlphabeticalDiseases(ws);
      } else if (field.LeadingSpace() || field.FieldValue < 0) {
        Beep(ws);
        continue;
      } else if (TypedNumber(ws, typed)) {
        const auto d = PositionInRange(field.FieldValue, ws.data.DiseaseCount);
        if (!d || !DiseaseExists(ws, *d)) {
          Beep(ws);
          continue;
        }
        take(*d);
        continue;
      } else {
        diseases = SearchByLetters(ws, typed);
        if (diseases.empty()) {
          // This loop does not redraw the frame on each turn, so the prompt row is cleared before
          // the question is repeated.
          ClearRows(ws, 23, 23);
          continue;
        }
      }
      ws.ListPosition = 0;
      listShown = true;
      ShowListPage(ws, diseases, chooser.screen);
      continue;
    }
    foundation::DisplayPromptAtColumn(console,
                                      ws.Text(line::kHelpLegend) + "    " +
                                          ws.Text(line::kNextPageLegend) +
                                          "     Enter number of diagnosis #" + k + ":",
                                      4);
    const foundation::FieldResult field =
        AskField(ws, 23, 73, 4, ws.data.DiseaseCount, chooser.listHelp);
    if (field.FieldEscaped) {
      // Esc under a list only closes the list; the diagnoses chosen so far stay, and a second Esc
      // at the other prompt drops the latest.
      listShown = false;
      DrawChooserFrame(ws);
      continue;
    }
    if (field.LeadingSpace()) {
      ShowListPage(ws, diseases, chooser.screen);
      continue;
    }
    const auto d =
        field.FieldEmpty ? std::nullopt : PositionInRange(field.FieldValue, ws.data.DiseaseCount);
    if (!d) {
      Beep(ws);
      // An empty or negative entry also leads back to the number-or-letters prompt, while another
      // number without a position keeps asking under the list.
      if (field.FieldValue < 0 || field.FieldEmpty) listShown = false;
      continue;
    }
    if (!DiseaseExists(ws, *d)) {
      Beep(ws);
      continue;
    }
    // listShown stays true, so the next diagnosis is asked for under the same page, and Space goes
    // on from there.
    take(*d);
  }
  RestoreNameCodes(ws);
  return chosen;
}

}  // namespace zel::workstation
