// zelmodemsim: a Hayes-style modem on a pseudo-terminal pair, for end-to-end tests of the
// serial port. See README.md.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/command_line.h"
#include "platform/serial/seam.h"
#include "tools/modemsim/modem.h"

namespace {

using namespace zel::modemsim;
namespace seam = zel::platform::serial;

// The handler does nothing but set this flag; the loop in Run tests it on each pass.
volatile sig_atomic_t stopping = 0;
void OnStop(int) {
  stopping = 1;
}

// The monotonic clock does not jump when the system time is set, so the modem's timed events keep
// their distances.
double Now() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

constexpr char kUsage[] =
    "usage: zelmodemsim --dir DIR [--script FILE] [--log FILE]\n"
    "       zelmodemsim --help | --version\n"
    "  Makes a pseudo-terminal pair and the seam socket DIR/seam, writes DIR/zelport.map\n"
    "  (COM1 on the pair's terminal) and prints \"ready TTY SEAM\"; ends on SIGTERM or\n"
    "  when the script makes the modem vanish.\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

struct Options {
  std::string dir, script, log;
};

// Single-threaded loop between three parties: the pseudo-terminal's master side for data, the seam
// socket for line states, and modem_ for all behaviour. It borrows the master, the listener and
// the log, which main opens and closes; only the accepted seam connection is its own.
class Simulator {
 public:
  Simulator(Modem& modem, int master, int listener, std::FILE* log, double start)
      : modem_(modem), master_(master), listener_(listener), log_(log), start_(start) {}

  int Run() {
    // No program is connected yet, so this sends nothing and just records the starting DCD for
    // later comparison.
    SendLines(true);
    while (!stopping) {
      const double now = Elapsed();
      modem_.Advance(now);
      Collect(now);
      Flush();
      // Tested after Flush, so output already due is offered to the terminal before the modem
      // goes. The WriteLog after the loop saves the last entries.
      if (modem_.Vanished()) break;
      SendLines(false);
      WriteLog();
      pollfd fds[3];
      nfds_t n = 0;
      // POLLOUT is asked for only while bytes wait; otherwise a writable terminal would wake poll
      // at once and the loop would spin.
      fds[n++] = pollfd{master_, static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT)), 0};
      fds[n++] = pollfd{listener_, POLLIN, 0};
      if (seam_ >= 0) fds[n++] = pollfd{seam_, POLLIN, 0};
      int timeout = 1000;
      // With out_ empty but output pending in the modem, no descriptor will signal when it falls
      // due, so the loop looks again after 1 ms. Bytes in out_ are covered by POLLOUT.
      if (!out_.empty() || modem_.OutputPending()) timeout = out_.empty() ? 1 : 1000;
      if (const std::optional<double> next = modem_.NextEvent()) {
        // Rounds up so as not to wake before the event: one 2.3 ms away waits 3 ms. An event
        // already past gives 0, not a negative timeout, which would wait for ever.
        timeout = std::min(timeout, std::max(0, static_cast<int>(std::ceil((*next - now) * 1000))));
      }
      // A stop signal interrupts poll with EINTR and the loop condition then sees the flag. A
      // signal landing just before poll is noticed within the timeout, at most a second.
      if (::poll(fds, n, timeout) < 0 && errno != EINTR) return 1;
      if (fds[0].revents & POLLIN) {
        char buffer[4096];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got > 0)
          modem_.FromProgram(std::string_view(buffer, static_cast<size_t>(got)), Elapsed());
      }
      if (fds[1].revents & POLLIN) Accept();
      // fds[2] is filled only when n is 3. Accept may just have replaced seam_, so the event can
      // belong to the old connection; ReadSeam does not block and tolerates finding nothing.
      if (n == 3 && (fds[2].revents & (POLLIN | POLLHUP))) ReadSeam();
    }
    WriteLog();
    return 0;
  }

 private:
  double Elapsed() const { return Now() - start_; }

  // What the modem has due, kept until the line takes it (a full line holds the stream back).
  void Collect(double now) {
    // Asks only for the room left: with 65000 bytes waiting, at most 536 more.
    if (out_.size() < 65536) out_ += modem_.TakeOutput(now, 65536 - out_.size());
  }
  // Writes until out_ is empty or the terminal refuses. A partial write drops just the bytes
  // taken, and the master is non-blocking, so this cannot stall the loop.
  void Flush() {
    while (!out_.empty()) {
      const ssize_t n = ::write(master_, out_.data(), out_.size());
      if (n > 0) {
        out_.erase(0, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      return;  // EAGAIN: the terminal's input is full for now
    }
  }
  void Accept() {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    if (seam_ >= 0) ::close(seam_);  // a program handed the port on connects anew
    seam_ = fd;
    // A new connection gets the current lines at once, since it would otherwise hear nothing until
    // DCD next changes.
    SendLines(true);
  }
  void ReadSeam() {
    char buffer[512];
    const ssize_t n = ::recv(seam_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n <= 0) {
      // Zero means the other end closed. EAGAIN and EINTR are no loss and keep the connection.
      if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        ::close(seam_);  // the program went; its lines stay as they were
        seam_ = -1;
      }
      return;
    }
    // One read may hold several lines or end in the middle of one, hence the buffer before the
    // parser.
    seamIn_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
    for (const std::string& text : seamIn_.TakeLines()) {
      const std::optional<seam::SeamLine> line = seam::ParseSeamLine(text);
      if (!line) continue;
      if (line->dtr || line->rts) modem_.SetProgramLines(line->dtr, line->rts, Elapsed());
      if (line->brk) modem_.Break(*line->brk, Elapsed());
    }
  }
  // Only a change of DCD, or always, triggers a message; DSR and CTS travel along with their
  // current values. sentDcd_ is updated even with no program connected, because Accept reports the
  // full state later.
  void SendLines(bool always) {
    const bool dcd = modem_.Dcd();
    if (!always && dcd == sentDcd_) return;
    sentDcd_ = dcd;
    if (seam_ >= 0 && !seam::WriteSeam(seam_, seam::FormatSeamLine(seam::InputLinesEvent(
                                                  dcd, modem_.Dsr(), modem_.Cts(), false)))) {
      ::close(seam_);
      seam_ = -1;
    }
  }
  void WriteLog() {
    if (log_ == nullptr) return;
    for (const LogEntry& entry : modem_.TakeLog()) {
      std::fprintf(log_, "%.6f %s\n", entry.at, entry.text.c_str());
    }
    std::fflush(log_);
  }

  Modem& modem_;
  int master_, listener_;
  // -1 while no program is connected.
  int seam_ = -1;
  std::FILE* log_;
  double start_;
  std::string out_;
  seam::SeamLineBuffer seamIn_;
  bool sentDcd_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" && argc == 2) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version" && argc == 2) {
      std::printf("%s\n", zel::platform::VersionLine("zelmodemsim").c_str());
      return 0;
    }
    // From here on each option needs a value, so one standing last is a usage error.
    if (i + 1 >= argc) return Usage();
    if (arg == "--dir") {
      options.dir = argv[++i];
    } else if (arg == "--script") {
      options.script = argv[++i];
    } else if (arg == "--log") {
      options.log = argv[++i];
    } else {
      return Usage();
    }
  }
  if (options.dir.empty()) return Usage();

  Script script;
  // Used when no --script is given: the remote side is a single echo step. A script file replaces
  // the whole Script, this step included.
  script.remote.push_back(Step{Step::Kind::kEcho, "", 0, 0, 0, 1, true});
  if (!options.script.empty()) {
    std::ifstream in(options.script);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      std::fprintf(stderr, "zelmodemsim: cannot read %s\n", options.script.c_str());
      return 1;
    }
    try {
      script = ParseScript(text.str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zelmodemsim: %s: %s\n", options.script.c_str(), e.what());
      return 1;
    }
  }

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  // The terminal side can be opened only after grantpt and unlockpt.
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    std::perror("zelmodemsim: pseudo-terminal");
    return 1;
  }
  const std::string tty = ::ptsname(master);
  // Kept open so the line lives between the program's opens; raw until the program sets it.
  const int slave = ::open(tty.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios raw{};
  if (slave < 0 || ::tcgetattr(slave, &raw) != 0) {
    std::perror("zelmodemsim: terminal");
    return 1;
  }
  ::cfmakeraw(&raw);
  ::tcsetattr(slave, TCSANOW, &raw);
  const std::string seamPath = options.dir + "/seam";
  const int listener = seam::ListenSeam(seamPath);
  if (listener < 0) {
    std::perror("zelmodemsim: seam socket");
    return 1;
  }
  // The stream is a temporary, closed at the end of this statement, so the map is written out
  // before the ready line announces it.
  std::ofstream(options.dir + "/zelport.map")
      << "# written by zelmodemsim\nCOM1=" << tty << " seam=" << seamPath << "\n";
  std::FILE* log = options.log.empty() ? nullptr : std::fopen(options.log.c_str(), "w");

  // Handlers are in place before the ready line, so a caller may send SIGTERM as soon as it reads
  // that. With SIGPIPE ignored, writing to a seam whose program has gone returns an error, which
  // SendLines handles by closing it.
  struct sigaction stop {};
  stop.sa_handler = OnStop;
  ::sigaction(SIGTERM, &stop, nullptr);
  ::sigaction(SIGINT, &stop, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  std::printf("ready %s %s\n", tty.c_str(), seamPath.c_str());
  // Standard output to a pipe is buffered in full; without the flush a waiting test would not see
  // the line.
  std::fflush(stdout);
  Modem modem(std::move(script));
  const int status = Simulator(modem, master, listener, log, Now()).Run();
  ::close(master);  // a vanished modem: the program's reads fail from here on
  ::close(listener);
  ::unlink(seamPath.c_str());
  if (log) std::fclose(log);
  ::close(slave);
  return status;
}
