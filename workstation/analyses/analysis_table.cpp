/*
 * Holds one constant row for each of the four analyses, which lets screens and reports treat them
 * alike. A row combines layout numbers with function pointers: one runs the engine, one writes a
 * value for the screen and one gives it as a number for the report's picture. Callers find a row
 * by analysis or by result screen.
 */
#include "workstation/analyses/analysis_table.h"

#include <cmath>

#include "workstation/display/fields.h"
#include "workstation/engine/bayesian_analysis.h"
#include "workstation/engine/codes.h"
#include "workstation/engine/general_analysis.h"
#include "workstation/engine/paired_analysis.h"
#include "workstation/engine/weighted_analysis.h"

namespace zel::workstation {

namespace {

using engine::Analysis;
using engine::AnalysisState;

// Positions count from 1 throughout these helpers. SupportPercent takes the position itself, while
// the arrays read directly below are indexed with k - 1.
std::string SupportText(const AnalysisState& a, int k) {
  return RightAligned(engine::SupportPercent(a, k), 4);
}
std::string PairSupportText(const AnalysisState& a, int k) {
  return RightAligned(a.PairSupport[k - 1], 4);
}
std::string WeightText(const AnalysisState& a, int k) {
  return SignedField(a.WeightedScores[k - 1], 6);
}
std::string ProbabilityText(const AnalysisState& a, int k) {
  return RightAligned(engine::ProbabilityPercent(a.BayesProbabilities[k - 1]), 4);
}

double SupportValue(const AnalysisState& a, int k) {
  return engine::SupportPercent(a, k);
}
double PairSupportValue(const AnalysisState& a, int k) {
  return a.PairSupport[k - 1];
}
double WeightValue(const AnalysisState& a, int k) {
  return a.WeightedScores[k - 1];
}
// A probability of 0.456 becomes 45.6 and prints as 46.
double ProbabilityValue(const AnalysisState& a, int k) {
  // Rounded as a float, not through an integer: a probability that is not a number stays one
  // and fills the printed places.
  return static_cast<double>(std::round(a.BayesProbabilities[k - 1] * 100.0f));
}

void RunGeneral(AnalysisState& a, engine::KnowledgeSource& source) {
  engine::GeneralAnalysis(a, source);
}
void RunPaired(AnalysisState& a, engine::KnowledgeSource& source) {
  engine::PairedAnalysis(a, source);
}
void RunWeighted(AnalysisState& a, engine::KnowledgeSource& source) {
  engine::WeightedAnalysis(a, source);
}

// The name head stands at numberWidth + 2: a position four wide fills columns 1 to 4, a blank
// follows, and the name starts at 6. The second list column lies 40 further right, which puts its
// "Supp%" at 76 to 80.
constexpr AnalysisDescriptor kGeneral{
    .analysis = Analysis::kGeneral,
    .screen = ScreenId::kGeneral,
    .helpRecord = 186,
    .statement = 500,
    .run = RunGeneral,
    .pairs = false,
    .numberWidth = 4,
    .nameHead = "Possible diagnosis",
    .nameHeadColumn = 6,
    .valueHead = "Supp%",
    .valueColumn = 36,
    .valueText = SupportText,
    .reportNameHead = "Possible Diagnosis",
    .reportNameTab = 21,
    .reportValueHead = "Level of Support",
    .reportValueTab = 55,
    .reportPicture = "####%",
    .reportTab = 59,
    .reportValue = SupportValue,
};
// Pairs take the whole line, so the value can stand at column 70; the other rows must end theirs
// before the second list column begins at 41.
constexpr AnalysisDescriptor kPaired{
    .analysis = Analysis::kPaired,
    .screen = ScreenId::kPaired,
    .helpRecord = 196,
    .statement = 501,
    .run = RunPaired,
    .pairs = true,
    .numberWidth = 2,
    .nameHead = "Possible paired diagnoses",
    .nameHeadColumn = 4,
    .valueHead = "Supp%",
    .valueColumn = 70,
    .valueText = PairSupportText,
    .reportNameHead = "Possible Paired Diagnoses",
    .reportNameTab = 27,
    .reportValueHead = "Weight",
    .reportValueTab = 73,
    .reportPicture = "+#####",
    .reportTab = 72,
    .reportValue = PairSupportValue,
};
// Weights are written six wide with their sign. Starting at 34 they end at column 39, just as four
// places from 36 do in the General row.
constexpr AnalysisDescriptor kWeighted{
    .analysis = Analysis::kWeighted,
    .screen = ScreenId::kWeighted,
    .helpRecord = 29,
    .statement = 502,
    .run = RunWeighted,
    .pairs = false,
    .numberWidth = 2,
    .nameHead = "Possible diagnosis",
    .nameHeadColumn = 4,
    .valueHead = "Weight",
    .valueColumn = 34,
    .valueText = WeightText,
    .reportNameHead = "Possible Diagnosis",
    .reportNameTab = 21,
    .reportValueHead = "Weight",
    .reportValueTab = 60,
    .reportPicture = "+#####",
    .reportTab = 59,
    .reportValue = WeightValue,
};
// With `run` null, AnalysisScreen turns to the Bayesian screens before it reads the statement
// number. Compute in bayesian_screen.cpp uses its own constant 520, so a change of the number has
// to be made in both places.
constexpr AnalysisDescriptor kBayesian{
    .analysis = Analysis::kBayesian,
    .screen = ScreenId::kBayesian,
    .helpRecord = 173,
    .statement = 520,
    .run = nullptr,
    .pairs = false,
    .numberWidth = 4,
    .nameHead = "Possible diagnosis",
    .nameHeadColumn = 6,
    .valueHead = "Prob%",
    .valueColumn = 36,
    .valueText = ProbabilityText,
    .reportNameHead = "Possible Diagnosis",
    .reportNameTab = 21,
    .reportValueHead = "Probability",
    .reportValueTab = 58,
    .reportPicture = "####%",
    .reportTab = 59,
    .reportValue = ProbabilityValue,
};

// Both lookups search this array, so a new row must be entered here too; otherwise Describe would
// answer with the General row.
constexpr const AnalysisDescriptor* kAnalyses[] = {&kGeneral, &kPaired, &kWeighted, &kBayesian};

}  // namespace

// The reference stays valid for the whole run, since the rows are static constants. An analysis
// without a row gets the General one, so callers need no test.
const AnalysisDescriptor& Describe(Analysis analysis) {
  for (const AnalysisDescriptor* row : kAnalyses)
    if (row->analysis == analysis) return *row;
  return kGeneral;
}

// Unlike Describe this has no fallback, so callers must test the pointer before using it.
const AnalysisDescriptor* DescribeScreen(ScreenId screen) {
  for (const AnalysisDescriptor* row : kAnalyses)
    if (row->screen == screen) return row;
  return nullptr;
}

}  // namespace zel::workstation
