#pragma once
// The fixed receive buffer of a serial port: bytes from the device wait here until the
// program reads them. Its free space is what the program watches to send XOFF in time.
#include <cstddef>
#include <string>
#include <vector>

namespace zel::platform::serial {

class ReceiveRing {
 public:
  explicit ReceiveRing(size_t capacity) : bytes_(capacity) {}
  size_t Capacity() const { return bytes_.size(); }
  size_t Size() const { return size_; }
  size_t Free() const { return bytes_.size() - size_; }
  bool Full() const { return size_ == bytes_.size(); }
  // Stores what fits; returns how many were stored.
  size_t Put(const char* data, size_t count);
  // Takes at most `count` bytes, oldest first.
  std::string Take(size_t count);
  void Clear() { head_ = size_ = 0; }

 private:
  std::vector<char> bytes_;
  size_t head_ = 0;  // oldest byte
  size_t size_ = 0;
};

}  // namespace zel::platform::serial
