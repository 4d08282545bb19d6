#pragma once
// A terminal device on Linux as a serial port: opened without becoming the controlling
// terminal and without blocking, locked (UUCP lock, flock, TIOCEXCL), its own settings and
// modem lines saved and put back on every way out, also on a fatal signal.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/serial/port_device.h"
#include "platform/serial/port_map.h"
#include "platform/serial/seam.h"

namespace zel::platform::serial {

struct TtyGuard;

class TtyDevice : public PortDevice {
 public:
  // Opens and locks the device `mapping` names for `port`; raises SerialOpenError.
  static std::unique_ptr<TtyDevice> Open(const std::string& port, const PortMapping& mapping,
                                         const std::filesystem::path& lockDirectory);
  // Takes over descriptor `fd` handed over by the previous program with `state` (from
  // PrepareHandover); raises SerialOpenError when they do not belong together.
  static std::unique_ptr<TtyDevice> Adopt(int fd, const std::string& state);
  ~TtyDevice() override;

  termios GetAttributes() override;
  void SetAttributes(const termios& settings) override;
  std::optional<ModemLines> InputLines() override;
  void SetOutputLines(bool dtr, bool rts) override;
  void SetBreak(bool on) override;
  DeviceRead Read(char* into, size_t max) override;
  size_t Pending() override;
  std::optional<size_t> Write(const char* data, size_t count) override;
  void DiscardInput() override;
  uint64_t Overruns() override;
  void Wait(bool forRead, bool forWrite, double seconds) override;
  double Now() override;
  int PollDescriptor() const override { return fd_; }
  std::optional<PortHandover> PrepareHandover(const LineParameters& params) override;
  void Restore() override;

  const std::filesystem::path& device() const { return device_; }
  const std::string& lockPath() const;
  // The seam state a handover needs; the device's own part of PrepareHandover.
  std::string State() const;

 private:
  TtyDevice() = default;
  void Arm();
  void ConnectToSeam();
  void ReadSeam();
  void SendSeam(const SeamLine& line);

  int fd_ = -1;
  std::string port_;
  std::filesystem::path device_;
  std::filesystem::path seamPath_;
  int seamFd_ = -1;
  SeamLineBuffer seamBuffer_;
  ModemLines seamLines_;
  bool hasModemLines_ = false;  // TIOCMGET works
  bool countsOverruns_ = true;  // TIOCGICOUNT works
  bool dtr_ = false, rts_ = false;
  std::unique_ptr<TtyGuard> guard_;
};

}  // namespace zel::platform::serial
