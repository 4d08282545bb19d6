/*
 * Condenses the ranks of all cases into counts and renders them as CSV, Markdown and SVG, each
 * returned as a string. Summarize builds the Summary from which the table, the Markdown text and
 * the chart are made, while RanksCsv works from the ranks themselves. The analyses are addressed
 * by index 0 to 3, so RankOf and kAnalysisNames must keep the same order. Percentages in text,
 * bars and axis all come from PercentTenths and therefore round alike. ChartAxisStart serves both
 * the Markdown and the chart, which agree as long as both get the same fullAxis.
 */
#include "tools/zelkb/evaluate_report.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

namespace zel::zelkb::evaluate {
namespace {

// One counter per disease number from 0 to 1201; numbers outside that range are left out of the
// tally.
constexpr int kTableSlots = 1202;

// Takes the ranks by value, because it rewrites and sorts them. Ranks {1, 0, 3, 2} sort to 1, 2,
// 3, INT_MAX, and the middle two give "2.5".
std::string MedianRank(std::vector<int> ranks) {
  if (ranks.empty()) return "not listed";
  for (int& r : ranks)
    if (r == 0) r = INT_MAX;  // not listed: below every listed rank
  std::sort(ranks.begin(), ranks.end());
  const size_t n = ranks.size();
  // For an odd count both indexes meet (n = 5: 2 and 2); for an even one they are the two middle
  // places (n = 4: 1 and 2).
  const int low = ranks[(n - 1) / 2];
  const int high = ranks[n / 2];
  // One unlisted middle value is enough: {1, 0} gives "not listed", as no mean can be taken with a
  // missing rank.
  if (high == INT_MAX) return "not listed";
  if (low == high) return std::to_string(low);
  const long twice = static_cast<long>(low) + high;
  return std::to_string(twice / 2) + (twice % 2 ? ".5" : "");
}

// Goes through the text once, so the ampersands it adds are not escaped again. Apostrophes stay as
// they are, which suits element text and attributes in double quotes.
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
  // No cases counts as 0%, which also avoids dividing by zero.
  if (whole <= 0) return 0;
  // Adding `whole` before dividing by twice `whole` does the rounding in integers: 1 of 3 gives
  // 2003 / 6 = 333, and 1 of 16, exactly 62.5 tenths, gives 2016 / 32 = 63.
  return static_cast<int>((2000L * part + whole) / (2L * whole));
}

}  // namespace

// The indexes follow kAnalysisNames; any index other than 0, 1 or 2 yields the Bayesian rank.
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

// 333 tenths become "33.3%" and 50 become "5.0%".
std::string Percent(int part, int whole) {
  const int tenths = PercentTenths(part, whole);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

// Makes two passes: the first counts top-k hits and the median per analysis over all ranks, the
// second groups by recorded diagnosis, pairing cases and ranks by index up to the shorter of the
// two.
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
      // The lower bound is needed because 0 means not listed and would otherwise pass as a top-3
      // hit.
      s.top3 += rank >= 1 && rank <= 3;
      s.top5 += rank >= 1 && rank <= 5;
    }
    s.cases = static_cast<int>(ranks.size());
    s.medianRank = MedianRank(std::move(all));
  }

  // An ordered map, so that the diagnoses come out by disease number, as Summary promises.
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
    // Creates the zeroed counters at the first case of a diagnosis and changes nothing at later
    // ones.
    counts.resize(kTableSlots);
    for (int16_t other : ranks[i].generalAbove)
      if (other >= 0 && other < kTableSlots) ++counts[other];
  }
  for (auto& [d, s] : byDisease) {
    const std::vector<int>& counts = aboveCounts[d];
    // Starts at 1 because 0 in mostOftenAbove stands for "none". The strict comparison lets the
    // lowest number win a tie: with 5 counts each for diseases 40 and 200, 40 is kept.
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

std::string RanksCsv(const std::vector<Case>& cases, const std::vector<CaseRanks>& ranks,
                     const std::vector<std::string>& diseaseNames) {
  std::string out = "id,diagnosis,name,general,weighted,paired,bayesian\n";
  // Each rank brings its own leading comma, so the name before it must end without one.
  auto field = [&](int rank) { out += ',' + (rank > 0 ? std::to_string(rank) : kNotListed); };
  for (size_t i = 0; i < cases.size() && i < ranks.size(); ++i) {
    const int d = cases[i].diagnosis;
    // The comma after the number is written even when no name follows, which keeps the columns in
    // place: `c1,17,,3,...`.
    out += CsvField(cases[i].id) + ',' + std::to_string(d) + ',';
    if (d >= 0 && d < static_cast<int>(diseaseNames.size())) out += CsvField(diseaseNames[d]);
    field(ranks[i].general);
    field(ranks[i].weighted);
    field(ranks[i].paired);
    field(ranks[i].bayesian);
    out += '\n';
  }
  return out;
}

// Unlisted cases stay in the denominator, so they lower each top-k percentage.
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
  // A disease number outside the name list is shown by its number alone.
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
  out << "The ranks file has one line per case: its id, the recorded diagnosis (`diagnosis` its "
         "disease number, `name` its name in the data base) and the rank of each analysis; "
         "\"not listed\" means that analysis's list does not hold the diagnosis at all (such a "
         "case counts against every top-k figure).\n\n";
  // Must see the same fullAxis as TopKSvg, or this paragraph would describe another axis than the
  // one drawn.
  const int axisStart = ChartAxisStart(summary, context.fullAxis);
  if (axisStart > 0) {
    out << "The chart's value axis starts at " << axisStart
        << "% (the lowest bar rounded down to 10%), so that small differences show; the "
           "zig-zag at its foot marks the cut. `--full-axis` draws it from 0% to 100%.\n\n";
  } else {
    out << "The chart's value axis runs from 0% to 100%.\n\n";
  }

  out << "Findings skipped as unknown: " << library.UnknownCount();
  if (!library.unknownCodes.empty()) {
    // Copied into a vector to be sorted by falling count; the stable sort leaves codes with equal
    // counts in the order the library held them.
    std::vector<std::pair<std::string, int>> codes(library.unknownCodes.begin(),
                                                   library.unknownCodes.end());
    std::stable_sort(codes.begin(), codes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    out << " (";
    for (size_t i = 0; i < codes.size(); ++i) {
      // Ten codes are written out and the rest summed up: 13 codes end in ", 3 more codes".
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
  // The cases of an entry are at least 1, since Summarize creates it when it meets a case.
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

int ChartAxisStart(const Summary& summary, bool fullAxis) {
  if (fullAxis) return 0;
  // In tenths of a percent, so this is 100%, the highest value a bar can have.
  int lowest = 1000;
  for (const AnalysisSummary& s : summary.analyses)
    for (int value : {s.top1, s.top3, s.top5})
      lowest = std::min(lowest, PercentTenths(value, s.cases));
  // Dividing first drops the lower digits: 437 tenths give 4 * 10 = 40, whereas multiplying first
  // would give 43. The cap of 90 matters when all bars are at 100%, as the chart divides by the
  // span that remains.
  return std::min(90, lowest / 100 * 10);
}

int TextWidthBound(const std::string& text, int fontSize) {
  // Em fractions a little above those of the common sans-serif faces.
  int thousandths = 0;
  for (const char c : text) {
    // strchr also finds the terminating zero of the set, so a zero character has to be ruled out
    // first.
    auto in = [c](const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; };
    if (in("il.,:;'|!"))
      thousandths += 350;
    else if (in(" ()[]-fjtr/"))
      thousandths += 450;
    else if (in("mwMW%@"))
      thousandths += 1050;
    else if (c >= 'A' && c <= 'Z')
      thousandths += 800;
    else
      thousandths += 700;  // lower case, digits and the rest
  }
  // Rounded up to a whole pixel: "Top-1" at size 12 adds up to 3350 thousandths, or 40.2 pixels,
  // and returns 41. A UTF-8 character of several bytes is counted once per byte, which errs on the
  // wide side.
  return (thousandths * fontSize + 999) / 1000;
}

// The plot area is 640 by 280 pixels with its baseline at y = 330, and each analysis gets a group
// 160 wide. SVG paints in document order, so grid lines come first, then bars, then the axes over
// them.
std::string TopKSvg(const Summary& summary, const std::string& title, bool fullAxis) {
  constexpr int kWidth = 720, kHeight = 400;
  constexpr int kLeft = 60, kRight = 20, kTop = 50, kBottom = 70;
  constexpr int kPlotWidth = kWidth - kLeft - kRight;
  constexpr int kPlotHeight = kHeight - kTop - kBottom;
  constexpr int kGroupWidth = kPlotWidth / 4;
  constexpr int kBarWidth = 40;
  constexpr int kFontSize = 12;
  const char* colours[3] = {"#3b6ea8", "#e08a2c", "#4f9a4a"};
  const char* labels[3] = {"Top-1", "Top-3", "Top-5"};

  const int start = ChartAxisStart(summary, fullAxis);
  const int span = 100 - start;  // percent on the axis
  // Each step divides its span, so the last grid line falls on 100%: a start of 90 steps by 2, 80
  // by 5, 30 to 70 by 10, and the full axis by 25.
  const int step = span == 100 ? 25 : span <= 10 ? 2 : span <= 20 ? 5 : 10;
  const int baseline = kTop + kPlotHeight;
  // Pixels above the baseline for a value in tenths. With the axis starting at 40%, a bar of 70%
  // is (700 - 400) * 280 / 600 = 140 high. No bar comes out negative, because the start is rounded
  // down from the lowest one.
  auto heightOf = [&](int tenths) { return (tenths - start * 10) * kPlotHeight / (span * 10); };

  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << " " << kHeight
      << "\" font-family=\"sans-serif\" font-size=\"" << kFontSize << "\">\n"
      << "<title>" << XmlEscaped(title) << "</title>\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << kWidth / 2 << "\" y=\"28\" text-anchor=\"middle\" font-size=\"16\">"
      << XmlEscaped(title) << "</text>\n";
  for (int p = start; p <= 100; p += step) {
    const int y = baseline - heightOf(p * 10);
    out << "<line x1=\"" << kLeft << "\" y1=\"" << y << "\" x2=\"" << kLeft + kPlotWidth
        << "\" y2=\"" << y << "\" stroke=\"#dddddd\"/>\n"
        << "<text class=\"axis-label\" x=\"" << kLeft - 6 << "\" y=\"" << y + 4
        << "\" text-anchor=\"end\">" << p << "%</text>\n";
  }
  for (int a = 0; a < 4; ++a) {
    const AnalysisSummary& s = summary.analyses[a];
    const int values[3] = {s.top1, s.top3, s.top5};
    // Centres three bars of 40 in a group of 160, leaving 20 on either side; the first group's
    // bars start at x = 80.
    const int groupLeft = kLeft + a * kGroupWidth + (kGroupWidth - 3 * kBarWidth) / 2;
    for (int k = 0; k < 3; ++k) {
      const int tenths = PercentTenths(values[k], s.cases);
      const int height = heightOf(tenths);
      const int x = groupLeft + k * kBarWidth;
      const int y = baseline - height;
      // Taking 2 pixels off each side leaves gaps of 4 between neighbouring bars. The nested title
      // holds the analysis, the top-k label and the percentage.
      out << "<rect x=\"" << x + 2 << "\" y=\"" << y << "\" width=\"" << kBarWidth - 4
          << "\" height=\"" << height << "\" fill=\"" << colours[k] << "\"><title>"
          << kAnalysisNames[a] << " " << labels[k] << ": " << Percent(values[k], s.cases)
          << "</title></rect>\n"
          << "<text x=\"" << x + kBarWidth / 2 << "\" y=\"" << y - 4
          << "\" text-anchor=\"middle\" font-size=\"10\">" << tenths / 10 << "." << tenths % 10
          << "</text>\n";
    }
    out << "<text x=\"" << kLeft + a * kGroupWidth + kGroupWidth / 2 << "\" y=\"" << baseline + 20
        << "\" text-anchor=\"middle\">" << kAnalysisNames[a] << "</text>\n";
  }
  out << "<line x1=\"" << kLeft << "\" y1=\"" << baseline << "\" x2=\"" << kLeft + kPlotWidth
      << "\" y2=\"" << baseline << "\" stroke=\"black\"/>\n"
      << "<line x1=\"" << kLeft << "\" y1=\"" << kTop << "\" x2=\"" << kLeft << "\" y2=\""
      << baseline << "\" stroke=\"black\"/>\n";
  // Has to follow the axis lines, since the white gap hides only what was painted before it.
  if (start > 0) {
    // The cut in the value axis, just above its foot: a white gap crossed by a zig-zag.
    out << "<rect x=\"" << kLeft - 1 << "\" y=\"" << baseline - 18
        << "\" width=\"2\" height=\"12\" fill=\"white\"/>\n"
        << "<polyline class=\"axis-break\" points=\"" << kLeft << "," << baseline - 6 << " "
        << kLeft - 5 << "," << baseline - 8 << " " << kLeft + 5 << "," << baseline - 12 << " "
        << kLeft - 5 << "," << baseline - 16 << " " << kLeft << "," << baseline - 18
        << "\" fill=\"none\" stroke=\"black\"/>\n";
  }
  // Legend items side by side, each placed after the widest the text before it can be.
  constexpr int kSwatch = 12, kSwatchGap = 6, kItemGap = 24;
  int x = kLeft;
  for (int k = 0; k < 3; ++k) {
    const int y = kHeight - 22;
    const std::string text = std::string(labels[k]) + " (% of cases)";
    out << "<rect class=\"legend-box\" x=\"" << x << "\" y=\"" << y - 10 << "\" width=\"" << kSwatch
        << "\" height=\"" << kSwatch << "\" fill=\"" << colours[k] << "\"/>\n"
        << "<text class=\"legend-text\" x=\"" << x + kSwatch + kSwatchGap << "\" y=\"" << y << "\">"
        << XmlEscaped(text) << "</text>\n";
    // Each item moves the next by swatch, gap, text bound and spacing: 12 + 6 + 136 + 24 = 178,
    // which puts the boxes at x = 60, 238 and 416.
    x += kSwatch + kSwatchGap + TextWidthBound(text, kFontSize) + kItemGap;
  }
  out << "</svg>\n";
  return out.str();
}

}  // namespace zel::zelkb::evaluate
