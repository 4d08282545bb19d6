// The key decoder fed with the byte sequences real terminals send.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel::platform::terminal {
namespace {

using kbflag::kAlt;
using kbflag::kCtrl;
using kbflag::kLeftShift;

// Builds a key that carries a character: code holds the character or control code and scan stays
// 0, so Ctrl-S is Key(19, kCtrl).
KeyEvent Key(uint8_t code, uint8_t flags = 0) {
  return {{code, 0}, flags, false};
}
// Builds a key without a character: code stays 0 and the scan code tells which key it is. Some
// combinations have scan codes of their own, so Ctrl-Left is Ext(115, kCtrl) and not
// Ext(scan::kLeft, kCtrl).
KeyEvent Ext(uint8_t scan, uint8_t flags = 0) {
  return {{0, scan}, flags, false};
}
// A key of a bracketed paste: the editor inserts it instead of taking it as typed.
KeyEvent Pasted(uint8_t code) {
  KeyEvent event = Key(code);
  event.pasted = true;
  return event;
}
// The event expected for input that has no key. The tables call it a beep, and it still takes its
// place in order among the other events.
KeyEvent Invalid() {
  return {{}, 0, true};
}

// Feeds the bytes, lets the Esc timeout pass, and returns every key.
std::vector<KeyEvent> Decode(const std::string& bytes, KeyDecoder::Options options = {}) {
  KeyDecoder decoder(options);
  decoder.Feed(bytes);
  // Idle takes seconds. 1.5 outlasts both the short wait after an Esc and the quiet second that
  // ends an open paste, so nothing is still held back when the queue is read.
  decoder.Idle(1.5);
  std::vector<KeyEvent> keys;
  while (decoder.HasEvent()) keys.push_back(decoder.Pop());
  return keys;
}

// Text for failure messages, with flags in decimal: Ctrl-Left reads "(0,115,f" and then the value
// of kCtrl. The pasted mark is not printed, so Key('a') and Pasted('a') look alike here although
// they compare as different.
std::string Describe(const std::vector<KeyEvent>& keys) {
  std::string text;
  for (const KeyEvent& k : keys) {
    text += k.invalid ? "invalid "
                      : "(" + std::to_string(k.key.code) + "," + std::to_string(k.key.scan) + ",f" +
                            std::to_string(k.flags) + ") ";
  }
  return text;
}

struct Case {
  const char* what;
  // A std::string rather than a const char*, because Ctrl-Space arrives as a single zero byte,
  // which would end a C string before it began.
  std::string bytes;
  std::vector<KeyEvent> keys;
};

// Byte 0x1d, Ctrl-], acts as a prefix that changes the meaning of the key after it. With digits it
// gives function keys: 9 becomes scan 58 + 9 = 67, F9, while 0 counts as ten and becomes 68, F10.
// Prefix and Esc give Ctrl+Esc at once, but when the ESC goes on as a sequence, as in ESC O P, the
// prefix applies to the decoded key and gives Alt-F1.
TEST(KeyDecoder, TerminalSequencesBecomePcKeys) {
  // The modifier number in a sequence is 1 plus a bit mask of Shift 1, Alt 2 and Ctrl 4, so 2 is
  // Shift, 3 is Alt and 5 is Ctrl. Alt-F9 as ESC [20;3~ is thus scan 104 + 8 = 112, eight keys on
  // from Alt-F1. Some literals are split in two because a hex escape takes in every hex digit that
  // follows: "\x1b1" would be one oversized character instead of ESC and 1.
  const std::vector<Case> cases = {
      {"plain letters and digits", "aZ7", {Key('a'), Key('Z'), Key('7')}},
      {"Enter as CR", "\r", {Key(13)}},
      {"Backspace as DEL", "\x7f", {Key(8)}},
      {"Backspace as BS", "\x08", {Key(8)}},
      {"Tab", "\t", {Key(9)}},
      {"Ctrl-S, Ctrl-Q, Ctrl-C, Ctrl-D arrive as keys",
       "\x13\x11\x03\x04",
       {Key(19, kCtrl), Key(17, kCtrl), Key(3, kCtrl), Key(4, kCtrl)}},
      {"Ctrl-Space", std::string(1, '\0'), {Ext(3, kCtrl)}},
      {"CSI cursor keys",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {Ext(scan::kUp), Ext(scan::kDown), Ext(scan::kRight), Ext(scan::kLeft)}},
      {"SS3 cursor keys", "\x1bOA\x1bOD", {Ext(scan::kUp), Ext(scan::kLeft)}},
      {"Home and End, CSI and SS3",
       "\x1b[H\x1b[F\x1bOH\x1bOF",
       {Ext(scan::kHome), Ext(scan::kEnd), Ext(scan::kHome), Ext(scan::kEnd)}},
      {"Home and End as 1~ 4~ 7~ 8~",
       "\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       {Ext(scan::kHome), Ext(scan::kEnd), Ext(scan::kHome), Ext(scan::kEnd)}},
      {"Ins Del PgUp PgDn",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {Ext(scan::kIns), Ext(scan::kDel), Ext(scan::kPgUp), Ext(scan::kPgDn)}},
      {"F1-F4 as SS3",
       "\x1bOP\x1bOQ\x1bOR\x1bOS",
       {Ext(scan::kF1), Ext(scan::kF2), Ext(scan::kF3), Ext(scan::kF4)}},
      {"F1 F5 F9 F10 as CSI ~",
       "\x1b[11~\x1b[15~\x1b[20~\x1b[21~",
       {Ext(scan::kF1), Ext(scan::kF5), Ext(scan::kF9), Ext(scan::kF10)}},
      {"Linux console F1 and F5", "\x1b[[A\x1b[[E", {Ext(scan::kF1), Ext(scan::kF5)}},
      {"xterm Ctrl-arrows", "\x1b[1;5D\x1b[1;5C", {Ext(115, kCtrl), Ext(116, kCtrl)}},
      {"xterm Ctrl-Home Ctrl-End", "\x1b[1;5H\x1b[1;5F", {Ext(119, kCtrl), Ext(117, kCtrl)}},
      {"xterm Ctrl-PgUp Ctrl-PgDn", "\x1b[5;5~\x1b[6;5~", {Ext(132, kCtrl), Ext(118, kCtrl)}},
      {"SS3 with modifier (ESC O 5 D)", "\x1bO5D", {Ext(115, kCtrl)}},
      {"rxvt Ctrl-arrows and Ctrl-PgUp",
       "\x1bOd\x1bOc\x1b[5^",
       {Ext(115, kCtrl), Ext(116, kCtrl), Ext(132, kCtrl)}},
      {"Shift-F1 Ctrl-F1 Alt-F1",
       "\x1b[1;2P\x1b[1;5P\x1b[1;3P",
       {Ext(84, kLeftShift), Ext(94, kCtrl), Ext(104, kAlt)}},
      {"Alt-F9 as CSI 20;3~", "\x1b[20;3~", {Ext(112, kAlt)}},
      {"Shift-Tab", "\x1b[Z", {Ext(15, kLeftShift)}},
      {"ESC-prefixed Alt letters", "\x1bs\x1bM", {Ext(31, kAlt), Ext(50, kAlt)}},
      {"ESC-prefixed Alt digit",
       "\x1b"
       "1",
       {Ext(120, kAlt)}},
      {"xterm modifyOtherKeys Ctrl+Esc", "\x1b[27;5;27~", {Key(27, kCtrl)}},
      {"modifyOtherKeys Ctrl-A and Alt-S",
       "\x1b[27;5;97~\x1b[27;3;115~",
       {Key(1, kCtrl), Ext(31, kAlt)}},
      {"kitty Esc and Ctrl+Esc", "\x1b[27u\x1b[27;5u", {Key(27), Key(27, kCtrl)}},
      {"kitty Alt-M, Ctrl-S, Enter",
       "\x1b[109;3u\x1b[115;5u\x1b[13u",
       {Ext(50, kAlt), Key(19, kCtrl), Key(13)}},
      {"kitty release events are not keys", "\x1b[97;5:3u", {}},
      {"kitty lone modifier keys are not keys", "\x1b[57441;2u", {}},
      {"UTF-8 text in code page 437", "\xc3\xa9\xc3\x9c\xc2\xbd", {Key(130), Key(154), Key(171)}},
      {"UTF-8 without a code page 437 form beeps",
       "\xe2\x82\xac"
       "a",
       {Invalid(), Key('a')}},
      {"invalid UTF-8 beeps and goes on",
       "\x80\xff"
       "b",
       {Invalid(), Invalid(), Key('b')}},
      {"overlong UTF-8 beeps", "\xc0\xaf", {Invalid(), Invalid()}},
      {"eighth-bit Alt letters", "\xe1x\xf3", {Ext(30, kAlt), Key('x'), Ext(31, kAlt)}},
      {"bracketed paste is text",
       "\x1b[200~ab\x1b[A\r\nc\x1b[201~d",
       {Pasted('a'), Pasted('b'), Pasted('['), Pasted('A'), Pasted(13), Pasted('c'), Key('d')}},
      {"paste: LF alone is Enter, UTF-8 decoded",
       "\x1b[200~x\ny\xc3\xa9\x1b[201~",
       {Pasted('x'), Pasted(13), Pasted('y'), Pasted(130)}},
      {"paste: a tab is kept as a pasted key", "\x1b[200~\t\x1b[201~\t", {Pasted(9), Key(9)}},
      {"prefix then Esc is Ctrl+Esc", "\x1d\x1b", {Key(27, kCtrl)}},
      {"prefix then F1 is Alt-F1", "\x1d\x1bOP", {Ext(104, kAlt)}},
      {"prefix then digit is a function key",
       "\x1d"
       "9\x1d"
       "0",
       {Ext(67), Ext(68)}},
      {"prefix twice is Ctrl-] itself", "\x1d\x1d", {Key(29, kCtrl)}},
      {"prefix then a letter is Alt and the letter", "\x1dq\x1dL", {Ext(16, kAlt), Ext(38, kAlt)}},
      {"prefix then Tab switches Caps Lock off",
       "\x1d\tx",
       {KeyEvent{{}, 0, false, false, true}, Key('x')}},
      {"prefix then another key beeps", "\x1d,", {Invalid()}},
      {"unknown CSI finals are ignored", "\x1b[I\x1b[O\x1b[99~x", {Key('x')}},
      {"replies with private markers are ignored", "\x1b[?1u\x1b[>0;95;0cz", {Key('z')}},
      {"a cut-off sequence gives way to the next key", "\x1b[1;\x1b[A", {Ext(scan::kUp)}},
      {"garbage: an over-long CSI is dropped", "\x1b[" + std::string(100, '1') + "~q", {Key('q')}},
      {"Esc Esc is two Esc keys", "\x1b\x1b", {Key(27), Key(27)}},
  };
  // Decode makes a new decoder for each case, so an open paste or a pending prefix cannot leak
  // into the next one.
  for (const Case& c : cases) {
    const std::vector<KeyEvent> got = Decode(c.bytes);
    EXPECT_EQ(got, c.keys) << c.what << ": got " << Describe(got);
  }
}

TEST(KeyDecoder, CapsLockSwapsTheCaseOfLettersAsThePcDoes) {
  // The expected value stands in parentheses because the preprocessor would otherwise split the
  // macro's arguments at the comma inside the braces.
  EXPECT_EQ(WithCapsLock({'a', 0}), (PcKey{'A', 0}));
  EXPECT_EQ(WithCapsLock({'Q', 0}), (PcKey{'q', 0}));
  EXPECT_EQ(WithCapsLock({'5', 0}), (PcKey{'5', 0}));
  // Scan 30 is the A key, but with code 0 there is no letter whose case could change, so Alt-A
  // passes through as it is.
  EXPECT_EQ(WithCapsLock({0, 30}), (PcKey{0, 30}));
}

// An ESC byte may be the Esc key or the start of a sequence, and only time tells them apart. The
// decoder holds it, and Waiting() reports that a timeout is still needed to settle it.
TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder decoder;
  decoder.Feed(0x1b);
  decoder.Idle(0.010);
  EXPECT_FALSE(decoder.HasEvent());
  EXPECT_TRUE(decoder.Waiting());
  decoder.Idle(0.031);
  ASSERT_TRUE(decoder.HasEvent());
  EXPECT_EQ(decoder.Pop(), Key(27));
  EXPECT_FALSE(decoder.Waiting());

  // Within the timeout the ESC starts a sequence.
  decoder.Feed(0x1b);
  decoder.Idle(0.010);
  // The held ESC joins these two bytes, so one Up key comes out and not Esc, '[' and 'A'.
  decoder.Feed("[A");
  ASSERT_TRUE(decoder.HasEvent());
  EXPECT_EQ(decoder.Pop(), Ext(scan::kUp));
}

TEST(KeyDecoder, CutOffSequencesNeverHang) {
  // ESC [ alone is Alt-[; ESC O alone is Alt-O; a cut-off UTF-8 character beeps.
  EXPECT_EQ(Decode("\x1b["), (std::vector<KeyEvent>{Key('[', kAlt)}));
  EXPECT_EQ(Decode("\x1bO"), (std::vector<KeyEvent>{Ext(24, kAlt)}));
  // Two of the three bytes of a character make one beep together, whereas stray bytes such as 0x80
  // 0xff beep once each.
  EXPECT_EQ(Decode("\xe2\x82"), (std::vector<KeyEvent>{Invalid()}));
  // With parameters already read this can no longer be a typed Alt key, so it is dropped without
  // any event.
  EXPECT_EQ(Decode("\x1b[1;5"), (std::vector<KeyEvent>{}));
  // A paste whose end never comes stops being a paste after a quiet second.
  KeyDecoder decoder;
  decoder.Feed("\x1b[200~a");
  decoder.Idle(1.5);
  // If the paste were still open, this would come out as the pasted characters '[' and 'A', as in
  // the bracketed paste case of the table.
  decoder.Feed("\x1b[A");
  std::vector<KeyEvent> keys;
  while (decoder.HasEvent()) keys.push_back(decoder.Pop());
  EXPECT_EQ(keys, (std::vector<KeyEvent>{Pasted('a'), Ext(scan::kUp)}));
}

TEST(KeyDecoder, PastedBurstIsBoundedAndRandomBytesAreSafe) {
  KeyDecoder::Options options;
  options.maxQueued = 100;
  // Decode takes keys out only after all bytes are fed, so the 10000 characters meet the limit and
  // 100 events remain.
  EXPECT_EQ(Decode("\x1b[200~" + std::string(10000, 'x') + "\x1b[201~", options).size(), 100u);

  // Pseudo-random bytes: the decoder must neither crash nor stay waiting after the timeout.
  uint32_t seed = 12345;
  KeyDecoder decoder;
  for (int i = 0; i < 200000; ++i) {
    // Unsigned arithmetic wraps around at 32 bits by definition, so the fixed seed gives the same
    // bytes in every run and a failure can be repeated.
    seed = seed * 1103515245 + 12345;
    // Takes bits 16 to 23, since the lowest bits of such a generator repeat after a short period.
    decoder.Feed(static_cast<uint8_t>(seed >> 16));
    while (decoder.HasEvent()) decoder.Pop();
  }
  // The stream can break off anywhere, even within a sequence or a paste. Each of these waits is
  // longer than the paste's quiet second.
  decoder.Idle(2.0);
  decoder.Idle(2.0);
  EXPECT_FALSE(decoder.Waiting());
}

TEST(KeyDecoder, EighthBitAltWithoutUtf8) {
  KeyDecoder::Options options;
  options.utf8 = false;
  // Without UTF-8 each byte stands for itself: 0xe1 is 'a' (0x61) with the top bit set and 0xed is
  // 'm' (0x6d), so they are Alt-A and Alt-M. With UTF-8 on, both could begin a longer character.
  EXPECT_EQ(Decode("\xe1\xed", options), (std::vector<KeyEvent>{Ext(30, kAlt), Ext(50, kAlt)}));
}

}  // namespace
}  // namespace zel::platform::terminal
