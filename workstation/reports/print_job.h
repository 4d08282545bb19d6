#pragma once
// One print on the printer device: text with tabs, bold, control strings, the line count and
// the page ends the settings ask for. The line count lives in the caller's print state, since
// it carries over from one report to the next.
#include <functional>
#include <string>

#include "platform/printer.h"
#include "workstation/reports/print_settings.h"

namespace zel::workstation::reports {

// Esc at the new-sheet prompt of a report other than the document print.
struct PrintQuit {};

class PrintJob {
 public:
  // `newSheet` shows the new-sheet prompt and returns false for Esc. `quitAtOnce`: Esc there
  // ends the print at once (PrintQuit); otherwise it is only recorded in QuitRequested.
  PrintJob(platform::PrinterDevice& device, const PrintSettings& settings, int& lineCount,
           std::function<bool()> newSheet, bool quitAtOnce = true);

  int LineWidth() const { return lineWidth_; }
  double PageLength() const { return pageLength_; }
  int& LineCount() { return lineCount_; }
  bool QuitRequested() const { return quitRequested_; }

  // Text at the print position; a line longer than LineWidth goes on on the next line, as the
  // device's width makes it.
  void Text(const std::string& text);
  // To column n (1-based); nothing when the print position is there or beyond it.
  void Tab(int column);
  void Blanks(int count);  // a count below 0 prints none
  void Bold(const std::string& text);
  void EndLine();  // CR LF
  void Line(const std::string& text) { Text(text), EndLine(); }
  void EmptyLines(int count);

  void SendCodes(int setting);  // the characters a control-string setting names
  void BoldOn() { SendCodes(kBoldOnString); }
  void BoldOff() { SendCodes(kBoldOffString); }

  // After lines were printed and LineCount raised by their number. Pin-feed: when
  // PageLength − 6 − LineCount ≤ 0, the empty lines to the next page (12 at an exact end) and
  // LineCount 6 (text lies on lines 6 … PageLength − 6 of each page). Single sheets: when
  // PageLength − LineCount ≤ 0, the end of the report and the new-sheet prompt. Nothing when
  // the skip-over-perforation string is set.
  void CheckPageEnd();
  // Only when a feed follows each report: a form feed (character 12) or the empty lines to the
  // next page by the arithmetic of the page end, so the next report starts on a page's first
  // line; LineCount 6.
  void EndOfReport();

 private:
  void Raw(const std::string& bytes) { device_.Write(bytes); }
  // Empty lines from the print position to the next page's first line.
  int LinesToPageEnd() const;

  platform::PrinterDevice& device_;
  const PrintSettings& settings_;
  int& lineCount_;
  std::function<bool()> newSheet_;
  bool quitAtOnce_;
  int lineWidth_;
  double pageLength_;
  int column_ = 1;
  bool quitRequested_ = false;
};

}  // namespace zel::workstation::reports
