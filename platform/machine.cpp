#include "platform/machine.h"

#include <algorithm>

namespace zel::platform {

WakeReason Machine::Wait(std::optional<double> deadline, bool forKeys, bool forPort) {
  // After the first round the keyboard's own wait has taken in what the keys sent.
  bool keysTakenIn = false;
  for (;;) {
    // A wait that ends on port data only looks; any other wait fills the ring meanwhile.
    if (port_ && !forPort) port_->Pump();
    if (forKeys && (keysTakenIn ? keyboard_.KeyDecoded() : keyboard_.KeyAvailable())) {
      return WakeReason::kKey;
    }
    if (forPort && port_ && port_->Ready()) return WakeReason::kPort;
    const double now = clock_.Monotonic();
    if (deadline && now >= *deadline) return WakeReason::kDeadline;
    std::optional<double> until = deadline;
    if (port_) {
      if (const std::optional<double> arrival = port_->NextArrival()) {
        until = until ? std::min(*until, *arrival) : *arrival;
      }
    }
    const double seconds = until ? std::max(0.0, *until - now) : -1.0;
    const int fd = port_ ? port_->PollDescriptor() : -1;
    if (keyboard_.WaitInput(fd, seconds, forKeys)) {
      keysTakenIn = forKeys;
      continue;
    }
    // A keyboard without a device (the tests' scripted one): time passes on the clock.
    // With nothing to wait for, the next key decides (the script's end, in a test).
    if (!until) return WakeReason::kKey;
    clock_.PauseTicks(seconds * kTicksPerSecond);
  }
}

void Machine::PauseTicks(double ticks) {
  display_.Present(video);
  if (!port_) {
    clock_.PauseTicks(ticks);
    return;
  }
  if (!(ticks > 0)) return;
  Wait(clock_.Monotonic() + ticks / kTicksPerSecond, /*forKeys=*/false, /*forPort=*/false);
}

void Machine::Tone(int hertz, double ticks) {
  display_.Present(video);
  if (port_ && sound_.StartTone(hertz, ticks)) {
    PauseTicks(ticks);
    return;
  }
  sound_.Tone(hertz, ticks);
  if (port_) port_->Pump();
}

SerialPort& Machine::OpenPort(const std::string& deviceText) {
  ClosePort();
  port_ = serial_.Open(ParseLineParameters(deviceText));
  return *port_;
}

void Machine::ClosePort() {
  if (!port_) return;
  port_->Close();
  port_.reset();
}

void Machine::AdoptPort(std::unique_ptr<SerialPort> port) {
  ClosePort();
  port_ = std::move(port);
}

void Machine::StartProgram(const std::string& pcName, std::optional<std::string> sharedState,
                           std::optional<int> writerLock) {
  Handover handover{video, std::move(sharedState), writerLock};
  if (port_ && handover.sharedState) handover.port = port_->PrepareHandover();
  // Started anew, the next program opens the port itself: lock and settings go first.
  if (port_ && !handover.port) ClosePort();
  starter_.Start(drives_, pcName, handover);
}

}  // namespace zel::platform
