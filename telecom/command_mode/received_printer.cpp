#include "telecom/command_mode/received_printer.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "platform/numeric_text.h"
#include "telecom/failures.h"

namespace zel::telecom {

namespace {
constexpr int kOutOfPaper = 27;

std::string PrinterName(const Comms& comms) {
  std::string name = comms.PrinterSettings.empty() ? std::string() : comms.PrinterSettings[0];
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? "PRN" : name;
}
}  // namespace

std::string PrinterFailureText(int errorNumber) {
  switch (errorNumber) {
    case platform::kDeviceTimeout:
      return "Printer not ready; please correct, and";
    case platform::kDeviceFault:
      return "Please turn on printer, and";
    case kOutOfPaper:
      return "Please check printer, and";
    default:
      return {};
  }
}

ReceivedPrinter::ReceivedPrinter(Comms& comms) : comms_(comms) {
  // Lines a page: lines an inch times the paper's height, as the printer settings give them.
  if (comms.PrinterSettings.size() >= 5) {
    const double perInch = platform::NumericValue(comms.PrinterSettings[2]);
    const double height = platform::NumericValue(comms.PrinterSettings[4]);
    const double lines = std::floor(perInch * height);
    if (lines >= 1 && lines <= 1000) pageLines_ = static_cast<int>(lines);
  }
  Open();
}

ReceivedPrinter::~ReceivedPrinter() {
  try {
    Finish();
  } catch (const platform::SystemError&) {
    // Leaving by a failure: nothing more can be done with this print.
  }
}

void ReceivedPrinter::Open() {
  device_ =
      comms_.console.machine.printer().Open(comms_.console.machine.drives(), PrinterName(comms_));
  linesOnPage_ = 0;
}

bool ReceivedPrinter::Deliver(const std::string& bytes) {
  for (;;) {
    try {
      if (!device_) Open();
      if (!bytes.empty()) device_->Write(bytes);
      return true;
    } catch (const platform::SystemError& failure) {
      const std::string text = PrinterFailureText(failure.number());
      if (text.empty()) throw;
      // The remote holds its text while the message waits for the user.
      SendFlowControl(comms_, comms_.XoffChar);
      foundation::ShowMessageBox(comms_.console, text, failure.what());
      SendFlowControl(comms_, comms_.XonChar);
      if (comms_.console.key.KeyCode == foundation::kKeyEscape) return false;
    }
  }
}

bool ReceivedPrinter::Print(const std::string& bytes) {
  size_t from = 0;
  while (from < bytes.size()) {
    // Up to the CR that ends the page, or all of it.
    size_t end = bytes.size();
    for (size_t i = from; i < bytes.size(); ++i) {
      if (bytes[i] == '\r' && ++linesOnPage_ >= pageLines_) {
        end = i + 1;
        // A line feed right after the CR belongs to the same page.
        if (end < bytes.size() && bytes[end] == '\n') ++end;
        break;
      }
    }
    if (!Deliver(bytes.substr(from, end - from))) return false;
    if (linesOnPage_ >= pageLines_) Finish();
    from = end;
  }
  return true;
}

void ReceivedPrinter::Finish() {
  if (!device_) return;
  std::unique_ptr<platform::PrinterDevice> device = std::move(device_);
  linesOnPage_ = 0;
  device->Close();
}

}  // namespace zel::telecom
