/*
 * Prints a bold title line, then a block of labelled values and chains for each disease in the
 * list, followed by its reference table. All text goes through the PrintJob: a line is ended,
 * added to LineCount and only then checked for the page end, because CheckPageEnd works from that
 * count. Disease data come from the knowledge base behind the research context.
 */
#include "knowledge_base/arrays.h"
#include "workstation/reports/picture_format.h"
#include "workstation/reports/reports.h"
#include "workstation/research/research_lists.h"

namespace zel::workstation::reports {
namespace {

namespace kb = knowledge_base;

// A label made up to 40 characters, then the value in bold from column 41.
void LabelledLine(PrintJob& job, int blanks, const std::string& label, const std::string& value) {
  job.Blanks(blanks);
  job.Text(label);
  job.Bold(value);
  job.EndLine();
  job.LineCount() += 1;
  job.CheckPageEnd();
}

// A chain: its first line after the label, the others after 40 blanks, all in bold.
void ChainLines(PrintJob& job, const ResearchContext& context, int disease, int blanks,
                const std::string& label, kb::Chain chain) {
  std::vector<std::string> lines = research::ReadChainBounded(
      context, chain, research::ChainStart(context, disease, chain), research::ChainLimit(chain));
  // An empty chain gets one substitute line, so the loop below runs at least once and bold is
  // switched off again.
  if (lines.empty()) lines.push_back(context.Text(line::kEmptyChain));
  job.Blanks(blanks);
  job.Text(label);
  job.BoldOn();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string text = lines[i];
    // The cast is needed: where char is signed, character 255 is held as -1 and would not equal
    // 255.
    if (!text.empty() && static_cast<unsigned char>(text.back()) == 255) text.pop_back();
    if (i > 0) job.Blanks(40);
    job.Text(text);
    if (i + 1 == lines.size()) job.BoldOff();
    job.EndLine();
    job.LineCount() += 1;
    job.CheckPageEnd();
  }
}

void PrintOneDisease(PrintJob& job, const ResearchContext& context, int disease) {
  // Table entries are offset by 32768: entry 0 gives 32768 * 0.000016 = 0.524288, printed as
  // ".52429". Entry 29732 gives 1, which is too wide for the picture and prints as "%1.00000".
  const double prevalence = (context.analysis.PrevalenceTable[disease] + 32768) * 0.000016;
  LabelledLine(job, 26, "Disease Name: ", kb::ReadDiseaseName(context.kb, disease));
  LabelledLine(job, 28, "Prevalence: ", Picture(".#####", prevalence));
  LabelledLine(job, 25, "ICD-9-CM Code: ", kb::ReadIcdCode(context.kb, disease));
  LabelledLine(job, 29, "DRG Codes: ", kb::ReadDrgText(context.kb, disease));
  ChainLines(job, context, disease, 15, "Predisposing Conditions: ", kb::Chain::kPredisposing);
  ChainLines(job, context, disease, 9, "Similarly Presenting Diseases: ", kb::Chain::kSimilar);
  ChainLines(job, context, disease, 25, "Complications: ", kb::Chain::kComplication);
  ChainLines(job, context, disease, 30, "Comments: ", kb::Chain::kComment);
  job.EndLine();
  job.LineCount() += 1;
}

}  // namespace

void PrintDocument(PrintJob& job, const ResearchContext& context, const std::string& dataBaseSerial,
                   const std::vector<int>& diseases, const std::function<bool()>& escPressed) {
  const std::string title = context.Text(line::kDocumentTitle);
  job.BoldOn();
  job.Blanks(9);
  job.Text((title.size() > 2 ? title.substr(2) : "") + "#" + dataBaseSerial);
  job.BoldOff();
  job.EndLine();
  job.EndLine();
  job.LineCount() += 2;
  job.CheckPageEnd();
  for (int disease : diseases) {
    // Stops are tested between diseases only, so Esc does not cut off a block already begun.
    if (job.QuitRequested() || (escPressed && escPressed())) break;
    if (disease < 1 || disease > engine::kMaxDiseaseNumber) continue;
    PrintOneDisease(job, context, disease);
    PrintReferenceTableFor(job, context, disease);
  }
}

}  // namespace zel::workstation::reports
