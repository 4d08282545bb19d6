/*
 * Prints the headings and the closing legend that reports share. The line count is raised by hand,
 * so the number added must match the EndLine calls beside it.
 */
#include "workstation/reports/reports.h"

namespace zel::workstation::reports {

void PrintAnalysisHeader(PrintJob& job, const std::string& reportTitle) {
  job.Blanks(9);
  job.Text("Analysis: ");
  // A title of two characters or fewer prints as nothing.
  job.Bold(reportTitle.size() > 2 ? reportTitle.substr(2) : "");
  job.EndLine();
  job.EndLine();
  job.LineCount() += 2;
}

void PrintConcerningHeader(PrintJob& job, const std::string& name) {
  job.Blanks(9);
  job.Text("Concerning: ");
  job.Bold(name);
  job.EndLine();
  job.EndLine();
  job.LineCount() += 2;
}

void PrintBoldLegend(PrintJob& job) {
  job.EndLine();
  job.Blanks(9);
  job.Bold("Essential attributes");
  job.Text(" are in ");
  job.Bold("bold");
  job.Text(" print.");
  job.EndLine();
  job.EndLine();
  job.LineCount() += 3;
  job.CheckPageEnd();
  job.EndOfReport();
}

}  // namespace zel::workstation::reports
