// Started by the serial tests with a serial port handed over: takes the port, reports what
// it found, and waits for a signal to end it (which must restore the port).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/program_start.h"
#include "platform/serial/linux_serial_ports.h"

int main() {
  using namespace zel::platform;
  std::optional<Handover> handover = TakeHandover();
  if (!handover || !handover->port) {
    std::puts("noport");
    return 1;
  }
  serial::LinuxSerialPorts ports(std::filesystem::current_path());
  std::unique_ptr<SerialPort> port;
  try {
    port = ports.Adopt(handover->port->state);
  } catch (const SystemError& e) {
    std::printf("error %d %s\n", e.number(), e.what());
    return 1;
  }
  std::printf("adopted=%s baud=%d\n", port->Parameters().port.c_str(), port->Parameters().baud);
  std::printf("ring=%s\n", port->Receive(100).c_str());
  port->Send("from keeper");
  std::puts("ready");
  std::fflush(stdout);
  for (;;) ::pause();
}
