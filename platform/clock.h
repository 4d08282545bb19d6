#pragma once
// Time and sound. The PC clock ticks 18.2 times a second.
namespace zel::platform {

constexpr double kTicksPerSecond = 18.2;

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight, as the PC's timer gives them.
  virtual double Seconds() = 0;
  // Seconds on a clock that never jumps or wraps at midnight, for deadlines and time-outs.
  // A clock whose Seconds() never wraps (a test's virtual one) serves as its own.
  virtual double Monotonic() { return Seconds(); }
  // Waits the given number of clock ticks.
  virtual void PauseTicks(double ticks) = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void Beep() = 0;
  // A tone of `hertz` lasting `ticks` clock ticks; returns after that time.
  virtual void Tone(int hertz, double ticks) = 0;
  // Starts a tone that lasts `ticks` and returns at once, for a caller that waits out the
  // ticks itself (the machine, filling the serial port's ring meanwhile). False when this
  // sound cannot: the caller plays the whole tone with Tone instead.
  virtual bool StartTone(int hertz, double ticks) {
    (void)hertz;
    (void)ticks;
    return false;
  }
};

}  // namespace zel::platform
