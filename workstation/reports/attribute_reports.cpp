/*
 * Prints the patient header and the reports about diseases and their attributes. Most reports take
 * the disease from the research state, work out their list at print time and write it row by row,
 * adding to `LineCount` before `CheckPageEnd`. Bold marks attributes essential to a disease, so
 * reports using it that way close with `PrintBoldLegend`, while associations and comments close
 * with `EndOfReport`. The patient header closes with neither, as it is only the top of a print.
 */
#include <cmath>

#include "workstation/engine/codes.h"
#include "workstation/reports/picture_format.h"
#include "workstation/reports/reports.h"
#include "workstation/research/research_lists.h"

namespace zel::workstation::reports {
namespace {

using research::AttributeName;

// A negative entry stands for an absent attribute, and the sign must go before the code is tested:
// -345 is tested as 345.
bool IsEssentialEntry(int entry) {
  return engine::IsEssentialCode(entry < 0 ? -entry : entry);
}

// One attribute name, in bold when the disease marks it essential.
void PrintName(PrintJob& job, const std::string& name, bool essential) {
  if (essential) {
    job.Bold(name);
  } else {
    job.Text(name);
  }
}

// 9 blanks, "No " + the name for a negative entry, otherwise the name; no percentages.
void PrintEntries(PrintJob& job, const ResearchContext& context, const std::vector<int>& list) {
  for (int entry : list) {
    job.Blanks(9);
    const std::string name = AttributeName(context, entry);
    // The "No " is joined to the name first, so it turns bold together with an essential
    // attribute.
    PrintName(job, entry < 0 ? "No " + name : name, IsEssentialEntry(entry));
    job.EndLine();
    job.LineCount() += 1;
    job.CheckPageEnd();
  }
}

// Counts from 1, so n = 1 reads `lines[0]`. A number outside the list gives an empty text, so
// patient data with too few lines prints labels with nothing behind them.
std::string Item(const std::vector<std::string>& lines, int n) {
  return n >= 1 && n <= static_cast<int>(lines.size()) ? lines[n - 1] : "";
}

}  // namespace

void PrintPatientHeader(PrintJob& job, const std::vector<std::string>& patientData,
                        const std::string& dataBaseSerial) {
  const auto p = [&](int n) { return Item(patientData, n); };
  // Start of the right-hand column, a little past the middle: a width of 80 gives 47, and 81 gives
  // 47.5, which `lround` takes up to 48.
  const int middle = static_cast<int>(std::lround(job.LineWidth() * 0.5 + 7));
  // Prints one row and ends it, but does not count it; the total is added once at the end of the
  // function. An empty right part also skips the tab.
  const auto line = [&](const std::string& left, const std::string& right, int rightTab) {
    job.Tab(10);
    job.Text(left);
    if (!right.empty()) {
      job.Tab(rightTab);
      job.Text(right);
    }
    job.EndLine();
  };
  line("Date: " + p(1), "ZEL #" + dataBaseSerial, job.LineWidth() - 12);
  job.EndLine();
  line("Patient Name: " + p(2), "Patient Number: " + p(24), middle);
  job.EndLine();
  line("Address: " + p(3), "Date of Birth: " + p(6), middle);
  job.EndLine();
  line(p(4), "Age: " + p(7) + " Sex: " + p(8) + " Race: " + p(9), middle);
  job.EndLine();
  line(p(5), "Social Security #: " + p(10), middle);
  job.EndLine();
  line("Telephone: " + p(11), "", middle);
  job.EndLine();
  line("Employer: " + p(12), "", middle);
  job.EndLine();
  line("Insurance Carrier: " + p(13), "", middle);
  line("Policy Number: " + p(14), "Group Number: " + p(15), middle);
  job.EndLine();
  line("Attending", "Referring", middle);
  line("Physician: " + p(16), "Physician: " + p(18), middle);
  line("Attending Physician ID#: " + p(17), "", middle);
  job.EndLine();
  line("Exam Date: " + p(19) + " Time: " + p(20), "Site of Exam: " + p(21), middle);
  job.EndLine();
  line("Hospital: " + p(22), "Hospital ID#: " + p(23), middle);
  job.EndLine();
  // A rule from column 10, 68 characters long at a width of 80. The bound of 0 matters because a
  // negative length turned into `size_t` would ask for a huge string.
  line(std::string(static_cast<size_t>(std::max(0, job.LineWidth() - 12)), '_'), "", middle);
  job.EndLine();
  job.EndLine();
  // Covers 28 line ends: one for each call of `line` and one for each `EndLine` between them.
  // Adding or removing a row means changing this number.
  job.LineCount() += 28;
}

void PrintSupportingReport(PrintJob& job, const ResearchContext& context) {
  const int disease = context.research.CurrentDisease;
  job.Tab(10), job.Text("Preliminary Diagnosis:");
  job.Tab(44), job.Text("ICD-9-CM");
  job.Tab(54), job.Text("DRG");
  job.Tab(60), job.Text("LOS");
  job.Tab(65), job.Text("REIMBURSEMENT");
  job.EndLine();
  job.LineCount() += 1;

  // Looked up before the bold row is begun, since code, stay and reimbursement all come from this
  // one result.
  const research::DrgFigures figures =
      research::LookUpDrg(context, research::DrgTextOf(context, disease), context.research.Group);
  job.EndLine();
  job.BoldOn();
  job.Blanks(9);
  job.Text(research::ConcerningText(context));
  job.Tab(46), job.Text(research::IcdCodeOf(context, disease));
  job.Tab(55), job.Text(figures.code);
  job.Tab(60), job.Text(figures.lengthOfStay);
  job.Tab(69), job.Text(figures.reimbursement);
  job.BoldOff();
  job.EndLine();
  job.EndLine();
  job.Tab(10), job.Text("Supporting Attributes:");
  job.EndLine();
  job.EndLine();
  job.LineCount() += 5;  // every line since the preliminary diagnosis, the empty ones too

  // The entered attributes are compared with the disease afresh here, with the second disease
  // passed along for a pair.
  const engine::Comparison comparison =
      research::CompareForResearch(context, disease, context.research.SecondDisease);
  if (comparison.SupportingList.empty()) {
    job.Blanks(9);
    job.Text("No supporting attributes found.");
    job.EndLine();
    job.LineCount() += 1;
  } else {
    PrintEntries(job, context, comparison.SupportingList);
  }
  PrintBoldLegend(job);
}

void PrintAttributeReport(PrintJob& job, const ResearchContext& context,
                          const std::string& reportTitle, AttributeReport kind) {
  PrintAnalysisHeader(job, reportTitle);
  PrintConcerningHeader(job, research::ConcerningText(context));
  const engine::Comparison comparison = research::CompareForResearch(
      context, context.research.CurrentDisease, context.research.SecondDisease);
  // Refers into `comparison` without copying, so that object must live as long as the list is
  // used. Any kind other than unsupporting selects the other list.
  const std::vector<int>& list =
      kind == AttributeReport::kUnsupporting ? comparison.UnsupportingList : comparison.OtherList;
  if (!list.empty()) {
    PrintEntries(job, context, list);
  } else if (kind == AttributeReport::kUnsupporting) {
    job.Tab(10), job.Line(context.Text(line::kNoUnsupporting));
    // One message line was printed here and two in the branch below; the counts differ for that
    // reason.
    job.LineCount() += 1;
  } else {
    job.Tab(10), job.Line(context.Text(line::kNoOtherSupportingPrint1));
    job.Tab(10), job.Line(context.Text(line::kNoOtherSupportingPrint2));
    job.LineCount() += 2;
  }
  PrintBoldLegend(job);
}

// The reference table: attributes by cost with sensitivity, ended by the bold legend (also
// each disease's table in the document print).
void PrintReferenceTableFor(PrintJob& job, const ResearchContext& context, int disease) {
  job.BoldOn();
  job.Tab(22), job.Text("Attributes");
  job.Tab(49), job.Text("$ Cost");
  job.Tab(60), job.Text("Sensitivity");
  job.BoldOff();
  job.EndLine();
  job.EndLine();
  job.LineCount() += 2;
  int position = 0;
  for (const research::CostedAttribute& item : research::AttributesByCost(context, disease)) {
    const std::string name = AttributeName(context, item.code);
    job.Tab(10);
    job.Text(Picture("## ", ++position));
    PrintName(job, name, engine::IsEssentialCode(item.code));
    // Name and blanks together fill 35 columns, so the costs line up: a name of 20 characters is
    // followed by 15 blanks.
    job.Blanks(35 - static_cast<int>(name.size()));
    job.Text(Picture("####.##", item.cost));
    job.Blanks(8);
    job.Text(Picture("###%", engine::SensitivityOfCode(item.code)));
    job.EndLine();
    job.LineCount() += 1;
    job.CheckPageEnd();
  }
  PrintBoldLegend(job);
}

void PrintReference(PrintJob& job, const ResearchContext& context, const std::string& reportTitle) {
  const int disease = context.research.CurrentDisease;
  PrintAnalysisHeader(job, reportTitle);
  job.Tab(10);
  job.Text("Disease: ");
  job.Bold(research::DiseaseName(context, disease));
  job.EndLine();
  job.EndLine();
  job.LineCount() += 2;
  // The table prints the legend itself, so nothing may follow here that would print it a second
  // time.
  PrintReferenceTableFor(job, context, disease);
}

void PrintUniqueAttributes(PrintJob& job, const ResearchContext& context,
                           const std::string& reportTitle, const std::vector<int>& diagnoses) {
  const std::string none = "No unique attributes found.";
  // The pairs hold positions counted from 1, hence the - 1 on reading `diagnoses`. Each pair gets
  // a header, a table and a legend of its own.
  for (const auto& [k1, k2] : research::DiagnosisPairs(static_cast<int>(diagnoses.size()))) {
    const int left = diagnoses[k1 - 1], right = diagnoses[k2 - 1];
    const research::UniqueAttributes unique = research::UniqueToEach(context, left, right);
    PrintAnalysisHeader(job, reportTitle);
    job.Blanks(4), job.Text("Attributes unique to: ");
    // The right column begins after 41 characters: 4 blanks, a heading of 22 and these 15. The
    // rows below use the same width.
    job.Blanks(15), job.Text("Attributes unique to: ");
    job.EndLine();
    job.EndLine();
    const std::string leftName = research::DiseaseName(context, left);
    job.BoldOn();
    job.Blanks(4), job.Text(leftName);
    job.Blanks(36 - static_cast<int>(leftName.size()));
    job.Text(research::DiseaseName(context, right));
    job.BoldOff();
    job.EndLine();
    job.EndLine();
    job.LineCount() += 4;

    // At least one row, so that the message for an empty side appears even when both sides are
    // empty. With 2 attributes on the left and 5 on the right there are 5 rows.
    const int rows = std::max<int>(
        {1, static_cast<int>(unique.left.size()), static_cast<int>(unique.right.size())});
    for (int i = 1; i <= rows; ++i) {
      if (unique.left.empty() && i == 1) {
        // 4 blanks, the 27 characters of the message and 10 more make 41, the start of the right
        // column.
        job.Blanks(4), job.Text(none), job.Blanks(10);
      } else if (i > static_cast<int>(unique.left.size())) {
        // The left side has run out, or was empty and had its message in row 1, so blanks hold its
        // place.
        job.Blanks(41);
      } else {
        const int code = unique.left[i - 1];
        job.Blanks(4);
        PrintName(job, research::AttributeLine(AttributeName(context, code), code),
                  engine::IsEssentialCode(code));
        job.Blanks(3);
      }
      // Nothing follows this column, so a right side that has run out needs no filling.
      if (unique.right.empty() && i == 1) {
        job.Text(none);
      } else if (i <= static_cast<int>(unique.right.size())) {
        const int code = unique.right[i - 1];
        PrintName(job, research::AttributeLine(AttributeName(context, code), code),
                  engine::IsEssentialCode(code));
      }
      job.EndLine();
      job.LineCount() += 1;
      job.CheckPageEnd();
    }
    PrintBoldLegend(job);
  }
}

void PrintAssociations(PrintJob& job, const ResearchContext& context,
                       const std::string& reportTitle, knowledge_base::Chain chain) {
  const int disease = context.research.CurrentDisease;
  PrintAnalysisHeader(job, reportTitle);
  PrintConcerningHeader(job, research::DiseaseName(context, disease));
  job.EndLine();
  job.LineCount() += 1;
  // The whole chain is read before the first row is printed, with a limit that depends on the kind
  // of chain.
  const std::vector<std::string> lines = research::ReadChainBounded(
      context, chain, research::ChainStart(context, disease, chain), research::ChainLimit(chain));
  int number = 0;
  for (const std::string& text : lines) {
    job.Tab(10);
    job.Text(Picture("###  ", ++number));
    job.Text(text);
    job.EndLine();
    job.LineCount() += 1;
    job.CheckPageEnd();
  }
  job.EndOfReport();
}

// Comment lines are counted like every other printed line, so long comments get their page
// ends; the paragraph mark that ends a line is an editing mark and is not printed.
void PrintComments(PrintJob& job, const ResearchContext& context, const std::string& reportTitle) {
  const int disease = context.research.CurrentDisease;
  PrintAnalysisHeader(job, reportTitle);
  job.Tab(10);
  job.Text("Concerning: ");
  job.Bold(research::DiseaseName(context, disease));
  job.EndLine();
  job.EndLine();
  job.LineCount() += 2;
  const auto chain = knowledge_base::Chain::kComment;
  // `text` is a copy, since the mark is cut off it below.
  for (std::string text :
       research::ReadChainBounded(context, chain, research::ChainStart(context, disease, chain),
                                  research::kCommentLineLimit)) {
    // The cast is needed where `char` is signed: the byte 255 would then compare as -1 and the
    // mark would be printed. The test for an empty text comes first because `back` needs at least
    // one character.
    if (!text.empty() && static_cast<unsigned char>(text.back()) == 255) text.pop_back();
    job.Tab(10);
    job.Line(text);
    job.LineCount() += 1;
    job.CheckPageEnd();
  }
  job.EndOfReport();
}

}  // namespace zel::workstation::reports
