// The number layout over every double and odd pictures, and the printed reports that carry a
// number no place was made for: a value too wide is printed whole behind "%" with its real
// digits, infinity and not-a-number fill the places with "*". Built a second time at -O3
// (number_layout_o3_tests), where an overflowing conversion once crashed the program.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "tests/research/research_fixture.h"
#include "workstation/reports/picture_format.h"
#include "workstation/reports/reports.h"
#include "workstation/research/research_lists.h"

namespace zel::workstation::reports {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberLayout, AnyDoubleInAnyPicture) {
  const struct {
    const char* picture;
    double value;
    const char* text;
  } cases[] = {
      // Beyond a 64-bit integer: the whole number with its own digits.
      {"####.##", 9.3e16, "%93000000000000000.00"},
      {"Cost:####.##", 1e18, "Cost:%1000000000000000000.00"},
      {"##.#", 1e18, "%1000000000000000000.0"},
      {"##.#", 0x1p127, "%170141183460469231731687303715884105728.0"},
      {"$######", -1e20, "$%-100000000000000000000"},
      {"+#####", 1e19, "%+10000000000000000000"},
      {"###%", 9.2233720368547758e18, "%9223372036854775808%"},
      // Just too wide, and rounding that carries into a new place.
      {"##.#", 99.96, "%100.0"},
      {"####.##", 10000, "%10000.00"},
      {"##.#", -0.04, " 0.0"},  // rounds to zero: no sign
      {"+#####", -0.4, "    +0"},
      // Not a number at all: the places filled.
      {"####.##", kInf, "*******"},
      {"##.#", -kInf, "****"},
      {"###%", kNaN, "***%"},
      {"$######", kNaN, "$******"},
      {".#####", kInf, "******"},
      {"+#####", -kNaN, "******"},
      {"## ", kNaN, "** "},
      // Pictures with more decimals than a 64-bit integer holds, or none at all.
      {"#.####################", 1.5, "1.50000000000000000000"},
      {"##.##################", 0.25, " 0.250000000000000000"},
      {"no places", 1e300, "no places"},
  };
  for (const auto& c : cases) EXPECT_EQ(Picture(c.picture, c.value), c.text) << c.picture;

  const std::string largest = Picture("##", DBL_MAX);
  EXPECT_EQ(largest.size(), 1u + 309u);
  EXPECT_EQ(largest.substr(0, 17), "%1797693134862315");
  EXPECT_EQ(Picture("####.##", -DBL_MAX).substr(0, 3), "%-1");
  EXPECT_EQ(Picture("####.##", DBL_MIN), "   0.00");
  EXPECT_EQ(Picture("####.##", -DBL_TRUE_MIN), "   0.00");
}

class MemoryDevice : public platform::PrinterDevice {
 public:
  void Write(const std::string& bytes) override { printed += bytes; }
  void Close() override {}
  std::string printed;
};

class ReportNumbers : public ::testing::Test {
 protected:
  ReportNumbers() {
    // Paper wide enough that no report line wraps.
    settings_.values = {"PRN", "10", "6", "20", "11", "", "", "", "", "1", "", "n", "n"};
  }
  std::string Print(const std::function<void(PrintJob&)>& body) {
    MemoryDevice device;
    int lineCount = 6;
    PrintJob job(device, settings_, lineCount, [] { return true; });
    body(job);
    return device.printed;
  }
  research::testing::ResearchFixture f;
  PrintSettings settings_;
};

// The reimbursement is computed (weight x the standard amount), so no reader bounds it.
TEST_F(ReportNumbers, ReimbursementTooWideForItsPlaces) {
  const struct {
    const char* amount;
    const char* reimbursement;
  } cases[] = {
      {"400.00", "$   494"},                 // 1.2345 x 400 as the fixture holds it
      {"999999", "$%1234499"},               // one place too many
      {"1E+20", "$%123450000000000000000"},  // beyond a 64-bit integer
  };
  f.analysis.AddEnteredAttribute("+00001Fever");
  f.analysis.GeneralDiseases = {2};
  f.analysis.SupportCounts = {1};
  f.analysis.ResultMode = engine::Analysis::kGeneral;
  f.analysis.SupportThreshold = 0;
  for (const auto& c : cases) {
    f.context().standardAmount = c.amount;
    const research::DrgFigures figures =
        research::LookUpDrg(f.context(), "089", research::AgeGroup::kA);
    EXPECT_EQ(figures.reimbursement, c.reimbursement) << c.amount;
    const std::string printed = Print(
        [&](PrintJob& job) { PrintAnalysis(job, f.context(), f.texts[39], ReportColumns::kDrg); });
    EXPECT_NE(printed.find("Bronchitis"), std::string::npos);
    EXPECT_NE(printed.find(c.reimbursement), std::string::npos) << printed;
  }
}

TEST_F(ReportNumbers, BayesianProbabilityThatIsNotANumber) {
  f.analysis.AddEnteredAttribute("+00001Fever");
  f.analysis.BayesDiseases = {1, 2};
  f.analysis.BayesProbabilities = {std::numeric_limits<float>::quiet_NaN(), 0.25f};
  f.analysis.ResultMode = engine::Analysis::kBayesian;
  const std::string printed =
      Print([&](PrintJob& job) { PrintAnalysis(job, f.context(), f.texts[34]); });
  EXPECT_NE(printed.find("Anemia"), std::string::npos);
  EXPECT_NE(printed.find("****%"), std::string::npos) << printed;
  EXPECT_NE(printed.find("  25%"), std::string::npos) << printed;
}

TEST_F(ReportNumbers, PrevalenceAboveOneInTheDocumentPrint) {
  f.analysis.PrevalenceTable[1] = 32767;  // (32767 + 32768) x 0.000016 = 1.04856
  const std::string printed =
      Print([&](PrintJob& job) { PrintDocument(job, f.context(), "S0042", {1}, {}); });
  EXPECT_NE(printed.find("Prevalence: %1.04856"), std::string::npos) << printed;
}

}  // namespace
}  // namespace zel::workstation::reports
