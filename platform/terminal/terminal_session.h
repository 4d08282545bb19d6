#pragma once
// The user's terminal while the programs run: raw mode without flow control or signals,
// the alternate screen, bracketed paste and the extended key reports switched on; all of it
// put back on the way out. When one program starts the next, the session is handed over
// as it is (nothing is switched off and on again, so the screen does not flash).
#include <termios.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/terminal/resize_signal.h"
#include "platform/terminal/terminal_screen.h"

namespace zel::platform::terminal {

// A terminal that cannot show the programs (unknown to terminfo, or unable to place the
// cursor): refused before anything is drawn.
struct TerminalRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TerminalSession {
 public:
  // Opens the controlling terminal. `inheritedState` is what the previous program handed
  // over (empty when started by the user). Throws std::runtime_error without a terminal,
  // TerminalRefused for one that cannot show the programs.
  static std::unique_ptr<TerminalSession> Open(const std::string& inheritedState);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  int fd() const { return fd_; }
  const TerminalProfile& profile() const { return profile_; }
  bool ColourCapable() const { return profile_.colours != ColourDepth::kMonochrome; }
  // Columns and rows as last asked (at the start, then by QuerySize after each resize).
  std::pair<int, int> Size() const { return size_; }
  // Asks the terminal its columns and rows and keeps them for Size().
  std::pair<int, int> QuerySize();
  // Readable after the terminal was resized (SIGWINCH).
  ResizeSignal& resizeSignal() { return resize_; }
  // True when the previous program left the screen showing its video memory.
  bool ScreenInherited() const { return screenInherited_; }

  // The settings the next program needs to restore the terminal at the very end.
  std::string StateForHandover(bool screenInSync) const;
  // Puts every setting back and drains what the terminal still sends. Idempotent.
  void Restore();
  // execv failed after StateForHandover: take the terminal back.
  void Resume();

 private:
  TerminalSession() = default;
  void EnterRawMode();

  int fd_ = -1;
  termios original_{};
  TerminalProfile profile_;
  std::string startSequence_;
  std::string restoreSequence_;
  bool screenInherited_ = false;
  bool restored_ = false;
  ResizeSignal resize_;
  std::pair<int, int> size_{kScreenColumns, kScreenRows};
};

}  // namespace zel::platform::terminal
