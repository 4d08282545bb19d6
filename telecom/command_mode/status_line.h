#pragma once
// Command mode's status line on row 25: printer, saving and log-on states, the line's carrier,
// the memory used by captured text and the time online. Every write puts the cursor back.
#include <optional>
#include <string>

#include "foundation/console.h"

namespace zel::telecom {

namespace status {
inline constexpr int kPrinter = 15, kSaving = 26, kLogon = 37, kPhone = 47, kMemory = 62,
                     kTime = 71;
}

// The whole line with "No", "No" and `logonState`.
void DrawStatusLine(foundation::Console& console, const std::string& logonState);
// One state field ("Yes", "No", "Run") in reverse colours.
void ShowStatusField(foundation::Console& console, int column, const std::string& text);
void ShowMemoryUse(foundation::Console& console, int percent);
// "Online " or "Offline".
void ShowPhone(foundation::Console& console, bool online);
// Hours, minutes and seconds: "0:00:00" and on; hours not padded.
std::string OnlineTimeText(double seconds);
void ShowOnlineTime(foundation::Console& console, double seconds);

// The time online: started when the carrier is first seen up, reset when it is seen down; on
// the monotonic clock, so midnight or a clock change does not upset it.
class OnlineClock {
 public:
  // Returns true when the state changed.
  bool Carrier(bool up, double now);
  bool Online() const { return online_; }
  // Seconds since the call came up; 0 while no time is known.
  double Elapsed(double now) const { return since_ ? now - *since_ : 0; }

 private:
  bool online_ = false;
  bool known_ = false;
  std::optional<double> since_;
};

}  // namespace zel::telecom
