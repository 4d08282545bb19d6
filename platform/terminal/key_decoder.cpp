/*
 * Collects terminal input one byte at a time and queues PC keys made of a character code, a scan
 * code and modifier flags. Feed hands each byte to the handler of the current state; finished
 * sequences go through the dispatch functions to the Emit family, which applies pending Alt and
 * the prefix key before Push queues the event. Pasted text goes straight to Push, so it can
 * trigger neither. An Esc or a UTF-8 lead byte is ambiguous until more input comes, so the caller
 * must report elapsed time through Idle while Waiting is true.
 */
#include "platform/terminal/key_decoder.h"

#include <algorithm>

#include "platform/terminal/cp437.h"

namespace zel::platform::terminal {

namespace {

// Keys that carry modifiers in CSI and SS3 sequences.
enum Special {
  // The order matters: kUp to kDel index the table in ScansOf, and the function keys must be
  // consecutive because their numbers are computed from kF1.
  kUp,
  kDown,
  kRight,
  kLeft,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

struct Scans {
  uint8_t plain, shift, ctrl, alt;
};

// Scan codes of the enhanced PC keyboard for each special key and modifier.
Scans ScansOf(int special) {
  // Rows follow the order of Special, columns the order plain, Shift, Ctrl, Alt. Ctrl+Left, for
  // example, takes row 3 and yields 115.
  static constexpr Scans kEditing[] = {
      {72, 72, 141, 152}, {80, 80, 145, 160}, {77, 77, 116, 157}, {75, 75, 115, 155},
      {71, 71, 119, 151}, {79, 79, 117, 159}, {73, 73, 132, 153}, {81, 81, 118, 161},
      {82, 82, 146, 162}, {83, 83, 147, 163},
  };
  if (special < kF1) return kEditing[special];
  if (special == kF11) return {133, 135, 137, 139};
  if (special == kF12) return {134, 136, 138, 140};
  // F1 to F10 have consecutive codes within each modifier group, so F3 is each group's first code
  // plus 2. F11 and F12 lie outside those runs and are listed above.
  const uint8_t n = static_cast<uint8_t>(special - kF1);
  return {static_cast<uint8_t>(scan::kF1 + n), static_cast<uint8_t>(scan::kShiftF1 + n),
          static_cast<uint8_t>(scan::kCtrlF1 + n), static_cast<uint8_t>(scan::kAltF1 + n)};
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
uint8_t FlagsOf(int modifiers) {
  // A parameter of 6 gives 5, bits 1 and 4, hence Shift and Ctrl. Missing or zero parameters count
  // as 1, no modifier; the Meta bit is ignored.
  const int m = modifiers > 1 ? modifiers - 1 : 0;
  uint8_t flags = 0;
  if (m & 1) flags |= kbflag::kLeftShift;
  if (m & 2) flags |= kbflag::kAlt;
  if (m & 4) flags |= kbflag::kCtrl;
  return flags;
}

bool IsLetter(uint32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(uint32_t c) {
  return c >= '0' && c <= '9';
}
uint8_t AltDigit(uint32_t c) {
  // On the keyboard 0 follows 9, so it takes the tenth code of the row: '1' adds 0, '9' adds 8 and
  // '0' adds 9.
  return static_cast<uint8_t>(c == '0' ? scan::kAltDigit1 + 9 : scan::kAltDigit1 + (c - '1'));
}

constexpr char kPasteEnd[] = "\x1b[201~";
constexpr int kPasteEndLength = 6;
constexpr int kMaxCsiLength = 64;
constexpr int kMaxParams = 8;
// 2097152 lies above the last Unicode code point (1114111), and ten times it plus 9 still fits an
// int, so collecting digits cannot overflow.
constexpr int kMaxParamValue = 1 << 21;
constexpr PcKey kEscKey{27, 0};
constexpr uint8_t kPrefixCode = 29;  // Ctrl-]

}  // namespace

// The queue must not be empty; callers check HasEvent first.
KeyEvent KeyDecoder::Pop() {
  KeyEvent event = events_.front();
  events_.pop_front();
  return event;
}

void KeyDecoder::Push(const KeyEvent& event) {
  // When the queue is full the new event is dropped and the older ones keep their order.
  if (events_.size() < options_.maxQueued) events_.push_back(event);
}

// Only ASCII letters change; the scan code and other characters, accented letters included, pass
// through.
PcKey WithCapsLock(PcKey key) {
  if (key.code >= 'a' && key.code <= 'z') {
    key.code = static_cast<uint8_t>(key.code - 'a' + 'A');
  } else if (key.code >= 'A' && key.code <= 'Z') {
    key.code = static_cast<uint8_t>(key.code - 'A' + 'a');
  }
  return key;
}

// Pending Alt and an armed prefix are dropped too, so bad input does not alter the key that
// follows it.
void KeyDecoder::EmitInvalid() {
  altNext_ = false;
  prefixArmed_ = false;
  Push(KeyEvent{{}, 0, true});
}

// Every decoded key passes here, so the prefix key works with each way of typing a key.
void KeyDecoder::Emit(PcKey key, uint8_t flags) {
  // The prefix applies to exactly one key, so it is disarmed before the key is translated,
  // whatever the result.
  if (prefixArmed_) {
    prefixArmed_ = false;
    if (key == kEscKey) {
      Push({kEscKey, static_cast<uint8_t>(flags | kbflag::kCtrl)});
    } else if (key.code == 0 && key.scan >= scan::kF1 && key.scan <= scan::kF10) {
      // The offset from F1 is moved to the Alt row: prefix then F3 gives Alt+F3.
      Push({{0, static_cast<uint8_t>(key.scan - scan::kF1 + scan::kAltF1)},
            static_cast<uint8_t>(flags | kbflag::kAlt)});
    } else if (IsDigit(key.code)) {
      // '1' gives 0 and so F1, '9' gives F9 and '0' gives 9 and so F10.
      const uint8_t n = key.code == '0' ? 9 : key.code - '1';
      Push({{0, static_cast<uint8_t>(scan::kF1 + n)}, flags});
    } else if (key.code == kPrefixCode) {
      // Pressing the prefix key twice sends Ctrl-] itself, which could not be typed otherwise.
      Push({key, kbflag::kCtrl});
    } else if (IsLetter(key.code)) {
      Push({{0, scan::AltLetter(static_cast<char>(key.code))},
            static_cast<uint8_t>(flags | kbflag::kAlt)});
    } else if (key.code == 9) {
      Push(KeyEvent{{}, 0, false, false, true});
    } else {
      EmitInvalid();
    }
    return;
  }
  if (key.code == kPrefixCode) {
    // Nothing is queued yet, and Idle does not disarm it: the prefix waits for the next key
    // however long that takes.
    prefixArmed_ = true;
    return;
  }
  Push({key, flags});
}

// Consumes altNext_. With Alt, letters, digits and Backspace become pure scan codes with character
// 0; other characters keep their code and only gain the Alt flag.
void KeyDecoder::EmitChar(uint8_t code, uint8_t flags) {
  if (altNext_) {
    altNext_ = false;
    flags |= kbflag::kAlt;
    if (IsLetter(code)) return Emit({0, scan::AltLetter(static_cast<char>(code))}, flags);
    if (IsDigit(code)) return Emit({0, AltDigit(code)}, flags);
    if (code == 8) return Emit({0, 14}, flags);
  }
  Emit({code, 0}, flags);
}

// A key has one scan code, so with several modifiers Alt wins over Ctrl and Ctrl over Shift, while
// the flags still report all of them. Ctrl+Shift+Up gives the Ctrl code 141 with both flags.
void KeyDecoder::EmitSpecial(int special, int modifiers) {
  const uint8_t flags = FlagsOf(modifiers);
  const Scans s = ScansOf(special);
  uint8_t code = s.plain;
  if (flags & kbflag::kAlt) {
    code = s.alt;
  } else if (flags & kbflag::kCtrl) {
    code = s.ctrl;
  } else if (flags & kbflag::kLeftShift) {
    code = s.shift;
  }
  Emit({0, code}, flags);
}

// A key given as a character code and modifiers (kitty's CSI u, xterm's modifyOtherKeys).
void KeyDecoder::EmitExtendedChar(uint32_t code, int modifiers) {
  const uint8_t flags = FlagsOf(modifiers);
  const bool ctrl = flags & kbflag::kCtrl, alt = flags & kbflag::kAlt;
  const bool shift = flags & kbflag::kLeftShift;
  switch (code) {
    case 27:
      return Emit(kEscKey, flags);
    case 13:
      return Emit({13, 0}, flags);
    case 9:
      return shift ? Emit({0, scan::kShiftTab}, flags) : Emit({9, 0}, flags);
    case 8:
    case 127:
      return alt ? Emit({0, 14}, flags) : Emit({8, 0}, flags);
    default:
      break;
  }
  if (IsLetter(code)) {
    // The low five bits make the control character: 'c' is 0x63 and becomes 3. Ctrl is tested
    // before Alt, so with both held the control character wins.
    if (ctrl) return Emit({static_cast<uint8_t>(code & 0x1F), 0}, flags);
    if (alt) return Emit({0, scan::AltLetter(static_cast<char>(code))}, flags);
    // The sequence may name the unshifted letter along with Shift, so 'a' (97) becomes 'A' (65); a
    // letter already capital is left alone.
    if (shift && code >= 'a') code -= 'a' - 'A';
    return Emit({static_cast<uint8_t>(code), 0}, flags);
  }
  // These combinations stand for the NUL character, which the PC reports as a scan code with
  // character 0.
  if (ctrl && (code == ' ' || code == '@' || code == '2')) return Emit({0, scan::kCtrlAt}, flags);
  // '[' gives 27 and ']' gives 29, the prefix key, so the prefix also works when it arrives as an
  // extended sequence.
  if (ctrl && code >= '[' && code <= '_')
    return Emit({static_cast<uint8_t>(code & 0x1F), 0}, flags);
  if (alt && IsDigit(code)) return Emit({0, AltDigit(code)}, flags);
  if (code < 32) return Emit({static_cast<uint8_t>(code), 0}, flags);
  if (code >= 0xE000 && code < 0xF900) return;  // the protocol's own codes: lone modifiers etc.
  const int cp437 = UnicodeToCp437(code);
  if (cp437 < 0) return EmitInvalid();
  Emit({static_cast<uint8_t>(cp437), 0}, flags);
}

void KeyDecoder::Feed(uint8_t byte) {
  switch (state_) {
    case State::kGround:
      return Ground(byte);
    case State::kEscape:
      return EscapeByte(byte);
    case State::kCsi:
    case State::kCsiDiscard:
    case State::kLinuxFunction:
      return CsiByte(byte);
    case State::kSs3:
      return Ss3Byte(byte);
    case State::kPaste:
      return PasteByte(byte);
  }
}

void KeyDecoder::Ground(uint8_t byte) {
  // False means the byte did not continue the character: the broken one has been dealt with, and
  // this byte is handled below as fresh input.
  if (utf8Need_ > 0 && Utf8Byte(byte, false)) return;
  if (byte >= 0x80) {
    if (options_.utf8) {
      Utf8Byte(byte, false);
      return;
    }
    // Eighth-bit Alt: the terminal sets the top bit of the character.
    altNext_ = true;
    byte &= 0x7F;
    // 0x9B without its top bit is Esc. It is emitted as Alt with Esc here, since falling through
    // would start an escape sequence.
    if (byte == 0x1B) return EmitChar(27, 0);
  }
  if (byte == 0x1B) {
    state_ = State::kEscape;
    return;
  }
  if (byte == 0x00) {
    // Emit does not look at altNext_, so it is cleared here; otherwise Alt would stick to the next
    // character.
    altNext_ = false;
    return Emit({0, scan::kCtrlAt}, kbflag::kCtrl);
  }
  if (byte == 0x7F || byte == 0x08) return EmitChar(8, 0);
  // Tab and Enter have keys of their own, so they are taken out before the range below, which
  // marks its bytes as typed with Ctrl.
  if (byte == 0x09 || byte == 0x0D) return EmitChar(byte, 0);
  if (byte < 0x20) return EmitChar(byte, kbflag::kCtrl);
  EmitChar(byte, 0);
}

void KeyDecoder::EscapeByte(uint8_t byte) {
  if (byte == '[') {
    // All collection fields are reset here, so nothing of an earlier or abandoned sequence reaches
    // this one.
    state_ = State::kCsi;
    params_.clear();
    subParams_.clear();
    subIndex_ = 0;
    private_ = 0;
    intermediate_ = false;
    csiLength_ = 0;
    return;
  }
  if (byte == 'O') {
    state_ = State::kSs3;
    ss3Modifier_ = 0;
    return;
  }
  // The state stays kEscape, because the second Esc may itself begin a sequence.
  if (byte == 0x1B) {  // Esc pressed twice: the first one is a key
    Emit(kEscKey, 0);
    return;
  }
  state_ = State::kGround;
  // Esc before an ordinary byte means Alt. The state must already be kGround, since Ground may
  // change it.
  altNext_ = true;
  Ground(byte);
}

int KeyDecoder::Param(size_t index, int fallback) const {
  // -1 marks a parameter left empty. ESC [ ; 5 A collects {-1, 5}: the first falls back to 1, the
  // second gives Ctrl, so the key is Ctrl+Up.
  if (index >= params_.size() || params_[index] < 0) return fallback;
  return params_[index];
}

void KeyDecoder::CsiByte(uint8_t byte) {
  if (byte < 0x20 || byte >= 0x7F) {
    // A sequence cut off by another key: drop it and take the byte afresh.
    state_ = State::kGround;
    Ground(byte);
    return;
  }
  if (state_ == State::kLinuxFunction) {
    state_ = State::kGround;
    // The Linux console sends ESC [ [ A to E for F1 to F5, so C gives F3. Other bytes end the
    // sequence without a key.
    if (byte >= 'A' && byte <= 'E') EmitSpecial(kF1 + (byte - 'A'), 1);
    return;
  }
  const bool final = byte >= 0x40 && byte <= 0x7E;
  if (state_ == State::kCsiDiscard) {
    // An overlong sequence is swallowed up to its final byte, so its tail is not taken for typed
    // text.
    if (final) state_ = State::kGround;
    return;
  }
  if (++csiLength_ > kMaxCsiLength) {
    state_ = final ? State::kGround : State::kCsiDiscard;
    return;
  }
  if (byte == '[' && csiLength_ == 1) {
    state_ = State::kLinuxFunction;
    return;
  }
  if (byte >= '0' && byte <= '9') {
    if (params_.empty()) {
      // Both vectors grow together, keeping the entry of a sub-parameter at the index of its
      // parameter.
      params_.push_back(-1);
      subParams_.push_back(-1);
    }
    if (subIndex_ > 1) return;  // later sub-parameters are not needed
    int& value = subIndex_ == 1 ? subParams_.back() : params_.back();
    // The first digit replaces the -1 marker by starting from 0.
    value = std::min((value < 0 ? 0 : value) * 10 + (byte - '0'), kMaxParamValue);
    return;
  }
  if (byte == ';') {
    if (params_.empty()) {
      params_.push_back(-1);
      subParams_.push_back(-1);
    }
    if (params_.size() < kMaxParams) {
      params_.push_back(-1);
      subParams_.push_back(-1);
    }
    subIndex_ = 0;
    return;
  }
  if (byte == ':') {
    if (params_.empty()) {
      params_.push_back(-1);
      subParams_.push_back(-1);
    }
    ++subIndex_;
    return;
  }
  if (byte >= 0x3C && byte <= 0x3F) {
    // A marker counts only directly after ESC [; elsewhere it is skipped.
    if (csiLength_ == 1) private_ = byte;
    return;
  }
  if (byte < 0x30) {
    intermediate_ = true;
    return;
  }
  // Set before the dispatch, because DispatchCsi may switch to kPaste and that must last.
  state_ = State::kGround;
  DispatchCsi(byte);
}

// The cursor keys, Home, End and F1-F4 by their final letter, as CSI and SS3 both send them.
bool KeyDecoder::EmitLetterKey(uint8_t final, int modifiers) {
  static constexpr std::pair<char, int> kLetterKeys[] = {
      {'A', kUp},  {'B', kDown}, {'C', kRight}, {'D', kLeft}, {'H', kHome},
      {'F', kEnd}, {'P', kF1},   {'Q', kF2},    {'R', kF3},   {'S', kF4}};
  for (const auto& [letter, special] : kLetterKeys) {
    if (final == static_cast<uint8_t>(letter)) {
      EmitSpecial(special, modifiers);
      return true;
    }
  }
  return false;
}

void KeyDecoder::DispatchCsi(uint8_t final) {
  if (private_ != 0 || intermediate_) return;  // replies and reports, not keys
  const int first = Param(0, 1);
  const int modifiers = Param(1, 1);
  if (EmitLetterKey(final, modifiers)) return;
  switch (final) {
    case 'Z':
      return Emit({0, scan::kShiftTab}, kbflag::kLeftShift);
    case 'a':
      return EmitSpecial(kUp, 2);  // rxvt's shifted cursor keys
    case 'b':
      return EmitSpecial(kDown, 2);
    case 'c':
      return EmitSpecial(kRight, 2);
    case 'd':
      return EmitSpecial(kLeft, 2);
    case 'u': {
      // ESC [ 97 ; 5 : 3 u collects parameters {97, 5} and sub-parameters {-1, 3}; event type 3 is
      // a release and gives no key.
      if (subParams_.size() > 1 && subParams_[1] == 3) return;  // key release
      return EmitExtendedChar(static_cast<uint32_t>(Param(0, 0)), modifiers);
    }
    case '~':
    case '^':
    case '$':
    case '@':
      break;
    default:
      return;  // focus reports and the like
  }
  // In modifyOtherKeys form the character is the third parameter: ESC [ 27 ; 5 ; 99 ~ is Ctrl with
  // 'c' and gives code 3.
  if (final == '~' && first == 27) {
    return EmitExtendedChar(static_cast<uint32_t>(Param(2, 0)), modifiers);
  }
  if (final == '~' && first == 200) {
    // From here each byte goes to PasteByte until the end marker or the paste timeout.
    state_ = State::kPaste;
    pasteMatched_ = 0;
    pasteLastCr_ = false;
    return;
  }
  // rxvt marks the modifiers by the final byte.
  const int mods = final == '^' ? 5 : final == '$' ? 2 : final == '@' ? 6 : modifiers;
  int special = -1;
  switch (first) {
    case 1:
    case 7:
      special = kHome;
      break;
    case 2:
      special = kIns;
      break;
    case 3:
      special = kDel;
      break;
    case 4:
    case 8:
      special = kEnd;
      break;
    case 5:
      special = kPgUp;
      break;
    case 6:
      special = kPgDn;
      break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      // The numbering has gaps at 16 and 22, hence separate ranges: 15 gives F5, while 17 begins
      // again at F6 below, so 20 gives F9.
      special = kF1 + (first - 11);
      break;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      special = kF6 + (first - 17);
      break;
    case 23:
      special = kF11;
      break;
    case 24:
      special = kF12;
      break;
    default:
      return;
  }
  EmitSpecial(special, mods);
}

void KeyDecoder::Ss3Byte(uint8_t byte) {
  if (byte < 0x20 || byte >= 0x7F) {
    state_ = State::kGround;
    Ground(byte);
    return;
  }
  if (byte >= '0' && byte <= '9') {
    // The cap keeps a long run of digits from overflowing.
    ss3Modifier_ = std::min(ss3Modifier_ * 10 + (byte - '0'), 1000);
    return;
  }
  state_ = State::kGround;
  DispatchSs3(byte);
}

void KeyDecoder::DispatchSs3(uint8_t final) {
  // No digits means no modifier. ESC O 5 A gives 5 and so Ctrl+Up, scan code 141.
  const int modifiers = ss3Modifier_ > 0 ? ss3Modifier_ : 1;
  if (EmitLetterKey(final, modifiers)) return;
  switch (final) {
    case 'M':
      return Emit({13, 0}, 0);
    case 'a':
      return EmitSpecial(kUp, 5);  // rxvt's Ctrl+cursor keys
    case 'b':
      return EmitSpecial(kDown, 5);
    case 'c':
      return EmitSpecial(kRight, 5);
    case 'd':
      return EmitSpecial(kLeft, 5);
    default:
      break;
  }
  // The numeric keypad in application mode.
  static constexpr char kKeypad[] = "*+,-./0123456789";  // 'j' .. 'y'
  // The letters index the string in order: 'p' is 6 places after 'j' and gives '0', 'y' gives '9'.
  if (final >= 'j' && final <= 'y') Emit({static_cast<uint8_t>(kKeypad[final - 'j']), 0}, 0);
  if (final == 'X') Emit({'=', 0}, 0);
}

bool KeyDecoder::Utf8Byte(uint8_t byte, bool inPaste) {
  // Each continuation byte adds six bits: 0xC3 0xA9 starts with 3, and (3 << 6) | 0x29 is 0xE9.
  // The character is delivered when no more bytes are needed.
  if (utf8Need_ > 0) {
    if ((byte & 0xC0) != 0x80) {
      Utf8Broken(inPaste);
      return false;  // the byte starts something new
    }
    utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
    ++utf8Length_;
    if (--utf8Need_ > 0) return true;
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const char32_t cp = utf8Value_;
    // kSmallest is indexed by the byte count and rejects overlong forms: 0xE0 0x80 0x80 decodes to
    // 0, below the 0x800 that three bytes require. Surrogates and values past the end of Unicode
    // are refused as well.
    if (cp < kSmallest[utf8Length_] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      altNext_ = false;
      if (inPaste) return true;
      EmitInvalid();
      return true;
    }
    Character(cp, inPaste);
    return true;
  }
  if (byte < 0x80) return false;
  utf8Lead_ = byte;
  utf8Length_ = 1;
  if (byte >= 0xC2 && byte <= 0xDF) {
    utf8Need_ = 1;
    utf8Value_ = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    utf8Need_ = 2;
    utf8Value_ = byte & 0x0F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    utf8Need_ = 3;
    utf8Value_ = byte & 0x07;
  } else {
    // Stray continuation bytes, 0xC0, 0xC1 and anything above 0xF4 cannot start a character.
    Utf8Broken(inPaste);
  }
  return true;
}

// A byte that cannot be UTF-8 here. A lone lead byte of a letter is eighth-bit Alt
// (Alt-a arrives as 0xE1); anything else beeps.
void KeyDecoder::Utf8Broken(bool inPaste) {
  // Noted before the length is reset. Once a continuation byte has been accepted, the input was no
  // eighth-bit Alt key.
  const bool loneLead = utf8Length_ == 1;
  utf8Need_ = 0;
  utf8Length_ = 0;
  if (inPaste) return;
  const uint8_t base = utf8Lead_ & 0x7F;
  if (loneLead && IsLetter(base)) {
    altNext_ = true;
    EmitChar(base, 0);
    return;
  }
  EmitInvalid();
}

void KeyDecoder::Character(char32_t codePoint, bool inPaste) {
  const int cp437 = UnicodeToCp437(codePoint);
  if (inPaste) {
    // Pushed without passing Emit, so pasted text cannot arm or use the prefix; characters outside
    // the code page vanish without an invalid event.
    if (cp437 >= 0) Push({{static_cast<uint8_t>(cp437), 0}, 0, false, true});
    return;
  }
  if (cp437 < 0) return EmitInvalid();
  EmitChar(static_cast<uint8_t>(cp437), 0);
}

void KeyDecoder::PasteByte(uint8_t byte) {
  if (static_cast<char>(byte) == kPasteEnd[pasteMatched_]) {
    // Bytes that match the end marker are held back as a mere count, since their values can be
    // read again from kPasteEnd.
    if (++pasteMatched_ == kPasteEndLength) {
      state_ = State::kGround;
      pasteMatched_ = 0;
      utf8Need_ = 0;
      utf8Length_ = 0;
    }
    return;
  }
  if (pasteMatched_ > 0) {  // what looked like the end marker was text
    const int held = pasteMatched_;
    pasteMatched_ = 0;
    // After ESC [ 2 and then x, the three held bytes are replayed, of which PasteText drops the
    // Esc, and "[2x" is pasted.
    for (int i = 0; i < held; ++i) PasteText(static_cast<uint8_t>(kPasteEnd[i]));
    // The byte is tried again because it may start the real marker. With pasteMatched_ at 0 this
    // recurses only once.
    PasteByte(byte);
    return;
  }
  PasteText(byte);
}

// Pasted text is typed text: no sequences, no prefix key; line ends become Enter.
void KeyDecoder::PasteText(uint8_t byte) {
  if (utf8Need_ > 0 || byte >= 0x80) {
    if (!options_.utf8) return Character(byte, true);  // Latin-1
    // On false the unfinished character was dropped, and this byte goes on as plain text.
    if (Utf8Byte(byte, true)) return;
  }
  // A CR LF pair gives one Enter: the CR sends it and the LF is skipped. A lone LF sends its own.
  if (byte == '\r' || (byte == '\n' && !pasteLastCr_)) Push({{13, 0}, 0, false, true});
  pasteLastCr_ = byte == '\r';
  if (byte == '\t') Push({{9, 0}, 0, false, true});
  if (byte >= 0x20 && byte < 0x7F) Push({{byte, 0}, 0, false, true});
}

void KeyDecoder::Idle(double seconds) {
  if (state_ == State::kPaste) {
    // Held marker bytes and a half-read character are discarded, so later input is decoded as keys
    // again.
    if (seconds >= options_.pasteTimeout) {
      state_ = State::kGround;
      pasteMatched_ = 0;
      utf8Need_ = 0;
    }
    return;
  }
  if (seconds < options_.escapeTimeout) return;
  switch (state_) {
    case State::kEscape:
      state_ = State::kGround;
      Emit(kEscKey, 0);
      return;
    case State::kCsi:
      state_ = State::kGround;
      // With something already collected, the sequence was cut off and is dropped without a key.
      if (csiLength_ == 0) {  // ESC [ alone: Alt-[
        altNext_ = true;
        EmitChar('[', 0);
      }
      return;
    case State::kSs3:
      state_ = State::kGround;
      if (ss3Modifier_ == 0) {  // ESC O alone: Alt-O
        altNext_ = true;
        EmitChar('O', 0);
      }
      return;
    case State::kCsiDiscard:
    case State::kLinuxFunction:
      state_ = State::kGround;
      return;
    default:
      break;
  }
  // This is how a single eighth-bit Alt letter is completed: 0xE1 waits for two more bytes, and
  // when none come it becomes Alt-a.
  if (utf8Need_ > 0) Utf8Broken(false);
}

}  // namespace zel::platform::terminal
