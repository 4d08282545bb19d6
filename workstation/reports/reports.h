#pragma once
// The printed reports. Each writes to a PrintJob from the knowledge base and the analysis
// state, counting lines and ending pages as it goes; the screens that lead to them (the
// printer check, the halt level, the age group) are PrintScreen's.
#include <functional>
#include <string>
#include <vector>

#include "knowledge_base/disease_records.h"
#include "workstation/reports/print_job.h"
#include "workstation/research/research_context.h"

namespace zel::workstation::reports {

using research::ResearchContext;

// "Analysis: " and the report title without its first two characters in bold; an empty line.
void PrintAnalysisHeader(PrintJob& job, const std::string& reportTitle);
// "Concerning: " and the name in bold; an empty line.
void PrintConcerningHeader(PrintJob& job, const std::string& name);
// The bold legend that ends the attribute reports, then the end of the report.
void PrintBoldLegend(PrintJob& job);

// The last columns of a printed result list: the analysis's own values, or the codes of the
// DRG or ICD-9-CM list printed from.
enum class ReportColumns { kAnalysis, kDrg, kIcd };
// Entered attributes, then the current result list (General: down to SupportThreshold).
void PrintAnalysis(PrintJob& job, const ResearchContext& context, const std::string& reportTitle,
                   ReportColumns columns = ReportColumns::kAnalysis);

// The 28-line header of the patient report from the lines of "pfdata." (P(1) at index 0).
void PrintPatientHeader(PrintJob& job, const std::vector<std::string>& patientData,
                        const std::string& dataBaseSerial);
// Preliminary diagnosis with ICD-9-CM, DRG, length of stay and reimbursement for the age
// group asked, then the supporting attributes and the bold legend.
void PrintSupportingReport(PrintJob& job, const ResearchContext& context);

enum class AttributeReport { kUnsupporting, kOtherSupporting };
void PrintAttributeReport(PrintJob& job, const ResearchContext& context,
                          const std::string& reportTitle, AttributeReport kind);
// The attribute table of the reference report (attributes by cost), then the bold legend.
void PrintReferenceTableFor(PrintJob& job, const ResearchContext& context, int disease);
void PrintReference(PrintJob& job, const ResearchContext& context, const std::string& reportTitle);
// Unique attributes of every pair of the chosen diagnoses (disease numbers).
void PrintUniqueAttributes(PrintJob& job, const ResearchContext& context,
                           const std::string& reportTitle, const std::vector<int>& diagnoses);
void PrintAssociations(PrintJob& job, const ResearchContext& context,
                       const std::string& reportTitle, knowledge_base::Chain chain);
void PrintComments(PrintJob& job, const ResearchContext& context, const std::string& reportTitle);

// The knowledge base as a document: the diseases in the order given. `escPressed` is polled
// before each disease; an Esc there or at the new-sheet prompt ends the print after the
// current disease.
void PrintDocument(PrintJob& job, const ResearchContext& context, const std::string& dataBaseSerial,
                   const std::vector<int>& diseases, const std::function<bool()>& escPressed);

}  // namespace zel::workstation::reports
