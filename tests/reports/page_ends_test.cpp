// Reports printed one after another on pin-feed paper with a feed after each report: every
// report, and every disease of the document print, starts on the first line of a page, for
// any page length, because a report's end feeds by the same arithmetic as its page ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/research/research_fixture.h"
#include "workstation/reports/reports.h"

namespace zel::workstation::reports {
namespace {

class MemoryDevice : public platform::PrinterDevice {
 public:
  void Write(const std::string& bytes) override { printed += bytes; }
  void Close() override {}
  std::string printed;
};

std::vector<std::string> LinesOf(const std::string& printed) {
  std::vector<std::string> lines;
  size_t pos = 0;
  for (size_t end; (end = printed.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
    lines.push_back(printed.substr(pos, end - pos));
  }
  return lines;
}

class PageEndsOfReports : public ::testing::Test {
 protected:
  PageEndsOfReports() {
    f.analysis.AddEnteredAttribute("+00001Fever");
    f.analysis.AddEnteredAttribute("-00002Cough");
    f.analysis.AddEnteredAttribute("+00003Pallor");
    f.analysis.GeneralDiseases = {1, 3, 2};
    f.analysis.SupportCounts = {2, 1, 1};
    f.analysis.ResultMode = engine::Analysis::kGeneral;
    f.analysis.SupportThreshold = 0;
    f.research.CurrentDisease = 1;
    f.research.SecondDisease = 0;
    for (int i = 1; i <= 24; ++i) patient_.push_back("P" + std::to_string(i));
  }

  // One report: its name, what its first line starts with, how it is printed.
  struct Report {
    const char* name;
    const char* firstLine;
    std::function<void(PrintJob&)> print;
  };
  std::vector<Report> Reports() {
    return {
        {"general", "         Attributes entered for analysis:",
         [&](PrintJob& job) {
           PrintAnalysis(job, f.context(), f.texts[26], ReportColumns::kAnalysis);
         }},
        {"DRG list", "         Attributes entered for analysis:",
         [&](PrintJob& job) { PrintAnalysis(job, f.context(), f.texts[39], ReportColumns::kDrg); }},
        {"patient", "         Date: P1 ",
         [&](PrintJob& job) {
           PrintPatientHeader(job, patient_, "S0042");
           PrintSupportingReport(job, f.context());
         }},
        {"reference", "         Analysis: Reference",
         [&](PrintJob& job) { PrintReference(job, f.context(), f.texts[28]); }},
        {"unsupporting", "         Analysis: Unsupporting",
         [&](PrintJob& job) {
           PrintAttributeReport(job, f.context(), f.texts[30], AttributeReport::kUnsupporting);
         }},
        {"other supporting", "         Analysis: Other",
         [&](PrintJob& job) {
           PrintAttributeReport(job, f.context(), f.texts[31], AttributeReport::kOtherSupporting);
         }},
        {"unique", "         Analysis: Differential",
         [&](PrintJob& job) {
           PrintUniqueAttributes(job, f.context(), f.texts[35], {1, 2, 3});
         }},
        {"predisposing", "         Analysis: Predisposing",
         [&](PrintJob& job) {
           PrintAssociations(job, f.context(), f.texts[36], knowledge_base::Chain::kPredisposing);
         }},
        {"comments", "         Analysis: Comments",
         [&](PrintJob& job) { PrintComments(job, f.context(), f.texts[29]); }},
    };
  }

  research::testing::ResearchFixture f;
  std::vector<std::string> patient_;
};

TEST_F(PageEndsOfReports, EveryReportStartsOnAPage) {
  // Pin-feed paper 11, 8.5, 12 and 14 inches high at 6 lines an inch, 11 inches at 8: a page
  // of the paper's length. Single sheets: a sheet takes its length less the 6 lines above
  // the first printed one.
  const struct {
    const char* kind;
    const char* linesPerInch;
    const char* height;
    int pageLength;
  } papers[] = {{"1", "6", "11", 66}, {"1", "6", "8.5", 51}, {"1", "6", "12", 72},
                {"1", "6", "14", 84}, {"1", "8", "11", 88},  {"2", "6", "11", 60},
                {"2", "6", "8.5", 45}};
  for (const auto& paper : papers) {
    PrintSettings settings;
    settings.values = {"PRN", "10", paper.linesPerInch, "8.5", paper.height, "", "",
                       "",    "",   paper.kind,         "",    "N",          "Y"};
    MemoryDevice device;
    int lineCount = 6;
    PrintJob job(device, settings, lineCount, [] { return true; });
    // Each report three times in a row, then the next one.
    struct Start {
      std::string name;
      size_t line;
      const char* firstLine;
    };
    std::vector<Start> starts;
    for (const Report& report : Reports()) {
      for (int copy = 0; copy < 3; ++copy) {
        starts.push_back({report.name, LinesOf(device.printed).size(), report.firstLine});
        report.print(job);
      }
    }
    const std::vector<std::string> lines = LinesOf(device.printed);
    EXPECT_EQ(lines.size() % paper.pageLength, 0u) << paper.pageLength;
    for (const Start& start : starts) {
      SCOPED_TRACE(start.name + " on pages of " + std::to_string(paper.pageLength));
      EXPECT_EQ(start.line % paper.pageLength, 0u) << start.line;
      ASSERT_LT(start.line, lines.size());
      EXPECT_EQ(lines[start.line].rfind(start.firstLine, 0), 0u) << lines[start.line];
    }
    // Every "Date:" line of the patient reports lies on a page's first line.
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind("         Date: P1 ", 0) == 0) {
        EXPECT_EQ(i % paper.pageLength, 0u);
      }
    }
  }
}

TEST_F(PageEndsOfReports, EveryDiseaseOfTheDocumentPrintStartsOnAPage) {
  for (const char* height : {"11", "8.5"}) {
    PrintSettings settings;
    settings.values = {"PRN", "10", "6", "8.5", height, "", "", "", "", "1", "", "N", "Y"};
    const int pageLength = std::string(height) == "11" ? 66 : 51;
    MemoryDevice device;
    int lineCount = 6;
    PrintJob job(device, settings, lineCount, [] { return true; });
    PrintDocument(job, f.context(), "S0042", {1, 2, 3, 1}, {});
    const std::vector<std::string> lines = LinesOf(device.printed);
    EXPECT_EQ(lines.size() % pageLength, 0u) << height;
    int diseases = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find("Disease Name: ") == std::string::npos) continue;
      ++diseases;
      // The first disease follows the document's title line and an empty line.
      EXPECT_EQ(i % pageLength, diseases == 1 ? 2u : 0u) << height << " " << lines[i];
    }
    EXPECT_EQ(diseases, 4);
  }
}

}  // namespace
}  // namespace zel::workstation::reports
