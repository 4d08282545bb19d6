/*
 * Gathers what the research screens and reports show: names, attribute lists, comparisons, text
 * chains and DRG figures. Functions that take a disease number test it against the knowledge base
 * before they read, and give an empty result for one outside it. The comparisons all rest on one
 * engine function that matches a list of attributes against a disease's codes; a pair of diseases
 * is handled by choosing what goes in on each side.
 */
#include "workstation/research/research_lists.h"

#include <set>

#include "knowledge_base/attribute_records.h"
#include "knowledge_base/drg_tables.h"
#include "knowledge_base/text_chains.h"
#include "platform/files.h"
#include "platform/mbf.h"
#include "platform/numeric_text.h"
#include "workstation/engine/codes.h"
#include "workstation/engine/entered_attributes.h"
#include "workstation/engine/gap_sort.h"
#include "workstation/reports/picture_format.h"

namespace zel::workstation::research {
namespace kb = knowledge_base;

// Both limits are needed: the number of diseases in this knowledge base and the highest number the
// engine takes.
bool IsResearchDisease(const ResearchContext& context, int disease) {
  return disease >= 1 && disease <= context.counts.DiseaseCount &&
         disease <= engine::kMaxDiseaseNumber;
}

// Trailing blanks go first, then the name is filled up to 30 characters, so that percentages line
// up: 85 becomes " 85%" under "100%". A longer name is not cut and pushes its percentage to the
// right.
std::string AttributeLine(const std::string& name, int code) {
  std::string line = name.substr(0, name.find_last_not_of(' ') + 1);
  if (line.size() < 30) line.resize(30, ' ');
  std::string percent = std::to_string(engine::SensitivityOfCode(code)) + "%";
  if (percent.size() < 4) percent.insert(0, " ");
  return line + percent;
}

std::string AttributeName(const ResearchContext& context, int codeOrNumber) {
  // The lists mark some entries with a minus sign; the wording is found by the code without it.
  const int code = codeOrNumber < 0 ? -codeOrNumber : codeOrNumber;
  return kb::ReadWording(context.kb, engine::AttributeOfCode(code));
}

std::string DiseaseName(const ResearchContext& context, int disease) {
  if (!IsResearchDisease(context, disease)) return "";
  return kb::ReadDiseaseName(context.kb, disease);
}

std::string ConcerningText(const ResearchContext& context) {
  std::string text = DiseaseName(context, context.research.CurrentDisease);
  // A second disease of 0 means that a single disease is shown.
  if (context.research.SecondDisease != 0) {
    text += " and " + DiseaseName(context, context.research.SecondDisease);
  }
  return text;
}

std::vector<CostedAttribute> AttributesByCost(const ResearchContext& context, int disease) {
  std::vector<CostedAttribute> list;
  if (!IsResearchDisease(context, disease)) return list;
  for (int16_t code : context.source.ReadDiseaseAttributes(disease)) {
    list.push_back({code, kb::ReadCost(context.kb, engine::AttributeOfCode(code))});
  }
  engine::GapSortPositions(
      static_cast<int>(list.size()),
      [&](int i, int l) { return list[i - 1].cost > list[l - 1].cost; },
      [&](int i, int l) { std::swap(list[i - 1], list[l - 1]); });
  return list;
}

namespace {

std::vector<int16_t> CodesOf(const ResearchContext& context, int disease) {
  if (!IsResearchDisease(context, disease)) return {};
  return context.source.ReadDiseaseAttributes(disease);
}

}  // namespace

// For a pair, the codes of the second disease that the first lacks are added to the first's, so a
// shared attribute counts once: A and B with B and C give A, B, C. The entered attributes are then
// compared with this joint list.
engine::Comparison CompareForResearch(const ResearchContext& context, int first, int second) {
  std::vector<int16_t> codes = CodesOf(context, first);
  if (second != 0) {
    const std::vector<int16_t> firstCodes = codes;
    const engine::Comparison extra = engine::CompareWithDisease(
        std::vector<int>(firstCodes.begin(), firstCodes.end()), CodesOf(context, second));
    for (int code : extra.OtherList) codes.push_back(static_cast<int16_t>(code));
  }
  return engine::CompareWithDisease(
      engine::SignedAttributeNumbers(context.analysis.EnteredAttributes()), codes);
}

// The left disease's codes take the place of entered attributes. What then fails to support the
// right disease is unique to the left, and what the right has besides is unique to the right.
UniqueAttributes UniqueToEach(const ResearchContext& context, int left, int right) {
  const std::vector<int16_t> leftCodes = CodesOf(context, left);
  const engine::Comparison comparison = engine::CompareWithDisease(
      std::vector<int>(leftCodes.begin(), leftCodes.end()), CodesOf(context, right));
  return {comparison.UnsupportingList, comparison.OtherList};
}

// Pairs count from 1, the smaller number first: 3 gives (1,2), (1,3), (2,3), and 10 gives 45
// pairs. Below 2 there are none.
std::vector<std::pair<int, int>> DiagnosisPairs(int n) {
  std::vector<std::pair<int, int>> pairs;
  for (int k1 = 1; k1 < n; ++k1) {
    for (int k2 = k1 + 1; k2 <= n; ++k2) pairs.emplace_back(k1, k2);
  }
  return pairs;
}

int ChainLimit(kb::Chain chain) {
  return chain == kb::Chain::kComment ? kCommentLineLimit : kAssociationLineLimit;
}

long ChainStart(const ResearchContext& context, int disease, kb::Chain chain) {
  if (!IsResearchDisease(context, disease)) return 0;
  // The value of the chain serves as the index, so the order of the enum must match the stored
  // starts.
  return kb::ReadChainStarts(context.kb, disease)[static_cast<int>(chain)];
}

std::vector<std::string> ReadChainBounded(const ResearchContext& context, kb::Chain chain,
                                          long start, int limit) {
  std::vector<std::string> lines;
  if (start <= 0) return lines;
  const kb::FileKind& kind = kb::ChainFile(chain);
  const platform::RandomFile file = platform::OpenExistingRandomFile(
      context.kb.drives(), context.kb.FileName(kind), kind.recordLength);
  const long records = file.RecordCount();
  std::set<long> seen;
  // Stops at a record number outside the file, at the line limit, or at a record already read.
  // Without the last test a chain that leads back into itself would repeat its lines up to the
  // limit; 5, 9, 5 gives two lines.
  for (long record = start; record > 0 && record <= records &&
                            static_cast<int>(lines.size()) < limit && seen.insert(record).second;) {
    const std::string bytes = file.Read(record);
    // The first four bytes hold the number of the next record, the rest is text.
    std::string text = bytes.substr(4);
    if (chain == kb::Chain::kComment) {
      // Only a record that ends in the pad character is cut, at its first pad; a full line is kept
      // whole.
      if (!text.empty() && static_cast<unsigned char>(text.back()) == kb::kCommentPad) {
        text = text.substr(0, text.find(static_cast<char>(kb::kCommentPad)));
      }
    } else {
      // Other chains end their text at the first double blank; without one the whole text stays.
      text = text.substr(0, text.find("  "));
    }
    lines.push_back(text);
    const float next = platform::FromMbf(reinterpret_cast<const uint8_t*>(bytes.data()));
    // Tested before the conversion, so that zero, a negative or a huge number ends the chain.
    record = next > 0 && next < 1e9f ? platform::RecordNumberFromReal(next) : 0;
  }
  return lines;
}

// Keeps a 24-line window filled: with 60 lines the top is at most 37. With 10 lines the first step
// gives -13, so the lower limit of 1 has to come last.
int LimitCommentTop(int top, int lineCount) {
  if (top > lineCount - 23) top = lineCount - 23;
  return top < 1 ? 1 : top;
}

// The text up to the first blank holds one code for all groups or several run together.
// "123124125" gives 123 for A, 124 for B and 125 for C; "123124" gives 124 for both B and C.
std::string DrgDigits(const std::string& drgText, AgeGroup group) {
  const std::string text = drgText.substr(0, drgText.find(' '));
  if (text.size() <= 3) return text;
  switch (group) {
    case AgeGroup::kA:
      return text.substr(0, 3);
    case AgeGroup::kB:
      return text.substr(3, 3);
    case AgeGroup::kC:
      break;
  }
  return text.substr(text.size() - 3);
}

namespace {

// 1-470 written in digits only, or 0.
int WholeDrgNumber(const std::string& digits) {
  // The length is tested first, so the conversion below cannot overflow.
  if (digits.empty() || digits.size() > 3) return 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
  }
  const int number = std::stoi(digits);
  return number >= 1 && number <= kb::kDrgCount ? number : 0;
}

}  // namespace

// The code is filled in even when the rest cannot be. Length of stay and reimbursement stay empty
// together if the code is no valid DRG number or either table entry is empty.
DrgFigures LookUpDrg(const ResearchContext& context, const std::string& drgText, AgeGroup group) {
  DrgFigures figures;
  figures.code = DrgDigits(drgText, group);
  const int number = WholeDrgNumber(figures.code);
  if (number == 0) return figures;
  const std::string los = kb::ReadLengthOfStay(context.kb, number);
  const std::string weight = kb::ReadWeight(context.kb, number);
  if (los.empty() || weight.empty()) return figures;
  figures.lengthOfStay = reports::Picture("##.#", platform::NumericValue(los));
  figures.reimbursement =
      reports::Picture("$######", kb::Reimbursement(weight, context.standardAmount));
  return figures;
}

std::string DrgTextOf(const ResearchContext& context, int disease) {
  return IsResearchDisease(context, disease) ? kb::ReadDrgText(context.kb, disease) : "";
}

std::string IcdCodeOf(const ResearchContext& context, int disease) {
  return IsResearchDisease(context, disease) ? kb::ReadIcdCode(context.kb, disease) : "";
}

}  // namespace zel::workstation::research
