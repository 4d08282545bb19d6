// Key names for test scripts and help texts, and the PC's scan codes of letters.
#include <cstring>

#include "platform/keyboard.h"

namespace zel::platform {

namespace scan {
// Either case gives the same code: 's' becomes 'S', index 18, scan code 31. Zero marks anything
// that is not a letter.
uint8_t AltLetter(char letter) {
  // Scan codes follow the key rows of the PC keyboard: Q..P, A..L, Z..M.
  static constexpr uint8_t kByLetter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return 0;
  return kByLetter[letter - 'A'];
}
}  // namespace scan

namespace {
struct NamedKey {
  const char* name;
  PcKey key;
  uint8_t flags;
};

// Names match exactly, case included. Keys with a character code carry scan 0, extended keys carry
// code 0, and the flags tell apart pairs such as Esc and Ctrl-Esc that share a key.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", {13, 0}, 0},
    {"Esc", {27, 0}, 0},
    {"Ctrl-Esc", {27, 0}, kbflag::kCtrl},
    {"Space", {32, 0}, 0},
    {"Backspace", {8, 0}, 0},
    {"Tab", {9, 0}, 0},
    {"Shift-Tab", {0, 15}, kbflag::kLeftShift},
    {"Up", {0, scan::kUp}, 0},
    {"Down", {0, scan::kDown}, 0},
    {"Left", {0, scan::kLeft}, 0},
    {"Right", {0, scan::kRight}, 0},
    {"Home", {0, scan::kHome}, 0},
    {"End", {0, scan::kEnd}, 0},
    {"PgUp", {0, scan::kPgUp}, 0},
    {"PgDn", {0, scan::kPgDn}, 0},
    {"Ins", {0, scan::kIns}, 0},
    {"Del", {0, scan::kDel}, 0},
    {"Ctrl-Left", {0, scan::kCtrlLeft}, kbflag::kCtrl},
    {"Ctrl-Right", {0, scan::kCtrlRight}, kbflag::kCtrl},
    {"Ctrl-Home", {0, scan::kCtrlHome}, kbflag::kCtrl},
    {"Ctrl-End", {0, scan::kCtrlEnd}, kbflag::kCtrl},
    {"Ctrl-PgUp", {0, scan::kCtrlPgUp}, kbflag::kCtrl},
    {"Ctrl-PgDn", {0, scan::kCtrlPgDn}, kbflag::kCtrl},
};
}  // namespace

// Tries the table first, then single characters, function keys and the Ctrl and Alt letters. For
// an unknown name the key is left untouched and the flags are 0.
bool KeyFromName(const std::string& name, PcKey& key, uint8_t& flags) {
  flags = 0;
  for (const NamedKey& named : kNamedKeys) {
    if (name == named.name) {
      key = named.key;
      flags = named.flags;
      return true;
    }
  }
  // The character is taken as it is: "A" gives 65 with no Shift flag.
  if (name.size() == 1) {
    key = PcKey{static_cast<uint8_t>(name[0]), 0};
    return true;
  }
  // F1..F10 and Alt-F1..Alt-F10.
  auto functionKey = [](const std::string& text, int& number) {
    // Two or three characters cover F1 to F10; the range check below turns away F0 and F11
    // upwards.
    if (text.size() < 2 || text.size() > 3 || text[0] != 'F') return false;
    number = 0;
    for (size_t i = 1; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      number = number * 10 + (text[i] - '0');
    }
    return number >= 1 && number <= 10;
  };
  int number = 0;
  if (functionKey(name, number)) {
    // The scan codes run without a gap, so F10 gives 59 + 10 - 1 = 68.
    key = PcKey{0, static_cast<uint8_t>(scan::kF1 + number - 1)};
    return true;
  }
  // "Alt-F" alone fails here, since "F" has no digit, and is taken as a letter further down.
  if (name.size() > 4 && name.compare(0, 4, "Alt-") == 0 && functionKey(name.substr(4), number)) {
    // Alt-F3 gives 104 + 3 - 1 = 106.
    key = PcKey{0, static_cast<uint8_t>(scan::kAltF1 + number - 1)};
    flags = kbflag::kAlt;
    return true;
  }
  if (name.size() == 6 && name[5] >= 'A' && name[5] <= 'Z') {
    if (name.compare(0, 5, "Ctrl-") == 0) {
      // Ctrl with a letter is a control character, not an extended key: Ctrl-D gives 4. Ctrl-M
      // gives 13, the code of Enter, and differs from it only in the flags.
      key = PcKey{static_cast<uint8_t>(name[5] - 'A' + 1), 0};
      flags = kbflag::kCtrl;
      return true;
    }
  }
  // Only capitals are accepted, although AltLetter itself would take small letters.
  if (name.size() == 5 && name.compare(0, 4, "Alt-") == 0 && name[4] >= 'A' && name[4] <= 'Z') {
    key = PcKey{0, scan::AltLetter(name[4])};
    flags = kbflag::kAlt;
    return true;
  }
  return false;
}

// Without the flags, "Esc" and "Ctrl-Esc" give the same key.
bool KeyFromName(const std::string& name, PcKey& key) {
  uint8_t flags = 0;
  return KeyFromName(name, key, flags);
}

}  // namespace zel::platform
