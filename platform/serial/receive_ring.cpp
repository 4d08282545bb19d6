/*
 * Copies bytes into and out of a circular buffer in contiguous runs, with the write position
 * derived from the head and the size.
 */
#include "platform/serial/receive_ring.h"

#include <algorithm>

namespace zel::platform::serial {

size_t ReceiveRing::Put(const char* data, size_t count) {
  const size_t stored = std::min(count, Free());
  size_t tail = (head_ + size_) % bytes_.size();
  for (size_t done = 0; done < stored;) {
    // With capacity 8, head 6 and size 1, three bytes go in as one at index 7 and two from index
    // 0.
    const size_t run = std::min(stored - done, bytes_.size() - tail);
    std::copy(data + done, data + done + run, bytes_.begin() + static_cast<ptrdiff_t>(tail));
    done += run;
    tail = (tail + run) % bytes_.size();
  }
  size_ += stored;
  return stored;
}

std::string ReceiveRing::Take(size_t count) {
  const size_t taken = std::min(count, size_);
  std::string out;
  out.reserve(taken);
  while (out.size() < taken) {
    const size_t run = std::min(taken - out.size(), bytes_.size() - head_);
    out.append(bytes_.data() + head_, run);
    head_ = (head_ + run) % bytes_.size();
  }
  size_ -= taken;
  // Restarting at the front lets the next Put copy in one run.
  if (size_ == 0) head_ = 0;
  return out;
}

}  // namespace zel::platform::serial
