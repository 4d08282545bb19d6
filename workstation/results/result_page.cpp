#include "foundation/screen.h"
#include "workstation/engine/bayesian_analysis.h"
#include "workstation/engine/general_analysis.h"
#include "workstation/engine/result_lists.h"
#include "workstation/results/show_results.h"
#include "workstation/screen/fields.h"
#include "workstation/selection/disease_names.h"

namespace zel::workstation {

namespace fs = foundation;

int ResultListCount(const Workstation& ws) {
  const auto& a = ws.analysis;
  switch (a.ResultMode) {
    case engine::kGeneral:
      return a.GeneralCount();
    case engine::kPaired:
      return a.PairCount();
    case engine::kWeighted:
      return a.WeightedCount();
    case engine::kBayesian:
      return a.ListedBayesCount();
    default:
      return 0;
  }
}

ScreenId ScreenOfResultMode(int resultMode) {
  switch (resultMode) {
    case engine::kPaired:
      return ScreenId::kPaired;
    case engine::kWeighted:
      return ScreenId::kWeighted;
    case engine::kBayesian:
      return ScreenId::kBayesian;
    default:
      return ScreenId::kGeneral;
  }
}

namespace {

void WriteHeads(Workstation& ws) {
  fs::Console& console = ws.console;
  fs::SetReverseColors(console);
  const int mode = ws.analysis.ResultMode;
  auto both = [&](const char* text, int first) {
    fs::WriteScreenText(console, text, 4, first);
    fs::WriteScreenText(console, text, 4, first + 40);
  };
  if (mode == engine::kPaired) {
    fs::WriteScreenText(console, "Possible paired diagnoses", 4, 4);
  } else {
    both("Possible diagnosis", mode == engine::kWeighted ? 4 : 6);
  }
  if (ws.PrevalenceView && mode != engine::kPaired) {
    both("Prev.", 35);
  } else if (mode == engine::kGeneral) {
    both("Supp%", 36);
  } else if (mode == engine::kPaired) {
    fs::WriteScreenText(console, "Supp%", 4, 70);
  } else if (mode == engine::kWeighted) {
    both("Weight", 34);
  } else {
    both("Prob%", 36);
  }
  fs::SetNormalColors(console);
}

bool BelowThreshold(const Workstation& ws, int position) {
  return ws.analysis.ResultMode == engine::kGeneral &&
         engine::SupportPercent(ws.analysis, position) < ws.analysis.SupportThreshold;
}

void WriteLine(Workstation& ws, int k, int row, int offset) {
  fs::Console& console = ws.console;
  const auto& a = ws.analysis;
  const int mode = a.ResultMode;
  if (mode == engine::kPaired) {
    fs::WriteScreenText(console, RightAligned(k, 2), row, 1);
    fs::SetBrightColors(console);
    fs::WriteScreenText(console, " " + DiseaseName(ws, a.PairFirst[k - 1]), row, 3);
    fs::SetNormalColors(console);
    fs::WriteScreenText(console, " and ", row, 34);
    fs::SetBrightColors(console);
    fs::WriteScreenText(console, DiseaseName(ws, a.PairSecond[k - 1]), row, 39);
    fs::WriteScreenText(console, RightAligned(a.PairSupport[k - 1], 4), row, 70);
    fs::SetNormalColors(console);
    return;
  }
  const bool narrow = mode == engine::kWeighted;
  const int disease = engine::DiseaseAtResultPosition(a, k);
  fs::WriteScreenText(console, RightAligned(k, narrow ? 2 : 4), row, offset + 1);
  fs::SetBrightColors(console);
  fs::WriteScreenText(console, " " + DiseaseName(ws, disease), row, offset + (narrow ? 3 : 5));
  if (ws.PrevalenceView) {
    fs::WriteScreenText(console, FractionField(engine::PriorProbability(a, disease)), row,
                        offset + 34);
  } else if (mode == engine::kGeneral) {
    fs::WriteScreenText(console, RightAligned(engine::SupportPercent(a, k), 4), row, offset + 36);
  } else if (mode == engine::kWeighted) {
    fs::WriteScreenText(console, SignedField(a.WeightedScores[k - 1], 6), row, offset + 34);
  } else {
    fs::WriteScreenText(console,
                        RightAligned(engine::ProbabilityPercent(a.BayesProbabilities[k - 1]), 4),
                        row, offset + 36);
  }
  fs::SetNormalColors(console);
}

}  // namespace

void ShowResultPage(Workstation& ws, int lastRow) {
  const int n = ResultListCount(ws);
  if (ws.ListPosition >= n) ws.ListPosition = 0;
  if (ws.ListPosition < n && BelowThreshold(ws, ws.ListPosition + 1)) ws.ListPosition = 0;
  ws.PageStart = ws.ListPosition;
  WriteHeads(ws);
  const bool oneColumn = ws.analysis.ResultMode == engine::kPaired;
  int row = 6;
  int offset = 0;
  while (ws.ListPosition < n) {
    const int k = ws.ListPosition + 1;
    if (BelowThreshold(ws, k)) break;
    WriteLine(ws, k, row, offset);
    ws.ListPosition = k;
    if (++row > lastRow) {
      if (oneColumn || offset != 0) break;
      offset = 40;
      row = 6;
    }
  }
}

}  // namespace zel::workstation
