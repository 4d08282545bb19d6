/*
 * Collects the diseases for the Bayesian analysis and computes their probabilities. The diseases
 * come from the set-up dialogue, from the first entries of the current result list, or from single
 * positions picked out of that list; each way ends in Compute, which makes the Bayesian list the
 * current one. The ways share the workstation's screen, title, list position and prevalence
 * switch. That switch is on while single diseases are being chosen and must be off again on
 * leaving, whether by Esc or through Compute.
 */
#include <algorithm>

#include "foundation/screen.h"
#include "workstation/analyses/analysis_screens.h"
#include "workstation/analyses/run_analysis.h"
#include "workstation/display/fields.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/engine/bayesian_analysis.h"
#include "workstation/engine/result_lists.h"
#include "workstation/results/show_results.h"
#include "workstation/selection/disease_selection.h"

namespace zel::workstation {

namespace {

constexpr int kBayesStatement = 520;

// The result mode changes only after the computation, so that until then it still names the list
// the diseases were taken from.
Next Compute(Workstation& ws, const std::vector<int>& diseases) {
  RunUnderErrorHandler(ws, kBayesStatement,
                       [&] { engine::ComputeBayes(ws.analysis, ws.Files(), diseases); });
  ws.PrevalenceView = false;
  ws.analysis.ResultMode = engine::Analysis::kBayesian;
  return Next::kResults;
}

void EnterBayesianScreen(Workstation& ws) {
  ws.CurrentScreen = ScreenId::kBayesian;
  ws.ScreenTitle = ws.Text(TitleLine(ScreenId::kBayesian));
}

// "Number of diagnoses to use (1-10):" at column 4; nothing on Esc.
std::optional<int> AskDiagnosisCount(Workstation& ws, const std::string& middle, int help,
                                     const std::function<void()>& nextPage) {
  for (;;) {
    foundation::DisplayPromptAtColumn(
        ws.console,
        ws.Text(line::kHelpLegend) + middle + "Number of diagnoses to use (" + "1" + "-10):", 4);
    const foundation::FieldResult field = AskField(ws, 23, 75, 2, engine::kBayesChosenLimit, help);
    if (field.FieldEscaped) return std::nullopt;
    // A leading space turns the page where there is one to turn. The set-up passes no `nextPage`,
    // so there a space falls through to the range test and beeps.
    if (field.LeadingSpace() && nextPage) {
      nextPage();
      continue;
    }
    const auto n = field.FieldEmpty || field.LeadingSpace()
                       ? std::nullopt
                       : PositionInRange(field.FieldValue, engine::kBayesChosenLimit);
    if (n) return n;
    Beep(ws);
  }
}

// Shows the page that follows ws.ListPosition. Callers set the position to 0 first when they want
// the list from its start.
void RedrawListPage(Workstation& ws) {
  DrawWorkstationFrame(ws, ws.ScreenTitle, kResultFrame);
  ShowResultPage(ws, 19);
}

// "%": single diagnoses by their positions in the current list (with prevalences shown).
// Esc at the first diagnosis asks the count again.
Next SinglesFromList(Workstation& ws, bool& backToCount) {
  foundation::Console& console = ws.console;
  backToCount = false;
  // Each pass begins with the count and the first page, so Esc at the first diagnosis only has to
  // restart this loop.
  for (;;) {
    ws.PrevalenceView = true;
    ws.ListPosition = 0;
    RedrawListPage(ws);
    const auto n = AskDiagnosisCount(ws, "   " + ws.Text(line::kNextPageLegend) + "   ", 38,
                                     [&] { RedrawListPage(ws); });
    // Esc at the count leaves this dialogue altogether. The caller looks at `backToCount` first
    // and then ignores the returned value.
    if (!n) {
      backToCount = true;
      ws.PrevalenceView = false;
      return Next::kResults;
    }
    std::vector<int> chosen;
    bool countAgain = false;
    while (!countAgain && static_cast<int>(chosen.size()) < *n) {
      const int k = static_cast<int>(chosen.size()) + 1;
      foundation::DisplayPromptCentered(
          console, ws.Text(line::kHelpLegend) + "       " + ws.Text(line::kNextPageLegend) +
                       "        Enter diagnosis #" + std::to_string(k) + ":");
      // The bound is the last position shown so far and is read anew for each prompt, because
      // turning the page moves it. Positions of earlier pages stay allowed.
      const int bound = ws.ListPosition;
      const foundation::FieldResult field = AskField(ws, 23, 72, DigitCount(bound), bound, 164);
      if (field.FieldEscaped) {
        // Esc takes back one step. With two diagnoses chosen the prompt asks for #3; Esc drops the
        // second and asks for #2 again.
        if (chosen.empty())
          countAgain = true;
        else
          chosen.pop_back();
        continue;
      }
      if (field.LeadingSpace()) {
        RedrawListPage(ws);
        continue;
      }
      const auto position =
          field.FieldEmpty ? std::nullopt : PositionInRange(field.FieldValue, bound);
      // The entry for all other diseases is no disease, and a disease counts once.
      const int d = position ? engine::DiseaseAtResultPosition(ws.analysis, *position) : 0;
      if (!position || !engine::CanChooseForBayes(chosen, d)) {
        Beep(ws);
        continue;
      }
      // Esc at the prior adds nothing to `chosen`, so the same number k is asked again.
      if (EnterPrior(ws, k, d)) chosen.push_back(d);
    }
    if (countAgain) continue;
    EnterBayesianScreen(ws);
    return Compute(ws, chosen);
  }
}

}  // namespace

bool EnterPrior(Workstation& ws, int k, int disease) {
  for (;;) {
    foundation::DisplayPromptAtColumn(ws.console,
                                      ws.Text(line::kHelpLegend) +
                                          "       Enter prior probability of diagnosis #" +
                                          std::to_string(k) + ":",
                                      8);
    // The bound is 1, as for a probability, and six places hold an entry such as 0.0125.
    const foundation::FieldResult field = AskField(ws, 23, 69, 6, 1, 166);
    if (field.FieldEscaped) return false;
    // An empty entry counts as accepted and stores nothing: the disease keeps the prior it has.
    if (field.FieldEmpty) return true;
    if (field.LeadingSpace()) {
      Beep(ws);
      continue;
    }
    engine::StorePrior(ws.analysis, disease, static_cast<float>(field.FieldValue));
    return true;
  }
}

Next BayesianSetUp(Workstation& ws) {
  EnterBayesianScreen(ws);
  ws.PrevalenceView = true;
  DrawWorkstationFrame(ws, ws.ScreenTitle, kOpenListFrame);
  for (;;) {
    ClearRows(ws, 23, 23);
    const auto n = AskDiagnosisCount(ws, std::string(23, ' '), 151, nullptr);
    if (!n) {
      ws.PrevalenceView = false;
      return Next::kMainMenu;
    }
    DiagnosisChooser chooser;
    chooser.screen = ScreenId::kBayesian;
    chooser.numberHelp = 155;
    chooser.listHelp = 164;
    // Three answers are needed here: a disease that may not be chosen is refused, Esc at the prior
    // asks for the diagnosis again, and otherwise the choice stands with its prior already stored.
    chooser.accept = [&](int k, int d, const std::vector<int>& chosen) {
      if (!engine::CanChooseForBayes(chosen, d)) return ChoiceAnswer::kRefused;
      return EnterPrior(ws, k, d) ? ChoiceAnswer::kAccepted : ChoiceAnswer::kAskAgain;
    };
    const auto diseases = ChooseDiagnoses(ws, *n, chooser);
    // Without a choice the dialogue goes back to the count. The frame is drawn again because the
    // chooser has used the screen.
    if (!diseases) {
      DrawWorkstationFrame(ws, ws.ScreenTitle, kOpenListFrame);
      continue;
    }
    EnterBayesianScreen(ws);
    return Compute(ws, *diseases);
  }
}

// Typing a number or just Enter computes with the priors as they stand; only the way through "%"
// asks for them.
Next BayesianFromList(Workstation& ws) {
  foundation::Console& console = ws.console;
  for (;;) {
    const int count = engine::CurrentListCount(ws.analysis);
    ws.PrevalenceView = false;
    ClearRows(ws, 23, 23);
    foundation::DisplayPromptAtColumn(
        console,
        ws.Text(line::kHelpLegend) + " " + ws.Text(line::kEnterLegend) + "=" +
            std::to_string(count) + " " + ws.Text(line::kNextPageLegend) +
            " Number of diagnoses to use:",
        2);
    // The prompt contains the count, so the field moves right with its digits: a count of 120 has
    // three and puts the field at column 75.
    const foundation::FieldResult field =
        AskField(ws, 23, 72 + DigitCount(count), DigitCount(count), count, 173);
    if (field.FieldEscaped) return Next::kResults;
    if (field.LeadingSpace()) {
      RedrawListPage(ws);
      continue;
    }
    int n = count;
    if (!field.FieldEmpty) {
      // The percent sign is tested before the number, since as a position it would only be
      // refused.
      if (field.FieldText == "%") {
        bool backToCount = false;
        const Next next = SinglesFromList(ws, backToCount);
        if (!backToCount) return next;
        // The pages on the screen still show prevalences, so the list is drawn again from its
        // start with the switch off.
        ws.ListPosition = 0;
        RedrawListPage(ws);
        continue;
      }
      const auto typed = PositionInRange(field.FieldValue, count);
      if (!typed) {
        Beep(ws);
        continue;
      }
      n = *typed;
    }
    // The diseases are copied out while the result mode still names their list; Compute changes
    // that mode.
    const std::vector<int> diseases = engine::FirstDiseasesOfList(ws.analysis, n);
    EnterBayesianScreen(ws);
    return Compute(ws, diseases);
  }
}

Next BayesianCell(Workstation& ws) {
  auto& a = ws.analysis;
  // A Bayesian list kept from before is shown again without computing. When it is already the
  // current list, the cell offers a new run over its entries instead.
  if (a.ResultMode != engine::Analysis::kBayesian && a.BayesCount > 0) {
    EnterBayesianScreen(ws);
    a.ResultMode = engine::Analysis::kBayesian;
    return Next::kResults;
  }
  // A paired list holds pairs, not single diseases, so it cannot supply the choice. From paired
  // results without a Bayesian list the cell therefore leads to the set-up.
  const bool listUsable =
      (a.ResultMode == engine::Analysis::kGeneral || a.ResultMode == engine::Analysis::kWeighted ||
       a.ResultMode == engine::Analysis::kBayesian) &&
      engine::CurrentListCount(a) > 0;
  if (listUsable) return BayesianFromList(ws);
  return BayesianSetUp(ws);
}

}  // namespace zel::workstation
