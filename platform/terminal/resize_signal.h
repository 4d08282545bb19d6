#pragma once
// SIGWINCH through a self-pipe: the handler only writes a byte into a pipe whose read end the
// keyboard's event wait watches beside the terminal, so the size is asked once per resize and
// a waiting program needs no time-out to notice one. The handler reaches no object: the pipe's
// write end is the one process-wide value it uses, and only one watch lives at a time.
namespace zel::platform::terminal {

class ResizeSignal {
 public:
  // Creates the pipe (close-on-exec, non-blocking) and installs the handler.
  ResizeSignal();
  // Puts the previous handler back and closes the pipe.
  ~ResizeSignal();
  ResizeSignal(const ResizeSignal&) = delete;
  ResizeSignal& operator=(const ResizeSignal&) = delete;

  // Readable after a resize until Drain(); -1 when the pipe could not be made.
  int fd() const { return read_; }
  // Empties the pipe; true when a resize came since the last call.
  bool Drain();

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace zel::platform::terminal
