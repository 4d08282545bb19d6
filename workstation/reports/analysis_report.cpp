#include "knowledge_base/disease_records.h"
#include "workstation/engine/codes.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation/engine/general_analysis.h"
#include "workstation/reports/picture_format.h"
#include "workstation/reports/reports.h"
#include "workstation/research/research_lists.h"

namespace zel::workstation::reports {
namespace {

using engine::AnalysisState;

// The name under which a result is listed: the Bayesian entry for all other diseases is
// listed under the name of record 1201.
std::string ListedName(const ResearchContext& context, int disease) {
  if (disease == engine::kOtherDiseases) {
    return knowledge_base::ReadDiseaseName(context.kb, engine::kOtherDiseases);
  }
  return research::DiseaseName(context, disease);
}

void PrintEnteredAttributes(PrintJob& job, const AnalysisState& state) {
  job.Blanks(9);
  job.Bold("Attributes entered for analysis:");
  job.EndLine();
  job.EndLine();
  job.LineCount() += 2;
  int i = 0;
  for (const std::string& text : state.EnteredAttributes()) {
    job.Tab(10);
    job.Text(Picture("##. ", ++i));
    const std::string name = text.size() > 6 ? text.substr(6) : "";
    job.Bold(engine::IsAbsent(text) ? "No " + name : name);
    job.EndLine();
    job.LineCount() += 1;
    job.CheckPageEnd();
  }
  job.EndLine();
}

void PrintHeadLine(PrintJob& job, AnalysisReport kind) {
  job.BoldOn();
  if (kind == AnalysisReport::kPaired) {
    job.Tab(27);
    job.Text("Possible Paired Diagnoses");
    job.Tab(73);
    job.Text("Weight");
  } else {
    job.Tab(21);
    job.Text("Possible Diagnosis");
    switch (kind) {
      case AnalysisReport::kGeneral:
        job.Tab(55), job.Text("Level of Support");
        break;
      case AnalysisReport::kWeighted:
        job.Tab(60), job.Text("Weight");
        break;
      case AnalysisReport::kBayesian:
        job.Tab(58), job.Text("Probability");
        break;
      case AnalysisReport::kDrg:
        job.Tab(48), job.Text("DRG Code");
        job.Tab(60), job.Text("LOS");
        job.Tab(67), job.Text("Reimbursement");
        break;
      case AnalysisReport::kIcd:
        job.Tab(56), job.Text("ICD-9-CM Code");
        break;
      case AnalysisReport::kPaired:
        break;
    }
  }
  job.BoldOff();
  job.EndLine();
  job.EndLine();
  job.LineCount() += 2;
}

// Listed positions and their diseases for the list ResultMode names.
int ListedCount(const AnalysisState& state) {
  switch (state.ResultMode) {
    case engine::kGeneral:
      return engine::ListedGeneralCount(state);
    case engine::kPaired:
      return state.PairCount();
    case engine::kWeighted:
      return state.WeightedCount();
    case engine::kBayesian:
      return state.ListedBayesCount();
    default:
      return 0;
  }
}

int DiseaseAt(const AnalysisState& state, int k) {
  switch (state.ResultMode) {
    case engine::kGeneral:
      return state.GeneralDiseases[k - 1];
    case engine::kWeighted:
      return state.WeightedDiseases[k - 1];
    case engine::kBayesian:
      return state.BayesDiseases[k - 1];
    default:
      return 0;
  }
}

}  // namespace

void PrintAnalysis(PrintJob& job, const ResearchContext& context, const std::string& reportTitle,
                   AnalysisReport kind) {
  const AnalysisState& state = context.analysis;
  PrintEnteredAttributes(job, state);
  PrintAnalysisHeader(job, reportTitle);
  PrintHeadLine(job, kind);
  const int count = ListedCount(state);
  for (int k = 1; k <= count; ++k) {
    if (state.ResultMode == engine::kPaired) {
      job.Tab(3);
      job.Text(Picture("## ", k));
      job.Text(ListedName(context, state.PairFirst[k - 1]));
      job.Tab(36);
      job.Text(" and ");
      job.Text(ListedName(context, state.PairSecond[k - 1]));
      job.Tab(72);
      job.Text(Picture("+#####", state.PairSupport[k - 1]));
    } else {
      const int disease = DiseaseAt(state, k);
      job.Tab(10);
      job.Text(Picture("#### ", k));
      job.Text(ListedName(context, disease));
      switch (kind) {
        case AnalysisReport::kDrg: {
          // The entry for all other diseases has no DRG: its columns stay blank.
          if (!research::IsResearchDisease(context, disease)) break;
          const research::DrgFigures figures = research::LookUpDrg(
              context, research::DrgTextOf(context, disease), context.research.Group);
          job.Tab(49), job.Text(figures.code);
          job.Tab(58), job.Text(figures.lengthOfStay);
          job.Tab(69), job.Text(figures.reimbursement);
          break;
        }
        case AnalysisReport::kIcd:
          if (!research::IsResearchDisease(context, disease)) break;
          job.Tab(59), job.Text(research::IcdCodeOf(context, disease));
          break;
        case AnalysisReport::kGeneral:
          job.Tab(59), job.Text(Picture("####%", engine::SupportPercent(state, k)));
          break;
        case AnalysisReport::kWeighted:
          job.Tab(59), job.Text(Picture("+#####", state.WeightedScores[k - 1]));
          break;
        case AnalysisReport::kBayesian:
          job.Tab(59);
          job.Text(Picture("####%", static_cast<double>(engine::RoundHalfAway(
                                        state.BayesProbabilities[k - 1] * 100.0f))));
          break;
        case AnalysisReport::kPaired:
          break;
      }
    }
    job.EndLine();
    job.LineCount() += 1;
    job.CheckPageEnd();
  }
  job.EndOfReport();
}

}  // namespace zel::workstation::reports
