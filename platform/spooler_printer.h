#pragma once
// Printing on the system's print spooler: a print on PRN or LPT1-LPT3 is collected and handed
// over as one job when it ends, to the destination and in the mode the printer map names
// (printer_map.h). The spooler programs (lp, or else lpr; lpstat and lpoptions to ask about a
// queue) are started directly from an argument list, never by a shell, and are given a time
// limit. A refused job raises 24 (not ready) with the spooler's own message as its text.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/printer_map.h"

namespace zel::platform {

// The spooler's messages of this run, for standard error once the screen is given back.
using SpoolerNotes = std::vector<std::string>;

struct SpoolerSetup {
  std::filesystem::path programDirectory = "/usr/bin";             // where lp, lpr, lpoptions are
  std::chrono::milliseconds timeLimit = std::chrono::seconds(30);  // for each program run
};

// The text a driver gets in text mode: CP437 as UTF-8, control characters other than CR, LF,
// FF and tab taken out, bold characters overstruck (c BS c) as text filters show bold.
class DriverText {
 public:
  void Add(const std::string& bytes);
  void SetBold(bool on) { bold_ = on; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  bool bold_ = false;
};

// The spooler command for a job (program path first); nothing when neither lp nor lpr is in
// the program directory. `format` adds the page as options in text mode.
std::vector<std::string> SpoolerCommand(const SpoolerSetup& setup, const std::string& destination,
                                        PrintMode mode, const std::optional<PageFormat>& format);

// Whether `destination` (empty: the default one) is a raw queue, as lpoptions tells; false
// when it cannot tell.
bool IsRawQueue(const SpoolerSetup& setup, const std::string& destination);

// A print on the spooler by `route`; a mode left open is text unless the queue is raw.
// Raises 24 at once when there is no spooler program; refusals are also added to `notes`.
std::unique_ptr<PrinterDevice> OpenSpoolerPrinter(const SpoolerSetup& setup,
                                                  const PrinterRoute& route,
                                                  std::shared_ptr<SpoolerNotes> notes);

}  // namespace zel::platform
