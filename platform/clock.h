#pragma once
// Time and sound. The PC clock ticks 18.2 times a second.
namespace zel::platform {

constexpr double kTicksPerSecond = 18.2;

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight, as the PC's timer gives them.
  virtual double Seconds() = 0;
  // Waits the given number of clock ticks.
  virtual void PauseTicks(double ticks) = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void Beep() = 0;
  // A tone of `hertz` lasting `ticks` clock ticks; returns after that time.
  virtual void Tone(int hertz, double ticks) = 0;
};

}  // namespace zel::platform
