#pragma once
// The modem simulator program run beside a test: started with a script, its pseudo-terminal
// and seam published in a directory, ended with SIGTERM.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace zel::testing {

class SimulatorProcess {
 public:
  SimulatorProcess(const std::filesystem::path& dir, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    log_ = dir / "modem.log";
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives a test or benchmark that crashed
      ::dup2(out[1], 1);
      ::close(out[0]);
      const std::string d = dir.string(), s = (dir / "script.txt").string(), l = log_.string();
      const char* argv[] = {MODEM_SIMULATOR, "--dir", d.c_str(), "--script",
                            s.c_str(),       "--log", l.c_str(), nullptr};
      ::execv(MODEM_SIMULATOR, const_cast<char* const*>(argv));
      ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&p, 1, 5000) > 0) {
      char c;
      if (::read(out[0], &c, 1) != 1) break;
      line += c;
    }
    ::close(out[0]);
    if (line.rfind("ready ", 0) != 0) throw std::runtime_error("simulator: " + line);
    tty_ = line.substr(6, line.find(' ', 6) - 6);
  }
  ~SimulatorProcess() { Stop(); }
  // Ends it; its exit status.
  int Stop() {
    if (pid_ <= 0) return status_;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, &status_, 0);
    pid_ = -1;
    return status_;
  }
  const std::string& tty() const { return tty_; }
  std::string Log() const {
    std::ifstream in(log_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  std::string tty_;
  std::filesystem::path log_;
};

}  // namespace zel::testing
