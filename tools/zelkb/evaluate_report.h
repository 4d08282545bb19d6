#pragma once
// The outputs of `zelkb evaluate`: the ranks file, the summary in Markdown and the top-k bar
// chart in SVG.
#include <array>
#include <string>
#include <vector>

#include "tools/zelkb/evaluate_cases.h"
#include "tools/zelkb/evaluate_ranks.h"

namespace zel::zelkb::evaluate {

inline constexpr std::array<const char*, 4> kAnalysisNames = {"General", "Weighted", "Paired",
                                                              "Bayesian"};

struct AnalysisSummary {
  int cases = 0;
  int top1 = 0, top3 = 0, top5 = 0;  // cases with the diagnosis at rank 1, 1-3, 1-5
  std::string medianRank;            // "3", "2.5", or "not listed"
};

struct DiagnosisSummary {
  int disease = 0;
  int cases = 0;
  int generalTop1 = 0;
  int weightedTop1 = 0;
  int mostOftenAbove = 0;  // 0 when no disease was ever ranked above it
  int timesAbove = 0;      // in how many of its cases that disease stood above it
};

struct Summary {
  std::array<AnalysisSummary, 4> analyses;  // in the order of kAnalysisNames
  std::vector<DiagnosisSummary> diagnoses;  // by disease number
};

// Rank of analysis k (kAnalysisNames order) in one case's ranks.
int RankOf(const CaseRanks& ranks, int analysis);

Summary Summarize(const std::vector<Case>& cases, const std::vector<CaseRanks>& ranks);

// part of whole in percent with one decimal, a half rounded up: "12.5%".
std::string Percent(int part, int whole);

// Written in the ranks file where an analysis's list does not hold the recorded diagnosis.
inline constexpr const char* kNotListed = "not listed";

// The ranks file: header id,diagnosis,name,general,weighted,paired,bayesian, one line per
// case with the recorded diagnosis's number and name (index = disease number; a number
// without a name gets an empty name) and "not listed" where an analysis misses it.
std::string RanksCsv(const std::vector<Case>& cases, const std::vector<CaseRanks>& ranks,
                     const std::vector<std::string>& diseaseNames);

// The table of the four analyses (Markdown), also printed on standard output.
std::string SummaryTable(const Summary& summary);

// What the summary file describes besides the numbers.
struct SummaryContext {
  std::string caseFile;                   // shown by its file name
  std::string dataBase;                   // its name
  std::vector<std::string> diseaseNames;  // index = disease number
  bool fullAxis = false;                  // the chart's value axis runs 0-100%
};
std::string SummaryMarkdown(const Summary& summary, const CaseLibrary& library,
                            const SummaryContext& context);

// Where the chart's value axis starts, in percent: 0 with `fullAxis`, else the lowest bar
// rounded down to a multiple of 10 (at most 90, so that the axis always spans something).
int ChartAxisStart(const Summary& summary, bool fullAxis);

// Width in pixels that a text takes at most in the chart's sans-serif font of `fontSize`
// pixels: each character by a table that errs on the wide side.
int TextWidthBound(const std::string& text, int fontSize);

// Bars of top-1, top-3 and top-5 per analysis, a self-contained SVG document. An axis that
// does not start at 0 carries a zig-zag break mark at its foot.
std::string TopKSvg(const Summary& summary, const std::string& title, bool fullAxis = false);

}  // namespace zel::zelkb::evaluate
