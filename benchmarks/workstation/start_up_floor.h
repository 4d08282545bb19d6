#pragma once
// The floor of a start-up: the files it read, recorded as it ran, each opened once with plain
// open, the bytes it read from them read again with pread into one reused buffer, and closed.
// The same range read twice is read once, and the reads that found the end are left out: the
// floor knows the sizes.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "benchmarks/common/timing.h"
#include "platform/read_observer.h"

namespace zel::benchmarks {

class StartUpFloor {
 public:
  explicit StartUpFloor(const std::vector<platform::ReadObserver::Event>& events) {
    size_t longest = 0;
    for (const platform::ReadObserver::Event& event : events) {
      auto file = std::find_if(files_.begin(), files_.end(),
                               [&](const File& f) { return f.path == event.path.string(); });
      if (file == files_.end()) {
        files_.push_back({event.path.string(), {}});
        file = files_.end() - 1;
      }
      if (event.open || event.length == 0) continue;
      const Range range{static_cast<off_t>(event.offset), event.length};
      if (std::find(file->reads.begin(), file->reads.end(), range) == file->reads.end()) {
        file->reads.push_back(range);
        bytes_ += event.length;
        longest = std::max(longest, event.length);
      }
    }
    buffer_.resize(longest);
  }

  // Opens, reads and closes every file in the order the start-up first opened it.
  void Read() {
    for (const File& file : files_) {
      const int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) throw std::runtime_error("cannot open " + file.path);
      for (const Range& range : file.reads) {
        if (::pread(fd, buffer_.data(), range.length, range.offset) < 0) {
          ::close(fd);
          throw std::runtime_error("cannot read " + file.path);
        }
      }
      ::close(fd);
    }
  }

  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const File& file : files_) paths.push_back(file.path);
    return paths;
  }
  size_t FileCount() const { return files_.size(); }
  size_t Bytes() const { return bytes_; }
  size_t ReadCount() const {
    size_t reads = 0;
    for (const File& file : files_) reads += file.reads.size();
    return reads;
  }

 private:
  struct Range {
    off_t offset;
    size_t length;
    bool operator==(const Range&) const = default;
  };
  struct File {
    std::string path;
    std::vector<Range> reads;
  };
  std::vector<File> files_;
  std::vector<char> buffer_;
  size_t bytes_ = 0;
};

}  // namespace zel::benchmarks
