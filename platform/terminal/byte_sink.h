#pragma once
// Where terminal output bytes go: the terminal's descriptor, or a string in tests.
#include <string>
#include <string_view>

namespace zel::platform::terminal {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Send(std::string_view bytes) = 0;
};

class StringSink : public ByteSink {
 public:
  void Send(std::string_view bytes) override { sent.append(bytes); }
  std::string sent;
};

// Writes everything to a descriptor, retrying after signals and short writes; a terminal
// that is gone swallows the output.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  void Send(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace zel::platform::terminal
