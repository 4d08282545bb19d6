/*
 * Reads the host's clocks as fractional seconds and sleeps for spans given in ticks, keeping no
 * state between calls.
 */
#include "platform/terminal/real_clock.h"

#include <time.h>

#include <cerrno>

namespace zel::platform::terminal {

double RealClock::Seconds() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  const time_t seconds = now.tv_sec;
  ::localtime_r(&seconds, &local);
  // Half a second past 01:02:03 gives 3723.5; the value falls back to 0 at local midnight.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

double RealClock::Monotonic() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

void RealClock::PauseTicks(double ticks) {
  // Written as a negation so that NaN returns here too.
  if (!(ticks > 0)) return;
  const double seconds = ticks / kTicksPerSecond;
  timespec wait{static_cast<time_t>(seconds),
                static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
  // A signal ends the sleep early; continuing with the remainder keeps the pause at its full
  // length.
  timespec left{};
  while (::nanosleep(&wait, &left) != 0 && errno == EINTR) wait = left;
}

}  // namespace zel::platform::terminal
