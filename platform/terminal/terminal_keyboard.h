#pragma once
// Keys from the terminal: bytes read from the descriptor go through the key decoder;
// while waiting, a resized terminal gets the page drawn again.
#include <chrono>
#include <functional>
#include <utility>

#include "platform/keyboard.h"
#include "platform/terminal/byte_sink.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/screen_renderer.h"

namespace zel::platform::terminal {

// Raised when the terminal is gone (end of input, hang-up): the program cannot go on.
struct TerminalHangup {};

class TerminalKeyboard : public Keyboard {
 public:
  using SizeSource = std::function<std::pair<int, int>()>;
  TerminalKeyboard(int fd, KeyDecoder::Options options, ScreenRenderer& renderer, SizeSource size,
                   ByteSink& bell);

  PcKey WaitKey() override;
  bool KeyAvailable() override;
  uint8_t Flags() const override { return flags_; }
  bool LastKeyPasted() const override { return pasted_; }
  void SetCapsLock(bool on) override;
  bool WaitInput(int fd, double seconds, bool forKeys) override;

 private:
  // Reads what the terminal sent within `timeoutMs`, or tells the decoder the time passed;
  // also returns when `extraFd` (when >= 0) can be read.
  void ReadInput(int timeoutMs, int extraFd = -1);
  // The poll time-out while keys are awaited: the resize check, or the lone-Esc time-out.
  int KeyTimeoutMs() const;
  // Beeps for input without a key; true when a key is ready.
  // Drops, with a beep each, the keys nobody may act on: invalid sequences, and every key
  // typed while the terminal is too small to show the page (the user cannot see what it
  // would do). True when a key is left.
  bool SkipUnusable();
  void CheckResize();

  int fd_;
  KeyDecoder decoder_;
  ScreenRenderer& renderer_;
  SizeSource size_;
  ByteSink& bell_;
  std::pair<int, int> lastSize_;
  std::chrono::steady_clock::time_point lastByte_;
  uint8_t flags_ = 0;
  bool pasted_ = false;
  bool capsLock_ = false;
};

}  // namespace zel::platform::terminal
