#pragma once
// PC keys: the character code, or code 0 plus the scan code for extended keys.
#include <cstdint>
#include <string>

namespace zel::platform {

struct PcKey {
  uint8_t code = 0;  // character code; 0 for extended keys
  uint8_t scan = 0;  // scan code of an extended key
  bool Extended() const { return code == 0; }
  bool operator==(const PcKey&) const = default;
};

namespace scan {
constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                  kF9 = 67, kF10 = 68;
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                  kPgDn = 81, kIns = 82, kDel = 83;
constexpr uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118,
                  kCtrlHome = 119, kCtrlPgUp = 132;
// Further keys of the enhanced keyboard that terminals can send.
constexpr uint8_t kShiftTab = 15, kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104, kF11 = 133, kF12 = 134,
                  kCtrlUp = 141, kCtrlDown = 145, kCtrlIns = 146, kCtrlDel = 147, kCtrlAt = 3,
                  kAltDigit1 = 120;  // Alt-1..Alt-9, Alt-0: 120..129
// Alt+letter gives the letter's scan code.
uint8_t AltLetter(char letter);  // 'A'..'Z' -> 30 (A), 48 (B), ... 0 if not a letter
}  // namespace scan

// BIOS keyboard flag byte (0x417) bits.
namespace kbflag {
constexpr uint8_t kRightShift = 0x01, kLeftShift = 0x02, kCtrl = 0x04, kAlt = 0x08,
                  kCapsLock = 0x40;
}

// Names a key for test scripts and help texts: "F1", "Ctrl-Left", "Alt-S", "Enter", "Esc",
// "Ctrl-D", "a". Returns false for an unknown name.
bool KeyFromName(const std::string& name, PcKey& key);
// The same, also giving the keyboard flags the key is pressed with ("Ctrl-Esc": kCtrl).
bool KeyFromName(const std::string& name, PcKey& key, uint8_t& flags);

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for the next key. Before waiting the machine presents the display.
  virtual PcKey WaitKey() = 0;
  // True when a key is waiting (does not consume it).
  virtual bool KeyAvailable() = 0;
  // The same among the input taken in already, without a look at the device: after a
  // WaitInput that watched the keys, whatever the device had is taken in.
  virtual bool KeyDecoded() { return KeyAvailable(); }
  // The BIOS flag byte as it stood with the last key (Shift, Ctrl, Alt, Caps Lock).
  virtual uint8_t Flags() const = 0;
  // True when the last key came from text pasted into the terminal, not typed.
  virtual bool LastKeyPasted() const { return false; }
  // The programs switch Caps Lock on: letters then arrive as capitals.
  virtual void SetCapsLock(bool on) = 0;
  // The machine's event wait: blocks at most `seconds` (negative: without limit) until
  // descriptor `fd` (when >= 0) can be read or, with `forKeys`, the keyboard has input, which
  // it takes in (a byte at a time) without handing out a key; reads nothing from `fd`.
  // Returns true when it did wait. A keyboard without a device of its own (the scripted one)
  // returns false at once, and the machine lets its clock pass instead.
  virtual bool WaitInput(int fd, double seconds, bool forKeys) {
    (void)fd;
    (void)seconds;
    (void)forKeys;
    return false;
  }
};

}  // namespace zel::platform
