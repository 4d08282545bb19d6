#pragma once
// The printer: a character device named by a setting ("PRN", "LPT1:" ... or a file name).
#include <memory>
#include <string>

#include "platform/drives.h"

namespace zel::platform {

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Sends bytes; raises 24 (not ready) or 25 (off) when the printer cannot take them.
  virtual void Write(const std::string& bytes) = 0;
  // Ends the print (a job goes to the spooler here); raises 24 when it is refused.
  virtual void Close() = 0;
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual std::unique_ptr<PrinterDevice> Open(const Drives& drives, const std::string& name) = 0;
};

}  // namespace zel::platform
