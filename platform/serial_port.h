#pragma once
// The serial port with a modem.
#include <memory>
#include <string>

namespace zel::platform {

struct LineParameters {
  int baud = 1200;
  char parity = 'N';  // N, E, O
  int dataBits = 8;
  int stopBits = 1;
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual void Send(const std::string& bytes) = 0;
  virtual std::string Receive(size_t maxBytes) = 0;  // what is waiting, at most maxBytes
  virtual size_t BytesWaiting() = 0;
  virtual size_t ReceiveBufferSpace() = 0;
  virtual void SendBreak() = 0;
  virtual bool CarrierDetect() = 0;
};

class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  // Opens port 1 or 2 ("COM1:"); raises 68 (device unavailable) when there is none.
  virtual std::unique_ptr<SerialPort> Open(int portNumber, const LineParameters& params) = 0;
};

}  // namespace zel::platform
