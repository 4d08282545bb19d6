/*
 * Opens the serial port from comms.CommSettings and brings the modem to a known state:
 * initialization string, duplex command, then a discard of the input. Each operation on the port
 * runs under CommsGuarded with its own statement number.
 */
#include "telecom/start/modem_port.h"

#include "knowledge_base/telecom_files.h"
#include "platform/clock.h"
#include "telecom/failures.h"

namespace zel::telecom {

namespace {

constexpr int kOpenStatement = 400, kInitStatement = 401, kFlushStatement = 402;
constexpr double kModemSettleSeconds = 2;

void SendCommand(Comms& comms, const std::string& command) {
  CommsGuarded(comms, {.StatementNumber = kInitStatement},
               [&] { comms.console.machine.port()->Send(command + "\r"); });
}

}  // namespace

// "COM1:" gives 0x3FB and "COM2:" gives 0x2FB, as does a name too short to have a fourth
// character.
int LineControlPortOf(const std::string& portName) {
  return portName.size() >= 4 && portName[3] == '1' ? 0x3FB : 0x2FB;
}

void OpenModemPort(Comms& comms) {
  platform::Machine& machine = comms.console.machine;
  machine.ClosePort();
  // A reopened port starts afresh, so a carrier found on it sounds the tone again.
  comms.OnlineToneSounded = false;
  comms.LineControlPort = LineControlPortOf(comms.CommSettings.port);
  CommsGuarded(comms, {.StatementNumber = kOpenStatement, .place = Place::kPortOpen},
               [&] { machine.OpenPort(knowledge_base::PortDeviceText(comms.CommSettings)); });
  // An empty initialization string sends nothing: the modem keeps its own settings.
  if (!comms.CommSettings.modemInit.empty()) SendCommand(comms, comms.CommSettings.modemInit);
  machine.PauseTicks(kModemSettleSeconds * platform::kTicksPerSecond);
  // An empty duplex setting, like any value but "1", selects "ATF".
  SendCommand(comms, comms.CommSettings.duplex == "1" ? "ATF1" : "ATF");
  machine.PauseTicks(kModemSettleSeconds * platform::kTicksPerSecond);
  // Comes after the second pause, so that replies the modem sent meanwhile are dropped instead of
  // being read as received text.
  FlushModemInput(comms);
}

void FlushModemInput(Comms& comms) {
  platform::SerialPort* port = comms.console.machine.port();
  if (port == nullptr) return;
  CommsGuarded(comms, {.StatementNumber = kFlushStatement, .place = Place::kFlush},
               [&] { port->DiscardInput(); });
}

}  // namespace zel::telecom
