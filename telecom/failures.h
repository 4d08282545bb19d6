#pragma once
// How comms handles the failures of its port, printer and files: the foundation's handler
// with the program's own messages for the port and the modem, XOFF to the modem before a
// failure of the receiving side is shown, the return into command mode's key loop, and the
// parameters menu after a port that does not open.
#include <string>
#include <utility>

#include "foundation/errors.h"
#include "platform/system_error.h"
#include "telecom/comms.h"

namespace zel::telecom {

// Where a failure happened: what the handler says and where it goes on.
enum class Place {
  kOutside,           // any screen outside command mode
  kCommandLoop,       // command mode: sending typed lines, dial commands, log-on parts
  kReceiving,         // command mode: reading the port, writing the capture file
  kPrintingReceived,  // command mode: received text to the printer (file 3)
  kPrinting,          // printer control strings and printouts outside command mode
  kPortOpen,          // opening the port with the settings of "com."
  kFlush,             // discarding what waits on the port
  kTextWrite,         // writing the working or edited text (disk full: A prints it)
  kCommentWrite,      // writing a comment record
  kNamedFileOpen,     // opening a file whose name the user typed
};

struct Failing {
  int StatementNumber = 0;
  Place place = Place::kOutside;
  // The file concerned (with its drive): named by the disk-full and bad-name messages.
  std::string FileName{};
  // kTextWrite: the lines that choice A of the disk-full screen prints instead.
  std::vector<std::string> UnwrittenLines{};
};

// Leaves a failure for command mode's key loop (device time-out or fault of the modem,
// buffer overflow), which catches it and reads the next key.
struct BackToCommandLoop {};
// Leaves a port that did not open for the parameters menu, after the message.
struct ReenterParameters {};

inline constexpr const char* kInvalidParameters =
    "Invalid communications' parameters.  Please reenter,";

// A flow-control byte (comms.XoffChar, comms.XonChar) to the modem; a port that fails here
// is reported by its next use.
void SendFlowControl(Comms& comms, int character);

// Shows the failure `errorNumber` of `failing` and decides: returns kRepeat, kGiveUp (back
// to the question that produced a bad name, or an aborted write) or kCompleted (the
// unwritten text printed instead), or throws BackToCommandLoop, ReenterParameters or
// foundation::ReturnToMainMenu.
foundation::Resolution HandleCommsFailure(Comms& comms, const Failing& failing,
                                          const platform::SystemError& failure);

// Runs `body` under the handler, as foundation::Guarded does: true when it ran to its end
// (or its text was printed instead), false when it was given up.
template <class Body>
bool CommsGuarded(Comms& comms, const Failing& failing, Body&& body) {
  for (;;) {
    try {
      body();
      return true;
    } catch (const platform::SystemError& failure) {
      switch (HandleCommsFailure(comms, failing, failure)) {
        case foundation::Resolution::kRepeat:
          break;
        case foundation::Resolution::kGiveUp:
          return false;
        case foundation::Resolution::kCompleted:
          return true;
      }
    }
  }
}

}  // namespace zel::telecom
