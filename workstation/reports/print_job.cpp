#include "workstation/reports/print_job.h"

#include <algorithm>
#include <cmath>

#include "platform/numeric_text.h"

namespace zel::workstation::reports {

namespace {
constexpr int kTopLine = 6;  // LineCount at the top of a page

// The page as the settings describe it, for a device whose driver lays the text out again.
platform::PageFormat PageFormatOf(const PrintSettings& settings) {
  auto value = [&](int setting) { return platform::NumericValue(settings[setting]); };
  return {.LineWidth = LineWidthOf(settings),
          .PageLength = PageLengthOf(settings),
          .CharactersPerInch = std::round(value(kPitch)),
          .LinesPerInch = value(kLinesPerInch),
          .PaperWidth = value(kPaperWidth),
          .PaperHeight = value(kPaperHeight)};
}

platform::ControlRole RoleOf(int setting) {
  return setting == kBoldOnString    ? platform::ControlRole::kBoldOn
         : setting == kBoldOffString ? platform::ControlRole::kBoldOff
                                     : platform::ControlRole::kOther;
}
}  // namespace

PrintJob::PrintJob(platform::PrinterDevice& device, const PrintSettings& settings, int& lineCount,
                   std::function<bool()> newSheet, bool quitAtOnce)
    : device_(device),
      settings_(settings),
      lineCount_(lineCount),
      newSheet_(std::move(newSheet)),
      quitAtOnce_(quitAtOnce),
      lineWidth_(LineWidthOf(settings)),
      pageLength_(PageLengthOf(settings)) {
  device_.SetPageFormat(PageFormatOf(settings));
}

void PrintJob::Text(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (column_ > lineWidth_) {
      out += "\r\n";
      column_ = 1;
    }
    out += c;
    ++column_;
  }
  Raw(out);
}

void PrintJob::Tab(int column) {
  if (column > lineWidth_) column = lineWidth_;
  Blanks(column - column_);
}

void PrintJob::Blanks(int count) {
  if (count > 0) Text(std::string(static_cast<size_t>(count), ' '));
}

void PrintJob::Bold(const std::string& text) {
  BoldOn();
  Text(text);
  BoldOff();
}

void PrintJob::EndLine() {
  Raw("\r\n");
  column_ = 1;
}

void PrintJob::EmptyLines(int count) {
  for (int i = 0; i < count; ++i) EndLine();
}

void PrintJob::SendCodes(int setting) {
  device_.Control(RoleOf(setting), ControlBytes(settings_[setting]));
}

void PrintJob::CheckPageEnd() {
  if (SkipsPerforation(settings_)) return;
  if (IsSingleSheets(settings_)) {
    if (pageLength_ - lineCount_ > 0) return;
    EndOfReport();
    // Once Esc has asked to stop (the document print ends after the current disease), the
    // remaining pages of that disease follow without asking again.
    const bool goOn = quitRequested_ || !newSheet_ || newSheet_();
    lineCount_ = kTopLine;
    if (!goOn) {
      quitRequested_ = true;
      if (quitAtOnce_) throw PrintQuit{};
    }
    return;
  }
  if (pageLength_ - kTopLine - lineCount_ > 0) return;
  EmptyLines(LinesToPageEnd());
  lineCount_ = kTopLine;
}

int PrintJob::LinesToPageEnd() const {
  // A page holds PageLength lines from its first printed line, where LineCount is 6. Pin-feed
  // text stops 6 lines short of the page's end and the 12 empty lines that cross the
  // perforation take it to the first line of the next page; a single sheet ends at
  // PageLength.
  const double last = IsSingleSheets(settings_) ? pageLength_ : pageLength_ + kTopLine;
  return static_cast<int>(std::lround(std::max(0.0, last - lineCount_)));
}

void PrintJob::EndOfReport() {
  if (!FeedsAfterReport(settings_)) return;
  if (UsesFormFeed(settings_)) {
    Raw("\f");
    column_ = 1;
  } else {
    EmptyLines(LinesToPageEnd());
  }
  lineCount_ = kTopLine;
}

}  // namespace zel::workstation::reports
