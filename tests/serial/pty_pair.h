/*
 * Lets a test play the far side of a serial line: it reads and writes the master, while the port
 * under test opens the slave by its path. The object owns the master descriptor, and closing it
 * early makes the device vanish for whoever has the slave open. The slave is not held open here.
 */
#pragma once
// A pseudo-terminal pair for the tests of the serial port on a real terminal device.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace zel::testing {

class PtyPair {
 public:
  PtyPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    slave_ = ::ptsname(master_);
  }
  ~PtyPair() { CloseMaster(); }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  int master() const { return master_; }
  const std::string& slave() const { return slave_; }
  void CloseMaster() {
    if (master_ >= 0) ::close(master_);
    // The -1 keeps the destructor from closing a number the system may have given out again.
    master_ = -1;
  }
  void Write(const std::string& bytes) const {
    // A short write counts as a failure too.
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("pty write");
    }
  }
  // The slave's settings as `stty -g` prints them.
  std::string SttyG() const {
    const std::string command = "stty -g -F " + slave_ + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return "popen failed";
    std::string out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
    ::pclose(pipe);
    return out;
  }

 private:
  int master_ = -1;
  std::string slave_;
};

}  // namespace zel::testing
