#pragma once
// The real printer. The device names "PRN", "LPT1:", "LPT2:" and "LPT3:" (any case, the colon
// optional) go to the system's print spooler (spooler_printer.h): everything sent during one
// print is collected and handed over as one job when the print is closed, to the destination
// and in the mode the printer map "zelprinter.map" of the working directory names. Any other name
// is a file on a drive that the print is appended to, created readable by its owner only (an
// existing file keeps its mode). A print the file's disk cannot take whole leaves the file as it
// was before that print (a file it would have created is not made). A missing spooler, a refused
// job and a print file that cannot be written all raise 24 (not ready), so the user sees the
// printer messages and may retry or give up.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/spooler_printer.h"

namespace zel::platform {

// True for "PRN", "LPT1" … "LPT3", with or without the colon, in any case.
bool IsSpoolerDeviceName(const std::string& name);

class SystemPrinterPort : public PrinterPort {
 public:
  // `spoolerDirectory` is where "lp" or else "lpr" (and "lpoptions") are looked for.
  explicit SystemPrinterPort(std::filesystem::path spoolerDirectory = "/usr/bin")
      : spooler_{.programDirectory = std::move(spoolerDirectory)} {}
  std::unique_ptr<PrinterDevice> Open(const Drives& drives, const std::string& name) override;

  // What the spooler said when it refused a job during this run, each message once, for
  // standard error after the program has given the terminal back.
  std::vector<std::string> SpoolerMessages() const;
  // Takes over the messages of the program that started this one.
  void KeepSpoolerMessages(const std::vector<std::string>& messages) {
    notes_->insert(notes_->end(), messages.begin(), messages.end());
  }

 private:
  SpoolerSetup spooler_;
  std::shared_ptr<SpoolerNotes> notes_ = std::make_shared<SpoolerNotes>();
};

}  // namespace zel::platform
