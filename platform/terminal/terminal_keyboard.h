#pragma once
// Keys from the terminal: bytes read from the descriptor go through the key decoder;
// while waiting, a resized terminal gets the page drawn again. With a resize descriptor (the
// self-pipe of resize_signal.h) the size is asked only when it becomes readable, and a wait
// without a deadline or an unfinished key sequence has no time-out; without one the size is
// looked at every 200 ms.
#include <chrono>
#include <functional>
#include <utility>

#include "platform/keyboard.h"
#include "platform/terminal/byte_sink.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/resize_signal.h"
#include "platform/terminal/screen_renderer.h"

namespace zel::platform::terminal {

// Raised when the terminal is gone (end of input, hang-up): the program cannot go on.
struct TerminalHangup {};

class TerminalKeyboard : public Keyboard {
 public:
  using SizeSource = std::function<std::pair<int, int>()>;
  // `size` asks the terminal its size. `resize`, when given, is drained before each call.
  TerminalKeyboard(int fd, KeyDecoder::Options options, ScreenRenderer& renderer, SizeSource size,
                   ByteSink& bell, ResizeSignal* resize = nullptr);

  PcKey WaitKey() override;
  bool KeyAvailable() override;
  bool KeyDecoded() override { return SkipUnusable(); }
  uint8_t Flags() const override { return flags_; }
  bool LastKeyPasted() const override { return pasted_; }
  void SetCapsLock(bool on) override;
  bool WaitInput(int fd, double seconds, bool forKeys) override;

 private:
  // Reads what the terminal sent within `timeoutMs` (negative: without limit), or tells the
  // decoder the time passed; also returns when `extraFd` (when >= 0) can be read, and after a
  // resize, which it handles.
  void ReadInput(int timeoutMs, int extraFd = -1);
  // The poll time-out while keys are awaited: the unfinished sequence's time-out, else the
  // periodic resize check or none.
  int KeyTimeoutMs() const;
  // The poll time-out for a wait of `seconds` (negative: without limit).
  int WaitTimeoutMs(double seconds) const;
  // Beeps for input without a key; true when a key is ready.
  // Drops, with a beep each, the keys nobody may act on: invalid sequences, and every key
  // typed while the terminal is too small to show the page (the user cannot see what it
  // would do). True when a key is left.
  bool SkipUnusable();
  // Without a resize descriptor: asks the size and repaints when it changed.
  void CheckResize();
  // Repaints when the size changed since it was last asked.
  void Resized();

  int fd_;
  KeyDecoder decoder_;
  ScreenRenderer& renderer_;
  SizeSource size_;
  ByteSink& bell_;
  ResizeSignal* resize_;
  std::pair<int, int> lastSize_;
  std::chrono::steady_clock::time_point lastByte_;
  uint8_t flags_ = 0;
  bool pasted_ = false;
  bool capsLock_ = false;
};

}  // namespace zel::platform::terminal
