#pragma once
// Turns the bytes a terminal sends into PC keys. A pure state machine: it is fed bytes and
// told how much time passed, so the lone-Esc timeout is decided without a clock.
//
// Understood: plain and control characters, UTF-8 text, CSI and SS3 cursor and function keys
// (also "1~" "4~" "7~" "8~" Home and End, the Linux console's F1-F5, rxvt's forms), xterm's
// modifier parameters, modifyOtherKeys and the kitty keyboard protocol, Esc-prefixed and
// eighth-bit Alt, Backspace as 127 or 8, bracketed paste, and the prefix key Ctrl-] that
// makes keys a terminal cannot send (see DESIGN.md).
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace zel::platform::terminal {

struct KeyEvent {
  PcKey key;
  uint8_t flags = 0;         // kbflag bits held with the key (Shift, Ctrl, Alt)
  bool invalid = false;      // input with no PC key (a character outside code page 437): beep
  bool pasted = false;       // part of a bracketed paste, not typed
  bool capsLockOff = false;  // no key: the prefix key and Tab switch Caps Lock off
  bool operator==(const KeyEvent&) const = default;
};

// A letter as the PC gives it with Caps Lock on: small letters as capitals and, with Shift
// (a capital from the terminal), capitals as small letters.
PcKey WithCapsLock(PcKey key);

class KeyDecoder {
 public:
  struct Options {
    bool utf8 = true;              // the terminal sends UTF-8; otherwise bytes >= 128 are Alt
    double escapeTimeout = 0.030;  // seconds after which a lone Esc is the Esc key
    double pasteTimeout = 1.0;     // a paste whose end marker never comes ends after this
    size_t maxQueued = 4096;       // keys beyond this (a huge paste) are dropped
  };
  KeyDecoder() : KeyDecoder(Options{}) {}
  explicit KeyDecoder(Options options) : options_(options) {}

  void Feed(uint8_t byte);
  void Feed(std::string_view bytes) {
    for (char c : bytes) Feed(static_cast<uint8_t>(c));
  }
  // `seconds` have passed since the last byte: completes a lone Esc or drops a cut-off sequence.
  void Idle(double seconds);
  // True while a sequence is incomplete; the caller should call Idle() after the timeout.
  bool Waiting() const { return state_ != State::kGround || utf8Need_ > 0; }
  double EscapeTimeout() const { return options_.escapeTimeout; }
  // The time-out of the unfinished input: a paste's while one is open, else the lone Esc's.
  double CurrentTimeout() const {
    return state_ == State::kPaste ? options_.pasteTimeout : options_.escapeTimeout;
  }

  bool HasEvent() const { return !events_.empty(); }
  const KeyEvent& Front() const { return events_.front(); }
  KeyEvent Pop();

 private:
  enum class State { kGround, kEscape, kCsi, kCsiDiscard, kLinuxFunction, kSs3, kPaste };

  void Ground(uint8_t byte);
  void EscapeByte(uint8_t byte);
  void CsiByte(uint8_t byte);
  void Ss3Byte(uint8_t byte);
  void PasteByte(uint8_t byte);
  void PasteText(uint8_t byte);
  bool EmitLetterKey(uint8_t final, int modifiers);
  void DispatchCsi(uint8_t final);
  void DispatchSs3(uint8_t final);
  // UTF-8: returns true when the byte was taken by the decoder.
  bool Utf8Byte(uint8_t byte, bool inPaste);
  void Utf8Broken(bool inPaste);
  void Character(char32_t codePoint, bool inPaste);

  void Emit(PcKey key, uint8_t flags);
  void EmitInvalid();
  void EmitChar(uint8_t code, uint8_t flags);
  void EmitExtendedChar(uint32_t code, int modifiers);
  void EmitSpecial(int special, int modifiers);
  void Push(const KeyEvent& event);
  int Param(size_t index, int fallback) const;

  Options options_;
  State state_ = State::kGround;
  bool altNext_ = false;      // the next key came after a lone ESC: Alt
  bool prefixArmed_ = false;  // Ctrl-] was pressed: the next key is translated
  // CSI collection
  std::vector<int> params_;
  std::vector<int> subParams_;  // first sub-parameter of each parameter (kitty's event type)
  int subIndex_ = 0;            // 0 in a parameter, n in its n-th sub-parameter
  uint8_t private_ = 0;         // '?', '>', '<', '=' before the parameters
  bool intermediate_ = false;
  int csiLength_ = 0;
  // SS3 modifier digits (ESC O 5 A)
  int ss3Modifier_ = 0;
  // UTF-8
  int utf8Need_ = 0;
  int utf8Length_ = 0;
  char32_t utf8Value_ = 0;
  uint8_t utf8Lead_ = 0;
  // Bracketed paste
  int pasteMatched_ = 0;
  bool pasteLastCr_ = false;

  std::deque<KeyEvent> events_;
};

}  // namespace zel::platform::terminal
