// The top-k chart as a reader sees it: rendered to PDF (rsvg-convert) and its text measured
// (pdftotext -bbox), so that the legend is checked against the real extents of the font, not
// against the widths the chart assumed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tools/zelkb/evaluate_report.h"

namespace zel::zelkb::evaluate {
namespace {
namespace fs = std::filesystem;

constexpr double kChartWidth = 720;  // the SVG's width in pixels
constexpr int kBaseline = 330;       // the foot of the value axis
constexpr int kAxisX = 60;

struct Word {
  double xMin, yMin, xMax, yMax;  // in the SVG's pixels
  std::string text;
};

struct Box {
  double x, y, width, height;
};

bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Top-1, top-3 and top-5 of each analysis in tenths of a percent, out of 1000 cases.
Summary SummaryOf(const std::array<std::array<int, 3>, 4>& tenths) {
  Summary s;
  for (int a = 0; a < 4; ++a) s.analyses[a] = {1000, tenths[a][0], tenths[a][1], tenths[a][2], "1"};
  return s;
}

class TopKChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zel-chart-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // The words of the rendered chart, scaled back to the SVG's pixels.
  std::vector<Word> RenderedWords(const std::string& svg) {
    std::ofstream(dir_ / "chart.svg", std::ios::binary) << svg;
    const std::string pdf = (dir_ / "chart.pdf").string();
    const std::string html = (dir_ / "chart.html").string();
    EXPECT_EQ(
        std::system(("rsvg-convert -f pdf -o '" + pdf + "' '" + (dir_ / "chart.svg").string() + "'")
                        .c_str()),
        0);
    EXPECT_EQ(std::system(("pdftotext -bbox '" + pdf + "' '" + html + "'").c_str()), 0);
    const std::string text = ReadText(html);
    std::smatch m;
    const std::regex page(R"re(<page width="([0-9.]+)")re");
    if (!std::regex_search(text, m, page)) {
      ADD_FAILURE() << "no page in the rendered chart";
      return {};
    }
    const double scale = std::stod(m[1]) / kChartWidth;
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
         it != std::sregex_iterator(); ++it) {
      const std::smatch& w = *it;
      words.push_back({std::stod(w[1]) / scale, std::stod(w[2]) / scale, std::stod(w[3]) / scale,
                       std::stod(w[4]) / scale, w[5]});
    }
    return words;
  }

  fs::path dir_;
};

std::vector<Box> LegendBoxes(const std::string& svg) {
  const std::regex box(
      R"re(<rect class="legend-box" x="(-?\d+)" y="(-?\d+)" width="(\d+)" height="(\d+)")re");
  std::vector<Box> boxes;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), box); it != std::sregex_iterator();
       ++it)
    boxes.push_back(
        {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return boxes;
}

std::vector<double> LegendTextStarts(const std::string& svg) {
  const std::regex text(R"re(<text class="legend-text" x="(-?\d+)")re");
  std::vector<double> starts;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
       ++it)
    starts.push_back(std::stod((*it)[1]));
  return starts;
}

TEST(TopKChartAxisTest, StartsAtTheLowestBarRoundedDownToTen) {
  struct Row {
    int lowestTenths;
    bool fullAxis;
    int start;
  };
  const Row rows[] = {{951, false, 90}, {951, true, 0},   {1000, false, 90}, {900, false, 90},
                      {899, false, 80}, {473, false, 40}, {99, false, 0},    {0, false, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.lowestTenths);
    const Summary s = SummaryOf({{{1000, 1000, 1000},
                                  {row.lowestTenths, 1000, 1000},
                                  {1000, 1000, 1000},
                                  {1000, 1000, 1000}}});
    EXPECT_EQ(ChartAxisStart(s, row.fullAxis), row.start);
    const std::string svg = TopKSvg(s, "t", row.fullAxis);
    // The lowest label sits at the foot, the break mark only on a cut axis.
    EXPECT_NE(svg.find("y=\"" + std::to_string(kBaseline + 4) + "\" text-anchor=\"end\">" +
                       std::to_string(row.start) + "%</text>"),
              std::string::npos);
    EXPECT_NE(svg.find("100%</text>"), std::string::npos);
    EXPECT_EQ(svg.find("class=\"axis-break\"") != std::string::npos, row.start > 0);
    // Every bar between the foot and the top of the axis.
    const std::regex bar(R"re(<rect x="\d+" y="(-?\d+)" width="36" height="(-?\d+)")re");
    int bars = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), bar); it != std::sregex_iterator();
         ++it, ++bars) {
      EXPECT_GE(std::stoi((*it)[2]), 0);
      EXPECT_EQ(std::stoi((*it)[1]) + std::stoi((*it)[2]), kBaseline);
    }
    EXPECT_EQ(bars, 12);
  }
}

TEST_F(TopKChartTest, RenderedLegendItemsDoNotOverlapAndTheAxisStartsAtItsLabel) {
  if (!HaveTool("rsvg-convert") || !HaveTool("pdftotext"))
    GTEST_SKIP() << "rsvg-convert (librsvg2-bin) or pdftotext (poppler-utils) is not installed "
                    "(scripts/install-deps --tests)";
  // The shipped cases' figures on the sample: the lowest bar 95.1%.
  const Summary sample =
      SummaryOf({{{963, 998, 999}, {987, 999, 1000}, {992, 997, 997}, {951, 995, 998}}});
  for (const bool fullAxis : {false, true}) {
    SCOPED_TRACE(fullAxis);
    const std::string svg = TopKSvg(sample, "Recorded diagnosis in the top 1, 3 and 5", fullAxis);
    const std::vector<Word> words = RenderedWords(svg);
    ASSERT_FALSE(words.empty()) << "the rendered chart holds no text (no font?)";

    // The legend's words, gathered into one extent per item ("Top-1 (% of cases)").
    const std::vector<Box> boxes = LegendBoxes(svg);
    const std::vector<double> starts = LegendTextStarts(svg);
    ASSERT_EQ(boxes.size(), 3u);
    ASSERT_EQ(starts.size(), 3u);
    std::vector<Word> items;
    for (const Word& w : words) {
      if (w.yMin < boxes[0].y - 6 || w.yMax > boxes[0].y + boxes[0].height + 8) continue;
      if (w.text.rfind("Top-", 0) == 0)
        items.push_back(w);
      else if (!items.empty()) {
        items.back().xMin = std::min(items.back().xMin, w.xMin);
        items.back().xMax = std::max(items.back().xMax, w.xMax);
      }
    }
    ASSERT_EQ(items.size(), 3u) << "the legend's texts run into each other";
    for (size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(items[k].text);
      // Right of its own swatch, within the width the chart allowed for it, and clear of the
      // next item's swatch.
      EXPECT_GT(items[k].xMin, boxes[k].x + boxes[k].width);
      EXPECT_LE(items[k].xMax, starts[k] + TextWidthBound(items[k].text + " (% of cases)", 12));
      if (k + 1 < 3) {
        EXPECT_LT(items[k].xMax + 4, boxes[k + 1].x);
      }
    }
    EXPECT_LE(boxes[2].x + boxes[2].width, kChartWidth);

    // The value axis: its lowest label is the start, drawn at the foot.
    const Word* lowest = nullptr;
    for (const Word& w : words)
      if (w.xMax < kAxisX && !w.text.empty() && w.text.back() == '%' &&
          (!lowest || w.yMax > lowest->yMax))
        lowest = &w;
    ASSERT_NE(lowest, nullptr);
    EXPECT_EQ(lowest->text, fullAxis ? "0%" : "90%");
    EXPECT_LT(lowest->yMin, kBaseline);
    EXPECT_GT(lowest->yMax, kBaseline);
    EXPECT_EQ(svg.find("class=\"axis-break\"") != std::string::npos, !fullAxis);
  }
}

}  // namespace
}  // namespace zel::zelkb::evaluate
