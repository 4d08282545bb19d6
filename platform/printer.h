#pragma once
// The printer: a character device named by a setting ("PRN", "LPT1:" ... or a file name).
#include <memory>
#include <string>

#include "platform/drives.h"

namespace zel::platform {

// The page the programs lay out, for a device that hands the text to a driver which lays it
// out again. Values that are not positive are unknown.
struct PageFormat {
  int LineWidth = 0;      // characters a line
  double PageLength = 0;  // lines a page
  double CharactersPerInch = 0;
  double LinesPerInch = 0;
  double PaperWidth = 0;   // inches
  double PaperHeight = 0;  // inches
};

// What a control string sent to the printer does.
enum class ControlRole { kOther, kBoldOn, kBoldOff };

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Sends bytes; raises 24 (not ready) or 25 (off) when the printer cannot take them.
  virtual void Write(const std::string& bytes) = 0;
  // Sends a control string (its bytes as the settings name them). A printer that takes the
  // bytes as they are gets them written; one that lays out text acts on the role instead.
  virtual void Control(ControlRole role, const std::string& bytes) {
    (void)role;
    Write(bytes);
  }
  // The page the print is laid out for; told once, before the first byte.
  virtual void SetPageFormat(const PageFormat& format) { (void)format; }
  // Ends the print (a job goes to the spooler here); raises 24 when it is refused.
  virtual void Close() = 0;
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual std::unique_ptr<PrinterDevice> Open(const Drives& drives, const std::string& name) = 0;
};

}  // namespace zel::platform
