#pragma once
// What a print leaves for the next one during the run.
namespace zel::workstation::reports {

struct PrintState {
  bool PrintStarted = false;  // the printer check screen was confirmed
  int LineCount = 6;          // lines on the current page; carries over between reports
};

}  // namespace zel::workstation::reports
