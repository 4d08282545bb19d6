/*
 * Shows the figures of an existing General result and asks for the support level at which its
 * listing halts. The answer is stored as a whole-number threshold in the analysis state, and the
 * General list becomes the current one. Esc goes to the main menu and leaves both the threshold
 * and the result mode as they were.
 */
#include <algorithm>
#include <cmath>

#include "foundation/screen.h"
#include "workstation/analyses/analysis_screens.h"
#include "workstation/display/fields.h"
#include "workstation/display/frame.h"
#include "workstation/display/message_lines.h"
#include "workstation/engine/general_analysis.h"

namespace zel::workstation {

Next GeneralSummaryScreen(Workstation& ws, const std::string& heading) {
  foundation::Console& console = ws.console;
  if (heading.empty()) {
    ws.CurrentScreen = ScreenId::kGeneral;
    ws.ScreenTitle = ws.Text(TitleLine(ScreenId::kGeneral));
  }
  const engine::GeneralSummary summary = engine::SummarizeGeneral(ws.analysis);
  DrawWorkstationFrame(ws, ws.ScreenTitle, kMenuFrame);
  if (!heading.empty()) {
    foundation::WriteScreenText(console, "Analysis: ", 5, 5);
    foundation::SetBrightColors(console);
    // Titles are stored as they follow the program prefix (": General analysis"); the
    // heading shows the words alone, as the printed header does.
    const bool prefixed = heading.rfind(": ", 0) == 0;
    foundation::WriteScreenText(console, prefixed ? heading.substr(2) : heading, 5, 15);
    foundation::SetNormalColors(console);
  }
  foundation::WriteScreenText(
      console, "Number of attributes entered for analysis:" + NumberWithSign(summary.enteredCount),
      7, 15);
  foundation::WriteScreenText(
      console, "Highest level of support found:" + RightAligned(summary.highestPercent, 4) + "%", 9,
      15);
  foundation::WriteScreenText(
      console, "Lowest level of support found:" + RightAligned(summary.lowestPercent, 4) + "%", 11,
      15);
  foundation::WriteScreenText(
      console, "Number of possible diagnoses:" + NumberWithSign(summary.possibleDiagnoses), 13, 15);
  foundation::WriteScreenText(console, "Enter lowest level of support at which", 15, 15);
  foundation::WriteScreenText(console, "to halt the listing of possible diagnoses:", 16, 15);
  // The same text serves the prompt and the field, so both offer the same value. A positive
  // percentage is written as bare digits, without the sign place that NumberWithSign deals with.
  const std::string lowest = summary.lowestPercent > 0 ? std::to_string(summary.lowestPercent)
                                                       : NumberWithSign(summary.lowestPercent);
  for (;;) {
    foundation::DisplayPromptCentered(console, ws.Text(line::kHelpLegend) + "      " +
                                                   ws.Text(line::kEnterLegend) + "=" + lowest +
                                                   "%" + "       Enter requested information.");
    const foundation::FieldResult field = AskField(ws, 16, 58, 5, 0, 186, lowest);
    if (field.FieldEscaped) return Next::kMainMenu;
    // Enter takes the lowest support found. No diagnosis lies below that, so the listing is not
    // cut short.
    if (field.FieldEmpty) {
      ws.analysis.SupportThreshold = summary.lowestPercent;
      break;
    }
    if (field.LeadingSpace()) {
      Beep(ws);
      continue;
    }
    // The value as typed, without a bound. Support percentages are whole numbers, so
    // "below 12.4" is "below 13"; below 0 lists everything, above 100 nothing.
    const double value = field.FieldValue;
    // Rounding up keeps the comparison right for whole percentages: 12.4 becomes 13, while 12
    // stays 12. An entry of -5 becomes 0, and 250 becomes 101, one more than a full percentage can
    // reach. Clamping comes before the cast because converting a double beyond the range of int is
    // undefined.
    ws.analysis.SupportThreshold = static_cast<int>(std::clamp(std::ceil(value), 0.0, 101.0));
    break;
  }
  // Set only once a threshold is stored, since the result list that follows relies on both.
  ws.analysis.ResultMode = engine::Analysis::kGeneral;
  return Next::kResults;
}

}  // namespace zel::workstation
