// The print engine: control strings, the settings check, page geometry, number pictures, and
// the page ends of pin-feed paper, single sheets and the skip-over-perforation string.
#include <gtest/gtest.h>

#include "workstation/reports/picture_format.h"
#include "workstation/reports/print_job.h"
#include "workstation/reports/print_settings.h"

namespace zel::workstation::reports {
namespace {

class MemoryDevice : public platform::PrinterDevice {
 public:
  void Write(const std::string& bytes) override { printed += bytes; }
  void Close() override {}
  std::string printed;
};

PrintSettings Letter() {
  PrintSettings s;
  s.values = {"PRN", "10", "6", "8.5", "11", "", "", "27 69", "27 70", "1", "", "n", "n"};
  return s;
}

TEST(ControlStrings, SendTheBytesTheyName) {
  const struct {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"27 69", "\x1b\x45"},
      {"", ""},
      {" 27 69", ""},                                 // beginning with a blank: nothing
      {"27 0 69", "\x1b"},                            // stops at a 0
      {"27  69", "\x1b"},                             // a missing code between two blanks
      {"1 2 3 4 5 6 7", "\x01\x02\x03\x04\x05\x06"},  // at most six
      {"300 65", ""},                                 // not a character code
      {"12", "\x0c"},
  };
  for (const auto& c : cases) EXPECT_EQ(ControlBytes(c.text), c.bytes) << c.text;
}

// A device that lays out text itself learns the page and what each control string does.
TEST(ControlStrings, TellTheDeviceTheirRoleAndThePage) {
  class LayingOutDevice : public platform::PrinterDevice {
   public:
    void Write(const std::string& bytes) override { log += bytes; }
    void Control(platform::ControlRole role, const std::string& bytes) override {
      log += role == platform::ControlRole::kBoldOn    ? "<b " + bytes + ">"
             : role == platform::ControlRole::kBoldOff ? "</b " + bytes + ">"
                                                       : "<other " + bytes + ">";
    }
    void SetPageFormat(const platform::PageFormat& page) override { format = page; }
    void Close() override {}
    std::string log;
    platform::PageFormat format;
  } device;
  PrintSettings settings = Letter();
  settings[kPitch] = "12.4";  // the pitch counts rounded
  settings[kResetString] = "27 64";
  int lineCount = 6;
  PrintJob job(device, settings, lineCount, {});
  job.SendCodes(kResetString);
  job.Bold("Hi");
  EXPECT_EQ(device.log,
            "<other \x1b@><b \x1b"
            "E>Hi</b \x1b"
            "F>");
  EXPECT_EQ(device.format.LineWidth, 102);
  EXPECT_DOUBLE_EQ(device.format.PageLength, 66);
  EXPECT_DOUBLE_EQ(device.format.CharactersPerInch, 12);
  EXPECT_DOUBLE_EQ(device.format.LinesPerInch, 6);
  EXPECT_DOUBLE_EQ(device.format.PaperWidth, 8.5);
  EXPECT_DOUBLE_EQ(device.format.PaperHeight, 11);
}

TEST(SettingsCheck, RefusesValuesThatBreakTheArithmetic) {
  const struct {
    int setting;
    const char* value;
    bool accepted;
  } cases[] = {
      {kPitch, "10", true},
      {kPitch, "", false},
      {kPitch, "0", false},
      {kPitch, "-5", false},
      {kLinesPerInch, "6", true},
      {kPaperWidth, "8.5", true},
      {kPaperWidth, "abc", false},
      {kPaperHeight, "0.0", false},
      {kBoldOnString, "27 69", true},
      {kBoldOnString, "", true},
      {kBoldOnString, "27 256", false},
      {kResetString, "1 2 3 4 5 6 7", false},
      {kInitString, "27 x", false},
      {kSkipPerforationString, "27 78 6", true},
      {kDeviceName, "LPT1:", true},
      {kPaperKind, "2", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsAcceptableSetting(c.setting, c.value), c.accepted) << c.setting << " " << c.value;
  }
}

TEST(PageGeometry, LetterPaperGives85By66) {
  const PrintSettings s = Letter();
  EXPECT_EQ(LineWidthOf(s), 85);
  EXPECT_DOUBLE_EQ(PageLengthOf(s), 66);
  PrintSettings broken = s;
  broken[kPitch] = "";
  EXPECT_EQ(LineWidthOf(broken), 1);  // never 0 or negative, whatever the file holds
}

TEST(Pictures, LayOutNumbersAsTheReportsShowThem) {
  const struct {
    const char* picture;
    double value;
    const char* text;
  } cases[] = {
      {"####.##", 5.5, "   5.50"},  {"####.##", 120, " 120.00"}, {"###%", 70, " 70%"},
      {"+#####", 42, "   +42"},     {"+#####", -7, "    -7"},    {"$######", 0, "$     0"},
      {"$######", 494, "$   494"},  {"##.#", 12.5, "12.5"},      {"##.#", 3, " 3.0"},
      {".#####", 0.0005, ".00050"}, {"##. ", 3, " 3. "},         {"## ", 123, "%123 "},
      {"####%", 100, " 100%"},
  };
  for (const auto& c : cases) EXPECT_EQ(Picture(c.picture, c.value), c.text) << c.picture;
}

// Prints `lines` numbered lines, counting each and checking the page end after it.
std::string PrintLines(PrintSettings settings, int lines, std::function<bool()> newSheet = {},
                       int* sheets = nullptr) {
  MemoryDevice device;
  int lineCount = 6;
  int shown = 0;
  PrintJob job(device, settings, lineCount, [&] {
    ++shown;
    return newSheet ? newSheet() : true;
  });
  for (int i = 1; i <= lines; ++i) {
    job.Line("L" + std::to_string(i));
    ++job.LineCount();
    job.CheckPageEnd();
  }
  if (sheets) *sheets = shown;
  return device.printed;
}

// Splits printed text into its lines (without CR LF).
std::vector<std::string> LinesOf(const std::string& printed) {
  std::vector<std::string> lines;
  size_t pos = 0;
  for (size_t end; (end = printed.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
    lines.push_back(printed.substr(pos, end - pos));
  }
  return lines;
}

TEST(PageEnds, PinFeedKeepsEveryPageAtThePaperLength) {
  // 54 text lines, then 12 empty lines: each page is 66 lines, so text never drifts across
  // the perforation.
  const std::vector<std::string> lines = LinesOf(PrintLines(Letter(), 120));
  ASSERT_GE(lines.size(), 132u);
  EXPECT_EQ(lines[0], "L1");
  EXPECT_EQ(lines[53], "L54");
  for (int i = 54; i < 66; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[66], "L55");
  EXPECT_EQ(lines[66 + 53], "L108");
  EXPECT_EQ(lines[66 + 54], "");
}

TEST(PageEnds, SkipOverPerforationStringSuppressesPageBreaks) {
  PrintSettings s = Letter();
  s[kSkipPerforationString] = "27 78 6";
  const std::vector<std::string> lines = LinesOf(PrintLines(s, 120));
  ASSERT_EQ(lines.size(), 120u);
  EXPECT_EQ(lines[119], "L120");
}

TEST(PageEnds, SingleSheetsAskForANewSheetAndEscQuits) {
  PrintSettings s = Letter();
  s[kPaperKind] = "2";
  int sheets = 0;
  const std::string printed = PrintLines(
      s, 130, [] { return true; }, &sheets);
  EXPECT_EQ(sheets, 2);  // after lines 60 and 120 (LineCount 66)
  EXPECT_EQ(LinesOf(printed).size(), 130u);

  EXPECT_THROW(PrintLines(s, 130, [] { return false; }), PrintQuit);
}

TEST(PageEnds, EscAtNewSheetOnlyRecordedForTheDocumentPrint) {
  PrintSettings s = Letter();
  s[kPaperKind] = "2";
  MemoryDevice device;
  int lineCount = 65;
  PrintJob job(
      device, s, lineCount, [] { return false; }, /*quitAtOnce=*/false);
  job.Line("x");
  ++job.LineCount();
  job.CheckPageEnd();
  EXPECT_TRUE(job.QuitRequested());
  EXPECT_EQ(job.LineCount(), 6);
}

TEST(EndOfReport, FeedsOnlyWhenAskedByFormFeedOrEmptyLines) {
  PrintSettings s = Letter();
  MemoryDevice device;
  int lineCount = 20;
  PrintJob job(device, s, lineCount, {});
  job.EndOfReport();
  EXPECT_EQ(device.printed, "");
  EXPECT_EQ(lineCount, 20);  // carries over to the next report

  // 14 lines printed on this page (LineCount 20): 52 more reach the next page's first line,
  // as the 40 text lines left and the 12 over the perforation would at a page end.
  s[kFeedAfterReport] = "Y";
  job.EndOfReport();
  EXPECT_EQ(device.printed, [] {
    std::string lines;
    for (int i = 0; i < 52; ++i) lines += "\r\n";
    return lines;
  }());
  EXPECT_EQ(lineCount, 6);

  // Single sheets end at the page length itself.
  device.printed.clear();
  s[kPaperKind] = "2";
  lineCount = 60;
  job.EndOfReport();
  EXPECT_EQ(device.printed, "\r\n\r\n\r\n\r\n\r\n\r\n");
  s[kPaperKind] = "1";

  device.printed.clear();
  s[kUseFormFeed] = "yes";
  lineCount = 30;
  job.EndOfReport();
  EXPECT_EQ(device.printed, "\f");
  EXPECT_EQ(lineCount, 6);
}

TEST(PrintText, TabsBoldAndTheDeviceWidth) {
  PrintSettings s = Letter();
  s[kPaperWidth] = "1";  // 10 characters a line
  MemoryDevice device;
  int lineCount = 6;
  PrintJob job(device, s, lineCount, {});
  job.Tab(4);
  job.Bold("ab");
  job.Tab(2);  // already beyond: nothing
  job.Text("cdefghi");
  job.EndLine();
  job.Blanks(-3);
  EXPECT_EQ(device.printed,
            "   \x1b"
            "Eab\x1b"
            "Fcdefg\r\nhi\r\n");
}

}  // namespace
}  // namespace zel::workstation::reports
