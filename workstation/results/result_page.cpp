/*
 * Draws one page of the current result list, starting after ws.ListPosition and leaving there the
 * number of the last line drawn, so that the next call continues with the next page. Single
 * diagnoses fill two halves 40 columns apart, pairs one line across the screen. The descriptor of
 * the current ResultMode supplies heads, columns and value texts. Line numbers count from 1.
 */
#include "foundation/screen.h"
#include "workstation/analyses/analysis_table.h"
#include "workstation/display/fields.h"
#include "workstation/engine/bayesian_analysis.h"
#include "workstation/engine/general_analysis.h"
#include "workstation/engine/result_lists.h"
#include "workstation/results/show_results.h"
#include "workstation/selection/disease_names.h"

namespace zel::workstation {

int ResultListCount(const Workstation& ws) {
  return ws.analysis.ListCount(ws.analysis.ResultMode);
}

namespace {

void WriteHeads(Workstation& ws, const AnalysisDescriptor& list) {
  foundation::Console& console = ws.console;
  foundation::SetReverseColors(console);
  const auto head = [&](const char* text, int column) {
    foundation::WriteScreenText(console, text, 4, column);
    if (!list.pairs) foundation::WriteScreenText(console, text, 4, column + 40);
  };
  head(list.nameHead, list.nameHeadColumn);
  if (ws.PrevalenceView && !list.pairs) {
    head("Prev.", 35);
  } else {
    head(list.valueHead, list.valueColumn);
  }
  foundation::SetNormalColors(console);
}

// The threshold applies to the General list alone; a percent equal to it is still shown.
bool BelowThreshold(const Workstation& ws, int position) {
  return ws.analysis.ResultMode == engine::Analysis::kGeneral &&
         engine::SupportPercent(ws.analysis, position) < ws.analysis.SupportThreshold;
}

// In the right half, with a number three wide, the number starts at column 41 and the name field
// at 44.
void WriteLine(Workstation& ws, const AnalysisDescriptor& list, int k, int row, int offset) {
  foundation::Console& console = ws.console;
  const auto& a = ws.analysis;
  foundation::WriteScreenText(console, RightAligned(k, list.numberWidth), row, offset + 1);
  const int nameColumn = offset + 1 + list.numberWidth;
  foundation::SetBrightColors(console);
  if (list.pairs) {
    foundation::WriteScreenText(console, " " + DiseaseName(ws, a.PairFirst[k - 1]), row,
                                nameColumn);
    foundation::SetNormalColors(console);
    // Five characters from column 34 end just before the second name at 39.
    foundation::WriteScreenText(console, " and ", row, 34);
    foundation::SetBrightColors(console);
    foundation::WriteScreenText(console, DiseaseName(ws, a.PairSecond[k - 1]), row, 39);
    foundation::WriteScreenText(console, list.valueText(a, k), row, list.valueColumn);
    foundation::SetNormalColors(console);
    return;
  }
  const int disease = engine::DiseaseAtResultPosition(a, k);
  foundation::WriteScreenText(console, " " + DiseaseName(ws, disease), row, nameColumn);
  if (ws.PrevalenceView) {
    foundation::WriteScreenText(console, FractionField(engine::PriorProbability(a, disease)), row,
                                offset + 34);
  } else {
    foundation::WriteScreenText(console, list.valueText(a, k), row, offset + list.valueColumn);
  }
  foundation::SetNormalColors(console);
}

}  // namespace

void ShowResultPage(Workstation& ws, int lastRow) {
  const int n = ResultListCount(ws);
  if (ws.ListPosition >= n) ws.ListPosition = 0;
  if (ws.ListPosition < n && BelowThreshold(ws, ws.ListPosition + 1)) ws.ListPosition = 0;
  ws.PageStart = ws.ListPosition;
  const AnalysisDescriptor& list = Describe(ws.analysis.ResultMode);
  WriteHeads(ws, list);
  const bool oneColumn = list.pairs;
  int row = 6;
  int offset = 0;
  while (ws.ListPosition < n) {
    const int k = ws.ListPosition + 1;
    // The first line below the threshold ends the page, so lines after it are not looked at.
    if (BelowThreshold(ws, k)) break;
    WriteLine(ws, list, k, row, offset);
    ws.ListPosition = k;
    if (++row > lastRow) {
      // With lastRow 19, rows 6 to 19 hold 14 lines a half: 28 diagnoses or 14 pairs.
      if (oneColumn || offset != 0) break;
      offset = 40;
      row = 6;
    }
  }
}

}  // namespace zel::workstation
