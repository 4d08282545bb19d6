#pragma once
// The received text kept in memory as lines: every CR ends a line, line feeds are dropped, a
// line that runs on without a CR is cut at 255 characters. Each kept line is charged its length
// + 8 bytes against a fixed budget; at 990 lines or past the budget a line is no longer kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel::telecom {

inline constexpr int kMaxCapturedLines = 990;
inline constexpr size_t kMaxCapturedLineLength = 255;
inline constexpr long kCaptureLineCost = 8;
// Half of the memory a PC had free for text, less 1000 bytes; fits the 16-bit count.
inline constexpr long kCaptureBudget = 29000;

// What one read of received text did to the memory.
struct CaptureStep {
  int linesKept = 0;
  // The first line this read did not keep (the memory is full): its bytes as received, from
  // its first character to the end of the read, so a capture file started now begins there.
  std::optional<std::string> unkeptFrom;
};

class Capture {
 public:
  // Keeps its lines in `lines` (the program's captured text), which it may find filled: they
  // count against the 990 lines, not against the budget.
  explicit Capture(std::vector<std::string>& lines) : lines_(lines) {}

  // Takes the bytes of one read, line feeds included; returns the text without them in
  // `shown` (what the screen gets) when given.
  CaptureStep Take(std::string_view received, std::string* shown = nullptr);
  // Empties the memory: lines, pending text and the bytes charged.
  void Clear();
  // A new start of command mode: the bytes charged and the pending text start again, the
  // lines kept stay.
  void Restart();

  const std::vector<std::string>& Lines() const { return lines_; }
  const std::string& Pending() const { return pending_; }
  long CaptureBytes() const { return bytes_; }
  long CaptureBudget() const { return budget_; }
  bool Full() const { return full_; }
  // CaptureBytes / CaptureBudget in percent, rounded, at most 99.
  int MemoryPercent() const;

 private:
  // Ends the pending line; false when it was not kept.
  bool EndLine();

  std::vector<std::string>& lines_;
  std::string pending_;     // after the last CR, without line feeds
  std::string pendingRaw_;  // the same as received, line feeds included
  long bytes_ = 0;
  long budget_ = kCaptureBudget;
  bool full_ = false;  // a line was refused since the last Clear
};

}  // namespace zel::telecom
