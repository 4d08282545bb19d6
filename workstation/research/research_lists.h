#pragma once
// The computations behind the research screens and their reports: attributes by cost, the
// comparisons for one disease or a pair, unique attributes of pairs, bounded chain reading,
// the comment window, and the DRG figures of a disease.
#include <string>
#include <utility>
#include <vector>

#include "knowledge_base/disease_records.h"
#include "workstation/engine/compare.h"
#include "workstation/research/research_context.h"

namespace zel::workstation::research {

// A disease a research query may be about: 1 … DiseaseCount, never the Bayesian entry for
// all other diseases (1201).
bool IsResearchDisease(const ResearchContext& context, int disease);

// Attribute name (trailing blanks dropped) padded to 30, then the sensitivity as "nn%" with a
// leading blank when shorter than four characters: "Fever" + 25 blanks + " 70%".
std::string AttributeLine(const std::string& name, int code);
std::string AttributeName(const ResearchContext& context, int codeOrNumber);
// The name of a disease; "" for 0 and for the entry of all other diseases.
std::string DiseaseName(const ResearchContext& context, int disease);
// First name, or "first and second" for a pair.
std::string ConcerningText(const ResearchContext& context);

struct CostedAttribute {
  int code = 0;
  float cost = 0;
};
// The disease's attributes ascending by cost with the gap sort (swap when the earlier costs
// more), in the order that sort leaves equal costs.
std::vector<CostedAttribute> AttributesByCost(const ResearchContext& context, int disease);

// The entered attributes compared with one disease, or with the union of a pair's lists (the
// second's attributes the first lacks appended to the first's).
engine::Comparison CompareForResearch(const ResearchContext& context, int first, int second);

// Attributes unique to each of two diseases: left's codes the right lacks, right's codes the
// left lacks.
struct UniqueAttributes {
  std::vector<int> left;
  std::vector<int> right;
};
UniqueAttributes UniqueToEach(const ResearchContext& context, int left, int right);
// The pairs (k1, k2), k1 < k2, of n diagnoses in the order they are shown: 1-2, 1-3, … .
std::vector<std::pair<int, int>> DiagnosisPairs(int n);

// Lines of a chain from `start`, stopping at a pointer of 0 or less, at `limit` lines, at a
// record past the file's end and at a record already read (so a damaged chain cannot loop).
// Association lines are cut at their first double blank, comment lines at character 127.
inline constexpr int kAssociationLineLimit = 200;
inline constexpr int kCommentLineLimit = 500;
std::vector<std::string> ReadChainBounded(const ResearchContext& context,
                                          knowledge_base::Chain chain, long start, int limit);
int ChainLimit(knowledge_base::Chain chain);
// The chain start of a disease (0 = none).
long ChainStart(const ResearchContext& context, int disease, knowledge_base::Chain chain);

// The first comment line shown: at most lineCount − 23, at least 1.
int LimitCommentTop(int top, int lineCount);

// DRG of a disease for an age group, with its length of stay and reimbursement as shown.
// The figures are blank unless the code is a whole number 1-470 whose length-of-stay and
// weight records are not empty.
struct DrgFigures {
  std::string code;           // the digits as cut from the record
  std::string lengthOfStay;   // "##.#" or ""
  std::string reimbursement;  // "$######" or ""
};
std::string DrgDigits(const std::string& drgText, AgeGroup group);
DrgFigures LookUpDrg(const ResearchContext& context, const std::string& drgText, AgeGroup group);
// The DRG record and ICD-9-CM code of a disease ("" for one that is no disease).
std::string DrgTextOf(const ResearchContext& context, int disease);
std::string IcdCodeOf(const ResearchContext& context, int disease);

}  // namespace zel::workstation::research
