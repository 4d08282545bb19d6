#pragma once
// The real printer. The device names "PRN", "LPT1:", "LPT2:" and "LPT3:" (any case, the colon
// optional) go to the system's print spooler: everything sent during one print is collected and
// handed over as one raw job when the print is closed. Any other name is a file on a drive that
// the print is appended to, created readable by its owner only (an existing file keeps its
// mode). A missing spooler, a refused job and a print file that cannot be written all raise
// 24 (not ready), so the user sees the printer messages and may retry or give up.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace zel::platform {

// True for "PRN", "LPT1" … "LPT3", with or without the colon, in any case.
bool IsSpoolerDeviceName(const std::string& name);

class SystemPrinterPort : public PrinterPort {
 public:
  // `spoolerDirectory` is where "lp" (run as "lp -o raw") or else "lpr" (run as "lpr -l") is
  // looked for; the programs are started directly from an argument list, never by a shell.
  explicit SystemPrinterPort(std::filesystem::path spoolerDirectory = "/usr/bin")
      : spoolerDirectory_(std::move(spoolerDirectory)) {}
  std::unique_ptr<PrinterDevice> Open(const Drives& drives, const std::string& name) override;

  // The spooler's argument list (program path first), or nothing when neither program exists.
  std::vector<std::string> SpoolerCommand() const;

 private:
  std::filesystem::path spoolerDirectory_;
};

}  // namespace zel::platform
