#include "tools/zelkb/evaluate_report.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <sstream>

namespace zel::zelkb::evaluate {
namespace {

constexpr int kTableSlots = 1202;

std::string MedianRank(std::vector<int> ranks) {
  if (ranks.empty()) return "not listed";
  for (int& r : ranks)
    if (r == 0) r = INT_MAX;  // not listed: below every listed rank
  std::sort(ranks.begin(), ranks.end());
  const size_t n = ranks.size();
  const int low = ranks[(n - 1) / 2];
  const int high = ranks[n / 2];
  if (high == INT_MAX) return "not listed";
  if (low == high) return std::to_string(low);
  const long twice = static_cast<long>(low) + high;
  return std::to_string(twice / 2) + (twice % 2 ? ".5" : "");
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Table cells must not break the Markdown table.
std::string CellText(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '|' ? '/' : c;
  return out;
}

// Tenths of a percent, a half rounded up.
int PercentTenths(int part, int whole) {
  if (whole <= 0) return 0;
  return static_cast<int>((2000L * part + whole) / (2L * whole));
}

}  // namespace

int RankOf(const CaseRanks& ranks, int analysis) {
  switch (analysis) {
    case 0:
      return ranks.general;
    case 1:
      return ranks.weighted;
    case 2:
      return ranks.paired;
    default:
      return ranks.bayesian;
  }
}

std::string Percent(int part, int whole) {
  const int tenths = PercentTenths(part, whole);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

Summary Summarize(const std::vector<Case>& cases, const std::vector<CaseRanks>& ranks) {
  Summary summary;
  for (int a = 0; a < 4; ++a) {
    AnalysisSummary& s = summary.analyses[a];
    std::vector<int> all;
    all.reserve(ranks.size());
    for (const CaseRanks& r : ranks) {
      const int rank = RankOf(r, a);
      all.push_back(rank);
      s.top1 += rank == 1;
      s.top3 += rank >= 1 && rank <= 3;
      s.top5 += rank >= 1 && rank <= 5;
    }
    s.cases = static_cast<int>(ranks.size());
    s.medianRank = MedianRank(std::move(all));
  }

  std::map<int, DiagnosisSummary> byDisease;
  std::map<int, std::vector<int>> aboveCounts;
  for (size_t i = 0; i < cases.size() && i < ranks.size(); ++i) {
    const int d = cases[i].diagnosis;
    DiagnosisSummary& s = byDisease[d];
    s.disease = d;
    ++s.cases;
    s.generalTop1 += ranks[i].general == 1;
    s.weightedTop1 += ranks[i].weighted == 1;
    std::vector<int>& counts = aboveCounts[d];
    counts.resize(kTableSlots);
    for (int16_t other : ranks[i].generalAbove)
      if (other >= 0 && other < kTableSlots) ++counts[other];
  }
  for (auto& [d, s] : byDisease) {
    const std::vector<int>& counts = aboveCounts[d];
    for (int other = 1; other < kTableSlots; ++other) {
      if (counts[other] > s.timesAbove) {
        s.timesAbove = counts[other];
        s.mostOftenAbove = other;
      }
    }
    summary.diagnoses.push_back(s);
  }
  return summary;
}

std::string RanksCsv(const std::vector<Case>& cases, const std::vector<CaseRanks>& ranks) {
  std::string out = "id,general,weighted,paired,bayesian\n";
  auto field = [&](int rank) { out += ',' + (rank > 0 ? std::to_string(rank) : ""); };
  for (size_t i = 0; i < cases.size() && i < ranks.size(); ++i) {
    out += CsvField(cases[i].id);
    field(ranks[i].general);
    field(ranks[i].weighted);
    field(ranks[i].paired);
    field(ranks[i].bayesian);
    out += '\n';
  }
  return out;
}

std::string SummaryTable(const Summary& summary) {
  std::string out =
      "| Analysis | Cases | Top-1 | Top-3 | Top-5 | Median rank |\n"
      "|---|---:|---:|---:|---:|---:|\n";
  for (int a = 0; a < 4; ++a) {
    const AnalysisSummary& s = summary.analyses[a];
    out += std::string("| ") + kAnalysisNames[a] + " | " + std::to_string(s.cases) + " | " +
           Percent(s.top1, s.cases) + " | " + Percent(s.top3, s.cases) + " | " +
           Percent(s.top5, s.cases) + " | " + s.medianRank + " |\n";
  }
  return out;
}

std::string SummaryMarkdown(const Summary& summary, const CaseLibrary& library,
                            const SummaryContext& context) {
  auto name = [&](int d) {
    const std::string n = d >= 0 && d < static_cast<int>(context.diseaseNames.size())
                              ? context.diseaseNames[d]
                              : std::string();
    return std::to_string(d) + " " + CellText(n);
  };
  std::ostringstream out;
  out << "# Evaluation of " << context.caseFile << " on the data base " << context.dataBase
      << "\n\n";
  out << library.cases.size() << " cases evaluated, " << library.problems.size()
      << " lines skipped. Ranks are 1-based positions of the recorded diagnosis; the General "
         "list is taken whole (lowest threshold), the Bayesian analysis uses the General list "
         "with the default count and the prevalences as priors, and the Paired rank is that of "
         "the first pair holding the diagnosis.\n\n";
  out << SummaryTable(summary) << "\n";

  out << "Findings skipped as unknown: " << library.UnknownCount();
  if (!library.unknownCodes.empty()) {
    std::vector<std::pair<std::string, int>> codes(library.unknownCodes.begin(),
                                                   library.unknownCodes.end());
    std::stable_sort(codes.begin(), codes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    out << " (";
    for (size_t i = 0; i < codes.size(); ++i) {
      if (i == 10) {
        out << ", " << codes.size() - 10 << " more codes";
        break;
      }
      out << (i ? ", " : "") << codes[i].first << " " << codes[i].second << "x";
    }
    out << ")";
  }
  out << ".\n";
  out << "Repeated findings dropped: " << library.repeatedFindings
      << "; findings beyond the 100th of a case dropped: " << library.findingsBeyondLimit
      << ".\n\n";

  out << "## By recorded diagnosis\n\n"
         "| Diagnosis | Cases | General top-1 | Weighted top-1 | Most often ranked above it "
         "(General) |\n"
         "|---|---:|---:|---:|---|\n";
  for (const DiagnosisSummary& s : summary.diagnoses) {
    out << "| " << name(s.disease) << " | " << s.cases << " | " << Percent(s.generalTop1, s.cases)
        << " | " << Percent(s.weightedTop1, s.cases) << " | ";
    if (s.mostOftenAbove == 0)
      out << "none";
    else
      out << name(s.mostOftenAbove) << " (" << s.timesAbove << " of " << s.cases << ")";
    out << " |\n";
  }
  if (!library.problems.empty()) {
    out << "\n## Lines skipped\n\n";
    for (const std::string& p : library.problems) out << "- " << p << "\n";
  }
  return out.str();
}

std::string TopKSvg(const Summary& summary, const std::string& title) {
  constexpr int kWidth = 720, kHeight = 400;
  constexpr int kLeft = 60, kRight = 20, kTop = 50, kBottom = 70;
  constexpr int kPlotWidth = kWidth - kLeft - kRight;
  constexpr int kPlotHeight = kHeight - kTop - kBottom;
  constexpr int kGroupWidth = kPlotWidth / 4;
  constexpr int kBarWidth = 40;
  const char* colours[3] = {"#3b6ea8", "#e08a2c", "#4f9a4a"};
  const char* labels[3] = {"Top-1", "Top-3", "Top-5"};

  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << " " << kHeight
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<title>" << XmlEscaped(title) << "</title>\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << kWidth / 2 << "\" y=\"28\" text-anchor=\"middle\" font-size=\"16\">"
      << XmlEscaped(title) << "</text>\n";
  for (int p = 0; p <= 100; p += 25) {
    const int y = kTop + kPlotHeight - p * kPlotHeight / 100;
    out << "<line x1=\"" << kLeft << "\" y1=\"" << y << "\" x2=\"" << kLeft + kPlotWidth
        << "\" y2=\"" << y << "\" stroke=\"#dddddd\"/>\n"
        << "<text x=\"" << kLeft - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">" << p
        << "%</text>\n";
  }
  for (int a = 0; a < 4; ++a) {
    const AnalysisSummary& s = summary.analyses[a];
    const int values[3] = {s.top1, s.top3, s.top5};
    const int groupLeft = kLeft + a * kGroupWidth + (kGroupWidth - 3 * kBarWidth) / 2;
    for (int k = 0; k < 3; ++k) {
      const int tenths = PercentTenths(values[k], s.cases);
      const int height = tenths * kPlotHeight / 1000;
      const int x = groupLeft + k * kBarWidth;
      const int y = kTop + kPlotHeight - height;
      out << "<rect x=\"" << x + 2 << "\" y=\"" << y << "\" width=\"" << kBarWidth - 4
          << "\" height=\"" << height << "\" fill=\"" << colours[k] << "\"><title>"
          << kAnalysisNames[a] << " " << labels[k] << ": " << Percent(values[k], s.cases)
          << "</title></rect>\n"
          << "<text x=\"" << x + kBarWidth / 2 << "\" y=\"" << y - 4
          << "\" text-anchor=\"middle\" font-size=\"10\">" << tenths / 10 << "." << tenths % 10
          << "</text>\n";
    }
    out << "<text x=\"" << kLeft + a * kGroupWidth + kGroupWidth / 2 << "\" y=\""
        << kTop + kPlotHeight + 20 << "\" text-anchor=\"middle\">" << kAnalysisNames[a]
        << "</text>\n";
  }
  out << "<line x1=\"" << kLeft << "\" y1=\"" << kTop + kPlotHeight << "\" x2=\""
      << kLeft + kPlotWidth << "\" y2=\"" << kTop + kPlotHeight << "\" stroke=\"black\"/>\n";
  for (int k = 0; k < 3; ++k) {
    const int x = kLeft + k * 110;
    const int y = kHeight - 22;
    out << "<rect x=\"" << x << "\" y=\"" << y - 10 << "\" width=\"12\" height=\"12\" fill=\""
        << colours[k] << "\"/>\n"
        << "<text x=\"" << x + 18 << "\" y=\"" << y << "\">" << labels[k]
        << " (% of cases)</text>\n";
  }
  out << "</svg>\n";
  return out.str();
}

}  // namespace zel::zelkb::evaluate
