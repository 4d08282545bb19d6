#pragma once
// Received text on the printer (Alt-P, file 3 of command mode), as it came. A spooler takes a
// print only when it is closed, so each page goes as a print of its own and the last one goes
// when printing ends by any way: a dropped call loses at most nothing of what was received.
#include <memory>
#include <string>

#include "platform/printer.h"
#include "telecom/comms.h"

namespace zel::telecom {

class ReceivedPrinter {
 public:
  // Opens the printer of the printer settings; raises SystemError when it cannot.
  explicit ReceivedPrinter(Comms& comms);
  ~ReceivedPrinter();

  // Prints the bytes; a printer failure shows its message and tries again, until the user
  // backs up with Esc (false: printing is to stop).
  bool Print(const std::string& bytes);
  // Hands the print begun to the printer; raises SystemError when it refuses it.
  void Finish();

  int PageLines() const { return pageLines_; }

 private:
  void Open();
  // Sends `bytes` through the failure dialogue; false when given up.
  bool Deliver(const std::string& bytes);

  Comms& comms_;
  std::unique_ptr<platform::PrinterDevice> device_;
  int pageLines_ = 66;
  int linesOnPage_ = 0;
};

// The message of a printer failure (24 not ready, 25 off, 27 out of paper); empty for others.
std::string PrinterFailureText(int errorNumber);

}  // namespace zel::telecom
