#pragma once
// A program on a real terminal: a private tmux server per test process with one 80 x 25
// session, started in a directory with a shell command. Keys go by tmux's names, Esc in a
// send-keys of its own, text literally; the pane is polled until it matches, and dumped when
// it never does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/common/shell.h"

namespace zel::test_support {

class TmuxSession {
 public:
  // Whether tmux is installed; the tests skip without it.
  static bool Available() { return !Shell("command -v tmux").empty(); }

  // `tag` names the server beside the process id and a count of the sessions this process
  // made: a test's server, killed as the test ends, may still be going away while the next
  // test of the process starts its own, which must not find the old one's socket.
  // `session` names the session the keys and captures go to.
  explicit TmuxSession(const std::string& tag, std::string session = "zel")
      : socket_("zel-" + tag + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(NextServerNumber())),
        session_(std::move(session)) {}
  ~TmuxSession() {
    if (started_) Tmux("kill-server");
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // `command` as a shell runs it, then the exit status it showed, the pane staying open.
  static std::string ShowingExitStatus(const std::string& command) {
    return command + "; echo \"exit status $?\"; exec sleep 600";
  }

  // Starts the session in `directory` running the shell command `command`, with more
  // new-session `options` ("-e NAME=value") and tmux commands to run `then`, before the
  // program can read a key (";"-separated, escaped for the shell). Esc is never held back as
  // the start of a key sequence. False when the session did not start.
  bool Start(const std::filesystem::path& directory, const std::string& command,
             const std::string& options = "", const std::string& then = "") {
    started_ = true;
    Tmux("new-session -d -s " + session_ + " -x 80 -y 25 -c " + Quote(directory.string()) + " " +
         options + " " + Quote(command) + " \\; set-option -g escape-time 0" +
         (then.empty() ? "" : " \\; " + then));
    return Tmux("has-session -t " + session_ + " && echo up") == "up\n";
  }

  // Any tmux command on this server; what it printed.
  std::string Tmux(const std::string& arguments) const {
    return Shell("tmux -u -L " + socket_ + " -f /dev/null " + arguments);
  }
  const std::string& Session() const { return session_; }

  // The pane's text; with the escapes of its colours and attributes on request.
  std::string Pane(bool withEscapes = false) const {
    return Tmux("capture-pane -p -t " + session_ + (withEscapes ? " -e" : ""));
  }
  // One line of the pane, 1-based as the programs count rows.
  std::string Row(int row) const {
    std::istringstream lines(Pane());
    std::string line;
    for (int i = 1; i <= row && std::getline(lines, line); ++i) {
    }
    return line;
  }

  // Keys by tmux's names ("Enter", "Right", "F1"), blank-separated.
  void Send(const std::string& keys) { Tmux("send-keys -t " + session_ + " " + keys); }
  // Esc alone, so that it cannot be taken for the start of a key sequence.
  void SendEsc() { Send("Escape"); }
  // `text` typed literally.
  void Type(const std::string& text) { Send("-l " + Quote(text)); }

  // Polls until `done` holds or 30 seconds have passed; on the deadline the test fails with
  // the pane.
  bool WaitUntil(const std::function<bool()>& done, const std::string& what) const {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::seconds(30);  // generous: CI runs many at once
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "timed out waiting for " << what << "; the pane shows:\n" << Pane();
    return false;
  }
  bool WaitFor(const std::string& text) const {
    return WaitUntil([&] { return Pane().find(text) != std::string::npos; }, "\"" + text + "\"");
  }

  // The exit status the shell showed (see ShowingExitStatus), once the program has ended.
  std::string WaitForExitStatus() const {
    std::string status;
    WaitUntil(
        [&] {
          const std::string pane = Pane();
          const size_t at = pane.find("exit status ");
          if (at == std::string::npos) return false;
          status = pane.substr(at + 12, pane.find('\n', at) - at - 12);
          return true;
        },
        "the program to end");
    return status;
  }

 private:
  static int NextServerNumber() {
    static std::atomic<int> next{0};
    return ++next;
  }
  std::string socket_;
  std::string session_;
  bool started_ = false;
};

}  // namespace zel::test_support
