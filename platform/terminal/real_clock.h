#pragma once
// The host's clock and the terminal bell.
#include "platform/clock.h"
#include "platform/terminal/byte_sink.h"

namespace zel::platform::terminal {

class RealClock : public Clock {
 public:
  double Seconds() override;    // local time since midnight
  double Monotonic() override;  // CLOCK_MONOTONIC
  void PauseTicks(double ticks) override;
};

// The beep is the terminal bell; a tone rings it and lasts its time.
class BellSound : public Sound {
 public:
  BellSound(ByteSink& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}
  void Beep() override { terminal_.Send("\a"); }
  void Tone(int hertz, double ticks) override {
    if (hertz > 0 && ticks > 0) terminal_.Send("\a");
    clock_.PauseTicks(ticks);
  }
  bool StartTone(int hertz, double ticks) override {
    if (hertz > 0 && ticks > 0) terminal_.Send("\a");
    return true;
  }

 private:
  ByteSink& terminal_;
  Clock& clock_;
};

}  // namespace zel::platform::terminal
