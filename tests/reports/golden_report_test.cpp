// Reports printed to a file from a small knowledge base, compared byte for byte with the
// reports in golden/ (read against the report rules before they were frozen). Setting
// ZEL_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/printer_backend.h"
#include "tests/research/research_fixture.h"
#include "workstation/engine/general_analysis.h"
#include "workstation/reports/reports.h"

namespace zel::workstation::reports {
namespace {

using research::testing::ResearchFixture;

// A file that cannot be opened reads as an empty string, so a missing golden report shows up as a
// mismatch with the printed text. Binary mode keeps CR LF and control bytes as they were written.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each golden test sets up the analysis state in `f`, changes `settings_` where needed, and only
// then calls Check, which builds the print job from both.
class GoldenReport : public ::testing::Test {
 protected:
  GoldenReport() {
    // The values are positional: named indexes such as kDeviceName and kPaperHeight pick them out,
    // so an entry must keep its place even when it is empty.
    settings_.values = {"C:report.prt", "10",    "6", "8.5", "11", "27 64", "27 69 0",
                        "27 69",        "27 70", "1", "",    "n",  "y"};
  }

  // Runs `body` on a print to the file "report.prt" and compares it with golden/<name>.
  void Check(const std::string& name, const std::function<void(PrintJob&)>& body) {
    platform::SystemPrinterPort port(f.directory() / "no-spooler");
    auto device = port.Open(f.machine().machine().drives(), settings_[kDeviceName]);
    int lineCount = 6;
    PrintJob job(*device, settings_, lineCount, [] { return true; });
    body(job);
    // Closed before the file is read back, so that the comparison sees the finished report.
    device->Close();
    const std::string printed = Slurp(f.directory() / "report.prt");
    const std::filesystem::path golden =
        std::filesystem::path(ZEL_SOURCE_DIR) / "tests/reports/golden" / (name + ".prt");
    // Only the variable's presence counts, so "0" rewrites too. The temporary stream closes at the
    // end of this statement, and the comparison below then reads the new file.
    if (std::getenv("ZEL_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << printed;
    EXPECT_EQ(printed, Slurp(golden)) << name;
  }

  void EnterFeverAndNoCough() {
    f.analysis.AddEnteredAttribute("+00001Fever");
    f.analysis.AddEnteredAttribute("-00002Cough");
    f.analysis.AddEnteredAttribute("+00003Pallor");
  }

  ResearchFixture f;
  PrintSettings settings_;
};

TEST_F(GoldenReport, GeneralReportStopsAtTheHaltLevel) {
  EnterFeverAndNoCough();
  // The lists run in parallel: disease 1 has count 2, disease 3 has 1 and disease 2 has 0. Out of
  // the three attributes entered that is 67%, 33% and 0%.
  f.analysis.GeneralDiseases = {1, 3, 2};
  f.analysis.SupportCounts = {2, 1, 0};
  f.analysis.ResultMode = engine::Analysis::kGeneral;
  f.analysis.SupportThreshold = 30;  // 67%, 33% listed; 0% not
  Check("general", [&](PrintJob& job) { PrintAnalysis(job, f.context(), f.texts[26]); });
}

TEST_F(GoldenReport, PairedReport) {
  EnterFeverAndNoCough();
  // Read down the three lists: pair 1 and 3 has support 214, pair 2 and 3 has -12, so a negative
  // number is laid out as well.
  f.analysis.PairFirst = {1, 2};
  f.analysis.PairSecond = {3, 3};
  f.analysis.PairSupport = {214, -12};
  f.analysis.ResultMode = engine::Analysis::kPaired;
  Check("paired", [&](PrintJob& job) { PrintAnalysis(job, f.context(), f.texts[27]); });
}

TEST_F(GoldenReport, PatientReportWithHeaderDiagnosisAndBoldLegend) {
  EnterFeverAndNoCough();
  f.research.CurrentDisease = 1;
  f.research.Group = research::AgeGroup::kB;
  std::vector<std::string> patient(24);
  // Every field gets a text of its own, P3 to P24 after the two set below, so fields printed in
  // each other's place would change the report.
  for (int i = 1; i <= 24; ++i) patient[i - 1] = "P" + std::to_string(i);
  patient[0] = "12/31/89";
  patient[1] = "Jane Roe";
  Check("patient", [&](PrintJob& job) {
    PrintPatientHeader(job, patient, "S0042");
    PrintSupportingReport(job, f.context());
  });
}

TEST_F(GoldenReport, ReferenceReport) {
  f.research.CurrentDisease = 1;
  Check("reference", [&](PrintJob& job) { PrintReference(job, f.context(), f.texts[28]); });
}

TEST_F(GoldenReport, UniqueAttributesOfThreeDiagnoses) {
  Check("unique", [&](PrintJob& job) {
    PrintUniqueAttributes(job, f.context(), f.texts[35], {1, 2, 3});
  });
}

TEST_F(GoldenReport, CommentReport) {
  f.research.CurrentDisease = 2;
  Check("comments", [&](PrintJob& job) { PrintComments(job, f.context(), f.texts[29]); });
}

TEST_F(GoldenReport, DocumentPrintOfTwoDiseases) {
  settings_[kFeedAfterReport] = "n";       // one report after the other, no feed
  // Stored as (value + 32768) x 0.000016: 31 gives 0.000496, printed as .00050, and 625 gives
  // .01000.
  f.analysis.PrevalenceTable[1] = -32737;  // .00050
  f.analysis.PrevalenceTable[2] = -32143;  // .01000
  Check("document", [&](PrintJob& job) {
    PrintDocument(job, f.context(), "S0042", {1, 2}, [] { return false; });
  });
}

// Gathers the printed bytes in memory, for tests that look for single phrases instead of comparing
// a whole file.
class MemoryDevice : public platform::PrinterDevice {
 public:
  void Write(const std::string& bytes) override { printed += bytes; }
  void Close() override {}
  std::string printed;
};

TEST_F(GoldenReport, EscAtNewSheetEndsTheDocumentPrintAfterTheCurrentDisease) {
  settings_[kPaperHeight] = "3";  // 18 lines a sheet
  settings_[kPaperKind] = "2";
  MemoryDevice device;
  int lineCount = 6;
  int prompts = 0;
  PrintJob job(
      device, settings_, lineCount, [&] { return ++prompts, false; },
      /*quitAtOnce=*/false);
  PrintDocument(job, f.context(), "S0042", {1, 2}, [] { return false; });
  EXPECT_EQ(prompts, 1);  // the rest of Anemia follows without asking again
  // Late text of disease 1 must be there although the prompt was refused, while disease 2,
  // Bronchitis, must not have been started.
  EXPECT_NE(device.printed.find("Comment line 30"), std::string::npos);
  EXPECT_NE(device.printed.find("print.\r\n"), std::string::npos);
  EXPECT_EQ(device.printed.find("Bronchitis"), std::string::npos);
}

}  // namespace
}  // namespace zel::workstation::reports
