/*
 * Prints the result list of the analysis in `ResultMode`, after the attributes it was based on.
 * The descriptor of the analysis supplies headings, tab positions and the value of each row, so
 * one loop serves all analyses; DRG or ICD columns can take the place of the value. `LineCount` is
 * kept by hand beside each `EndLine`, and `CheckPageEnd` follows every row, so a line added
 * without its count would upset the page ends.
 */
#include "knowledge_base/disease_records.h"
#include "workstation/analyses/analysis_table.h"
#include "workstation/engine/codes.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation/engine/general_analysis.h"
#include "workstation/engine/result_lists.h"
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
    // The name starts after a 6-character prefix, at index 6. A text of 6 characters or fewer has
    // no name, and `substr` is not called, as it would throw for one shorter than 6.
    const std::string name = text.size() > 6 ? text.substr(6) : "";
    job.Bold(engine::IsAbsent(text) ? "No " + name : name);
    job.EndLine();
    job.LineCount() += 1;
    job.CheckPageEnd();
  }
  job.EndLine();
  job.LineCount() += 1;
}

void PrintHeadLine(PrintJob& job, const AnalysisDescriptor& list, ReportColumns columns) {
  job.BoldOn();
  job.Tab(list.reportNameTab);
  job.Text(list.reportNameHead);
  // The name heading is common to all layouts; only the columns to its right depend on the choice.
  // The tabs for the codes are fixed here and belong with those in `PrintCodeColumns`, where
  // values start within a few columns of their headings.
  switch (columns) {
    case ReportColumns::kAnalysis:
      job.Tab(list.reportValueTab), job.Text(list.reportValueHead);
      break;
    case ReportColumns::kDrg:
      job.Tab(48), job.Text("DRG Code");
      job.Tab(60), job.Text("LOS");
      job.Tab(67), job.Text("Reimbursement");
      break;
    case ReportColumns::kIcd:
      job.Tab(56), job.Text("ICD-9-CM Code");
      break;
  }
  job.BoldOff();
  job.EndLine();
  job.EndLine();
  job.LineCount() += 2;
}

// The DRG code, length of stay and reimbursement, or the ICD-9-CM code, of one disease. The
// entry for all other diseases has no codes: its columns stay blank.
void PrintCodeColumns(PrintJob& job, const ResearchContext& context, ReportColumns columns,
                      int disease) {
  if (!research::IsResearchDisease(context, disease)) return;
  if (columns == ReportColumns::kIcd) {
    job.Tab(59), job.Text(research::IcdCodeOf(context, disease));
    return;
  }
  // Length of stay and reimbursement depend on the group held in the research state as well as on
  // the disease's DRG text.
  const research::DrgFigures figures =
      research::LookUpDrg(context, research::DrgTextOf(context, disease), context.research.Group);
  job.Tab(49), job.Text(figures.code);
  job.Tab(58), job.Text(figures.lengthOfStay);
  job.Tab(69), job.Text(figures.reimbursement);
}

// The General list prints down to the halt level; the others whole.
int ListedCount(const AnalysisState& state) {
  if (state.ResultMode == engine::Analysis::kGeneral) return engine::ListedGeneralCount(state);
  return state.ListCount(state.ResultMode);
}

}  // namespace

void PrintAnalysis(PrintJob& job, const ResearchContext& context, const std::string& reportTitle,
                   ReportColumns columns) {
  const AnalysisState& state = context.analysis;
  const AnalysisDescriptor& list = Describe(state.ResultMode);
  PrintEnteredAttributes(job, state);
  PrintAnalysisHeader(job, reportTitle);
  // A row about a pair has no single disease whose codes could be shown, so a pair list keeps its
  // analysis columns whatever was asked for. The row loop makes the same test, which keeps heading
  // and rows in step.
  PrintHeadLine(job, list, list.pairs ? ReportColumns::kAnalysis : columns);
  const int count = ListedCount(state);
  for (int k = 1; k <= count; ++k) {
    // Positions count from 1, while the pair arrays are read at k - 1. The 0 for a pair list is a
    // filler that no branch uses.
    const int disease = list.pairs ? 0 : engine::DiseaseAtResultPosition(state, k);
    if (list.pairs) {
      job.Tab(3);
      job.Text(Picture("## ", k));
      job.Text(ListedName(context, state.PairFirst[k - 1]));
      job.Tab(36);
      job.Text(" and ");
      job.Text(ListedName(context, state.PairSecond[k - 1]));
    } else {
      job.Tab(10);
      job.Text(Picture("#### ", k));
      job.Text(ListedName(context, disease));
    }
    if (list.pairs || columns == ReportColumns::kAnalysis) {
      job.Tab(list.reportTab);
      job.Text(Picture(list.reportPicture, list.reportValue(state, k)));
    } else {
      PrintCodeColumns(job, context, columns, disease);
    }
    job.EndLine();
    job.LineCount() += 1;
    job.CheckPageEnd();
  }
  job.EndOfReport();
}

}  // namespace zel::workstation::reports
