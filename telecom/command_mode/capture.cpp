/*
 * Received bytes are cut into lines kept in a list the caller owns. Take gathers characters in
 * pending_ and, at a CR or the length limit, has EndLine keep or refuse the line. A refusal sets
 * full_, which holds until Clear or Restart.
 */
#include "telecom/command_mode/capture.h"

#include <algorithm>
#include <cmath>

namespace zel::telecom {

bool Capture::EndLine() {
  const long cost = static_cast<long>(pending_.size()) + kCaptureLineCost;
  // A line of 20 characters costs 28, so it fits while bytes_ is at most 28972. After one refusal
  // full_ turns away shorter lines too, so the kept text has no gap.
  const bool keep =
      !full_ && static_cast<int>(lines_.size()) < kMaxCapturedLines && bytes_ + cost <= budget_;
  if (keep) {
    lines_.push_back(std::move(pending_));
    bytes_ += cost;
  } else {
    full_ = true;
  }
  pending_.clear();
  pendingRaw_.clear();
  return keep;
}

CaptureStep Capture::Take(std::string_view received, std::string* shown) {
  CaptureStep step;
  const bool wasFull = full_;
  // The pending line as received before this read, and where in `received` the line now
  // pending began.
  const std::string carried = pendingRaw_;
  size_t lineStart = 0;
  auto endLine = [&](size_t next) {
    if (EndLine()) {
      ++step.linesKept;
    } else if (!wasFull && !step.unkeptFrom) {
      // Only a line begun in an earlier read needs the carried bytes in front.
      std::string raw =
          (lineStart == 0 ? carried : std::string()) + std::string(received.substr(lineStart));
      // The line feed after the previous line's CR belongs to that line.
      raw.erase(0, std::min(raw.size(), raw.find_first_not_of('\n')));
      step.unkeptFrom = std::move(raw);
    }
    lineStart = next;
  };
  if (shown) shown->clear();
  for (size_t i = 0; i < received.size(); ++i) {
    const char c = received[i];
    if (c == '\n') {
      pendingRaw_ += c;
      continue;
    }
    if (shown) *shown += c;
    if (c == '\r') {
      endLine(i + 1);
      continue;
    }
    pending_ += c;
    pendingRaw_ += c;
    if (pending_.size() >= kMaxCapturedLineLength) endLine(i + 1);
  }
  return step;
}

void Capture::Clear() {
  lines_.clear();
  Restart();
}

void Capture::Restart() {
  pending_.clear();
  pendingRaw_.clear();
  bytes_ = 0;
  full_ = false;
}

int Capture::MemoryPercent() const {
  if (budget_ <= 0) return 99;
  // 28900 of 29000 bytes rounds to 100 and is shown as 99.
  const long percent = std::lround(static_cast<double>(bytes_) / budget_ * 100.0);
  return static_cast<int>(std::clamp(percent, 0L, 99L));
}

}  // namespace zel::telecom
