// Started by the handover tests: prints what it found waiting for it.
#include <cstdio>
#include <string>

#include "platform/program_start.h"

// Takes the handover, reports its screen, cursor and shared state as lines of text, then tries to
// take it again to show whether it can be had twice. The whole report is written at the end, for
// the starting test to search.
int main(int, char** argv) {
  using zel::platform::TakeHandover;
  std::optional<zel::platform::Handover> handover = TakeHandover();
  std::string report = std::string("argv0=") + argv[0] + "\n";
  if (!handover) {
    report += "none\n";
  } else {
    report += "row1=" + handover->video.RowText(1, 1, 20) + "\n";
    report += "attr=" + std::to_string(handover->video.AttributeAt(1, 1)) + "\n";
    report += "cursor=" + std::to_string(handover->video.cursorRow) + "," +
              std::to_string(handover->video.cursorColumn) + "," +
              (handover->video.cursorVisible ? "shown" : "hidden") + "\n";
    // The closing bar marks where the state ends, so an empty state prints as shared=| and differs
    // from noshared.
    report += handover->sharedState ? "shared=" + *handover->sharedState + "|\n" : "noshared\n";
  }
  report += TakeHandover() ? "second=found\n" : "second=none\n";
  std::fputs(report.c_str(), stdout);
  return 0;
}
