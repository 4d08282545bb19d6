/*
 * Lets the user choose two to ten diagnoses and shows, pair by pair, the attributes that each has
 * and the other lacks. The diagnoses come from positions in the result list when there is a usable
 * one, otherwise from the disease chooser. The choice is stored in the session before the pairs
 * are shown, and the pair display reads it from there.
 */
#include <functional>
#include <optional>

#include "foundation/screen.h"
#include "workstation/display/fields.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/engine/result_lists.h"
#include "workstation/navigation/history.h"
#include "workstation/research/research_lists.h"
#include "workstation/research/research_screens.h"
#include "workstation/research/screen_helpers.h"
#include "workstation/results/show_results.h"
#include "workstation/selection/disease_selection.h"

namespace zel::workstation::research {

namespace {

constexpr int kDifferentialHelp = 61, kDifferentialListHelp = 72;

// The count of diagnoses, 2-10; nothing on Esc.
std::optional<int> AskDiagnosisCount(Workstation& ws, const std::string& prompt, int column,
                                     const std::function<void()>& nextPage) {
  for (;;) {
    foundation::DisplayPromptAtColumn(ws.console, prompt, column);
    const foundation::FieldResult field = AskField(ws, 23, 75, 2, 10, kDifferentialHelp);
    if (field.FieldEscaped) return std::nullopt;
    // A leading blank turns the page only if the caller gave a page function; without one it falls
    // through to the beep below.
    if (field.LeadingSpace() && nextPage) {
      nextPage();
      continue;
    }
    // PositionInRange is given only the upper limit, so the lower limit of 2 is tested separately.
    const auto n = PositionInRange(field.FieldValue, 10);
    if (field.FieldEmpty || field.LeadingSpace() || !n || *n < 2) {
      Beep(ws);
      continue;
    }
    return n;
  }
}

// Diagnoses chosen by their positions in the current list; nothing on Esc at the count.
std::optional<std::vector<int>> ChooseFromList(Workstation& ws) {
  const auto nextPage = [&] {
    DrawWorkstationFrame(ws, ws.ScreenTitle, kOpenListFrame);
    ShowResultPage(ws, 21);
  };
  // Starts at the head of the list, whatever page another screen left it on.
  ws.ListPosition = 0;
  nextPage();
  for (;;) {
    const auto n =
        AskDiagnosisCount(ws,
                          ws.Text(line::kHelpLegend) + "   " + ws.Text(line::kNextPageLegend) +
                              "   Number of diagnoses to use (2-10):",
                          4, nextPage);
    if (!n) return std::nullopt;
    std::vector<int> chosen;
    while (static_cast<int>(chosen.size()) < *n) {
      const int k = static_cast<int>(chosen.size()) + 1;
      foundation::DisplayPromptCentered(
          ws.console, ws.Text(line::kHelpLegend) + "       " + ws.Text(line::kNextPageLegend) +
                          "        Enter diagnosis #" + std::to_string(k) + ":");
      // Taken afresh for each question, so that it follows the list position after a page turn.
      const int bound = ws.ListPosition;
      const foundation::FieldResult field =
          AskField(ws, 23, 72, DigitCount(bound), bound, kDifferentialListHelp);
      if (field.FieldEscaped) {
        // Esc takes back the last diagnosis: with two chosen it drops the second and asks for #2
        // again. With none chosen it leaves the inner loop, and the count is asked again.
        if (chosen.empty()) break;
        chosen.pop_back();
        continue;
      }
      if (field.LeadingSpace()) {
        nextPage();
        continue;
      }
      const auto position = PositionInRange(field.FieldValue, bound);
      // A position out of range becomes disease 0, which the test below turns down.
      const int disease = position ? engine::DiseaseAtResultPosition(ws.analysis, *position) : 0;
      if (field.FieldEmpty || disease <= 0 || disease == kOtherDiseases) {
        Beep(ws);  // also the entry for all other diseases: it is no disease
        continue;
      }
      chosen.push_back(disease);
    }
    // Tells a full choice from an inner loop left by Esc.
    if (static_cast<int>(chosen.size()) == *n) return chosen;
  }
}

// Diagnoses named with the disease chooser; nothing on Esc at the count.
std::optional<std::vector<int>> ChooseBySetUp(Workstation& ws) {
  for (;;) {
    // Removes what the last round left on the prompt row.
    ClearRows(ws, 23, 23);
    const auto n = AskDiagnosisCount(
        ws,
        ws.Text(line::kHelpLegend) + std::string(23, ' ') + "Number of diagnoses to use (2-10):", 4,
        {});
    if (!n) return std::nullopt;
    DiagnosisChooser chooser;
    chooser.screen = ScreenId::kDifferential;
    chooser.numberHelp = 123;
    chooser.listHelp = kDifferentialListHelp;
    // Puts no condition of its own on a diagnosis.
    chooser.accept = [](int, int, const std::vector<int>&) { return ChoiceAnswer::kAccepted; };
    const auto chosen = ChooseDiagnoses(ws, *n, chooser);
    // If the chooser comes back with nothing, the loop returns to the count, where Esc leaves for
    // good.
    if (chosen) return chosen;
  }
}

// True when the diagnoses can be picked by position from the results. Paired results do not
// qualify and lead to the disease chooser, as does having no results.
bool UsesResultList(const Workstation& ws) {
  const auto& a = ws.analysis;
  return a.HasAnyResults() && a.ResultMode != engine::Analysis::kPaired &&
         a.ResultMode != engine::Analysis::kNone;
}

}  // namespace

Next DifferentialDiagnosis(Workstation& ws, ResearchSession& session) {
  EnterScreen(ws, ScreenId::kDifferential);
  const bool fromList = UsesResultList(ws);
  // The list branch draws its own frame with each page.
  if (!fromList) DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
  const auto chosen = fromList ? ChooseFromList(ws) : ChooseBySetUp(ws);
  // Esc goes back a screen when choosing from the list, but to the main menu when choosing by
  // name.
  if (!chosen) return fromList ? BackUp(ws) : Next::kMainMenu;
  session.differential = *chosen;
  return ShowDifferentialPairs(ws, session);
}

// Works from the diagnoses in the session alone, so it can be run again without asking for them.
// Fewer than two diagnoses make no pair, and it then backs up at once.
Next ShowDifferentialPairs(Workstation& ws, ResearchSession& session) {
  EnterScreen(ws, ScreenId::kDifferential);
  const ResearchContext context = ContextOf(ws, session);
  const std::vector<int>& diagnoses = session.differential;
  for (const auto& [k1, k2] : DiagnosisPairs(static_cast<int>(diagnoses.size()))) {
    // The pairs count from 1, the vector from 0.
    const int left = diagnoses[k1 - 1], right = diagnoses[k2 - 1];
    UniqueAttributes unique;
    std::string leftName, rightName;
    std::vector<std::string> leftLines, rightLines;
    Read(ws, [&] {
      unique = UniqueToEach(context, left, right);
      leftName = DiseaseName(context, left);
      rightName = DiseaseName(context, right);
      // Emptied here so that running this body again cannot double the lines.
      leftLines.clear();
      rightLines.clear();
      for (int code : unique.left)
        leftLines.push_back(AttributeLine(AttributeName(context, code), code));
      for (int code : unique.right)
        rightLines.push_back(AttributeLine(AttributeName(context, code), code));
    });
    size_t leftFirst = 0, rightFirst = 0;
    const auto page = [&] {
      DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
      Write(ws, "Unique to ", 4, 1);
      WriteReverse(ws, leftName, 4, 11);
      Write(ws, "Unique to ", 4, 41);
      // Cut to 29 characters, the name fills columns 51 to 79 and stays on its row.
      WriteReverse(ws, rightName.substr(0, 29), 4, 51);
      // Each side keeps its own position and wraps by itself. With 20 attributes on the left and
      // 10 on the right, the second page shows 15-20 beside 1-10 again.
      const auto column = [&](const std::vector<int>& codes, const std::vector<std::string>& text,
                              size_t& first, int columnAt) {
        if (codes.empty()) {
          Write(ws, ws.Text(line::kNoUniqueAttributes), 6, columnAt);
          return;
        }
        if (first >= codes.size()) first = 0;
        size_t i = first;
        for (int row = 6; row <= 19 && i < codes.size(); ++row, ++i) {
          WriteMarked(ws, text[i], row, columnAt, engine::IsEssentialCode(codes[i]));
        }
        first = i;
      };
      column(unique.left, leftLines, leftFirst, 1);
      column(unique.right, rightLines, rightFirst, 41);
    };
    page();
    for (;;) {
      // The grid is run here rather than through ServeGrid because the differential cell has a
      // meaning of its own on this screen: it moves to the next pair, and after the last pair the
      // screen backs up.
      const int choice = RunGrid(ws);
      if (choice == cell::kNextPage) {
        page();
        continue;
      }
      if (choice == cell::kDifferential) break;  // the next pair
      return Serve(ws, choice);
    }
  }
  return BackUp(ws);
}

}  // namespace zel::workstation::research
