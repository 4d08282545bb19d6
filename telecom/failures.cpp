/*
 * Turns a SystemError from the port, the printer or a file into a message and a decision.
 * CommsGuarded calls HandleCommsFailure, which weighs the place as well as the error number, since
 * one number can come from the modem or the printer. The decision is either a returned Resolution,
 * by which the guarded body is repeated or ended, or an exception that leaves for the command
 * loop, the parameters menu or the main menu. The key that answers a message is left in
 * console.key, where Escaped looks for it.
 */
#include "telecom/failures.h"

#include "foundation/errors.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "telecom/command_mode/command_mode.h"

namespace zel::telecom {

namespace {

constexpr int kOutOfPaper = 27;

bool InCommandMode(Place place) {
  return place == Place::kCommandLoop || place == Place::kReceiving ||
         place == Place::kPrintingReceived;
}

void Message(Comms& comms, const std::string& text, const std::string& reason = {}) {
  comms.console.machine.Beep();
  foundation::ShowMessageBox(comms.console, text, reason);
}

bool Escaped(const Comms& comms) {
  return comms.console.key.KeyCode == foundation::kKeyEscape;
}

// Throws on both paths, so a case that ends in Leave does not run on into the next one.
[[noreturn]] void Leave(Place place) {
  if (InCommandMode(place)) throw BackToCommandLoop{};
  throw foundation::ReturnToMainMenu{};
}

foundation::Resolution Printing(Comms& comms, const Failing& failing, int number,
                                const std::string& reason) {
  const foundation::FailureTexts& texts = comms.console.profile->failureTexts;
  const std::string message = number == platform::kDeviceTimeout ? texts.printerNotReady
                              : number == platform::kDeviceFault ? texts.printerOff
                                                                 : "Please check printer, and";
  Message(comms, message, reason);
  if (failing.place == Place::kPrintingReceived) {
    // Esc gives the printer up: the received text goes on to the screen only.
    if (Escaped(comms)) {
      StopPrintingReceived(comms);
      SendFlowControl(comms, comms.XonChar);
      throw BackToCommandLoop{};
    }
    // XOFF went out before the message, so this answer needs an XON just as Esc does; then the
    // guarded body runs again.
    SendFlowControl(comms, comms.XonChar);
    return foundation::Resolution::kRepeat;
  }
  return Escaped(comms) ? foundation::Resolution::kGiveUp : foundation::Resolution::kRepeat;
}

foundation::Resolution DiskFull(Comms& comms, const Failing& failing) {
  foundation::Operation op = foundation::DiskWriteOperation(
      failing.StatementNumber, failing.FileName, failing.UnwrittenLines);
  // A missing or empty first printer setting falls back to "PRN", so the operation has a printer
  // name in either case.
  op.PrinterName = comms.PrinterSettings.empty() || comms.PrinterSettings[0].empty()
                       ? "PRN"
                       : comms.PrinterSettings[0];
  op.CaptureWrite = failing.place == Place::kReceiving;
  comms.console.failure.DocumentFileName = comms.DocumentFileName;
  const foundation::Resolution resolution = foundation::DiskFullChoice(comms.console, op);
  // Saving goes on (B) or ends (A, C) with the modem sending again.
  if (op.CaptureWrite) SendFlowControl(comms, comms.XonChar);
  return resolution;
}

}  // namespace

void SendFlowControl(Comms& comms, int character) {
  platform::SerialPort* port = comms.console.machine.port();
  if (port == nullptr) return;
  // This runs inside the failure handler: an error let out here would escape CommsGuarded and take
  // the place of the failure being handled.
  try {
    port->Send(std::string(1, static_cast<char>(character)));
  } catch (const platform::SystemError&) {
  }
}

foundation::Resolution HandleCommsFailure(Comms& comms, const Failing& failing,
                                          const platform::SystemError& failure) {
  foundation::Console& console = comms.console;
  const int number = failure.number();
  const std::string reason = failure.what();
  console.failure.ErrorNumber = number;
  console.failure.StatementNumber = failing.StatementNumber;
  // Cleared so that an Esc pressed earlier is not taken as the answer to this message.
  console.key.KeyCode = 0;
  const Place place = failing.place;

  // The line may go on delivering while the user reads the message, so XOFF goes first. A buffer
  // overflow sends it wherever it happened.
  if (place == Place::kReceiving || place == Place::kPrintingReceived ||
      number == platform::kCommBufferOverflow) {
    SendFlowControl(comms, comms.XoffChar);
  }
  // Tested ahead of the number: whatever error the opening raises, the user is sent to enter the
  // parameters again.
  if (place == Place::kPortOpen) {
    Message(comms, kInvalidParameters, reason);
    throw ReenterParameters{};
  }
  const bool printerFailure = number == platform::kDeviceTimeout ||
                              number == platform::kDeviceFault || number == kOutOfPaper;
  // Time-out and fault are shared with the modem, so the place decides: kDeviceTimeout at
  // kPrinting asks about the printer, while at kCommandLoop it goes on to the switch and asks
  // about the modem.
  if (printerFailure && (place == Place::kPrinting || place == Place::kPrintingReceived)) {
    return Printing(comms, failing, number, reason);
  }
  switch (number) {
    case platform::kDeviceTimeout:
      Message(comms, "Device timeout error.  Check modem, and", reason);
      Leave(place);
    case platform::kDeviceFault:
      Message(comms, "Device Fault error.  Check modem, and", reason);
      Leave(place);
    case platform::kDeviceUnavailable:
      Message(comms, "Device unavailable error, please", reason);
      // The port is closed before leaving, so the main menu does not start with an unavailable
      // device still open.
      console.machine.ClosePort();
      throw foundation::ReturnToMainMenu{};
    case platform::kDeviceIoError:
      // What waits on the port is to be discarded anyway, so the flush is tried again without a
      // message; an overflow is treated alike.
      if (place == Place::kFlush) return foundation::Resolution::kRepeat;
      Message(comms, "Device I/O error,", reason);
      if (Escaped(comms)) Leave(place);
      return foundation::Resolution::kRepeat;
    case platform::kCommBufferOverflow:
      if (place == Place::kFlush) return foundation::Resolution::kRepeat;
      Message(comms, "Communications buffer overflow,");
      if (comms.PrintingReceived) StopPrintingReceived(comms);
      SendFlowControl(comms, comms.XonChar);
      Leave(place);
    case platform::kBadFileNumber:
    case platform::kBadFileName:
    case platform::kTooManyFiles: {
      const std::string& name =
          failing.FileName.empty() ? comms.DocumentFileName : failing.FileName;
      Message(comms, "Too many files, Bad file mode/number, or " + name +
                         console.profile->failureTexts.invalidFile);
      if (place == Place::kNamedFileOpen) return foundation::Resolution::kGiveUp;
      throw foundation::ReturnToMainMenu{};
    }
    case platform::kDiskFull:
      return DiskFull(comms, failing);
    default:
      break;
  }
  // Disk, diskette and file messages, and the general one, as every program shows them.
  return foundation::HandleFailure(console, foundation::OrdinaryOperation(failing.StatementNumber),
                                   number, reason);
}

}  // namespace zel::telecom
