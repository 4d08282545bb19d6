#pragma once
// The modem simulator's engine on the machine's virtual clock, as the serial port "COM1:" of a
// headless program: what the program sends goes to the modem at the clock's time, what the
// modem has due by then arrives, and the port's waits let the clock run to the modem's next
// event, so no wait for a dial, a guard time or a remote's time-out takes wall time.
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/serial/port_device.h"
#include "platform/serial_port.h"
#include "tools/modemsim/modem.h"

namespace zel::storm {

// One modem for the whole storm: it keeps its call and settings while the program is started
// again, as a real modem would.
class SimulatedModemPorts : public platform::SerialPorts {
 public:
  SimulatedModemPorts(platform::Clock& clock, const std::string& script);
  std::unique_ptr<platform::SerialPort> Open(const platform::LineParameters& params) override;
  // The port comms handed on to the editor, taken over by comms again on its return.
  std::unique_ptr<platform::SerialPort> Adopt(const std::string& state) override;

  modemsim::Modem& modem() { return modem_; }
  platform::Clock& clock() { return clock_; }
  // Bytes taken from the modem that the port has not read yet.
  std::string& arrived() { return arrived_; }
  bool open = false;
  long bytesReceived = 0;  // the bytes the program read from the modem, for the report
  long connects = 0;       // calls that came up

 private:
  platform::Clock& clock_;
  modemsim::Modem modem_;
  std::string arrived_;
};

}  // namespace zel::storm
