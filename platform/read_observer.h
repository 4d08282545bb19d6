#pragma once
// Benchmarks and tests: a ReadObserver attached to the drives notes every file the file layer
// opens and every read from it, in order, so that the same reads can be replayed with bare
// system calls as a floor. Without one each point is one null-pointer test.
//
//   platform::ReadObserver reads;
//   drives.ObserveReads(&reads);
//   ... the operation ...
//   drives.ObserveReads(nullptr);
//   reads.Events();   // opens and reads, in the order they were made
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zel::platform {

class ReadObserver {
 public:
  struct Event {
    std::filesystem::path path;
    bool open = false;  // an open; otherwise a read of `length` bytes at `offset`
    int64_t offset = 0;
    size_t length = 0;  // the bytes the read returned
  };
  void Opened(const std::filesystem::path& path) { events_.push_back({path, true, 0, 0}); }
  void Read(const std::filesystem::path& path, int64_t offset, size_t length) {
    events_.push_back({path, false, offset, length});
  }
  const std::vector<Event>& Events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

}  // namespace zel::platform
