#pragma once
// The simulator's script: what each dialled number answers and what the remote does once
// connected. One directive a line; see README.md.
#include <map>
#include <string>
#include <vector>

namespace zel::modemsim {

enum class DialResult { kConnect, kBusy, kNoAnswer, kNoDialtone, kNoCarrier };

struct Answer {
  DialResult result = DialResult::kConnect;
  int rate = 1200;
};

struct Step {
  enum class Kind {
    kSend,
    kExpect,
    kWait,
    kStreamFile,
    kStreamRandom,
    kFlow,
    kEcho,
    kDrop,
    kVanish
  };
  Kind kind = Kind::kSend;
  std::string text;    // send, expect: the bytes; stream file: the path
  double seconds = 0;  // wait; expect: its time-out (0: none)
  size_t count = 0;    // stream random: how many bytes
  int baud = 0;        // streams: the pace (0: as fast as the line takes them)
  unsigned seed = 1;   // stream random
  bool on = true;      // flow honour / ignore, echo on / off
};

struct Script {
  std::map<std::string, Answer> numbers;  // dialled digits -> answer
  Answer otherNumbers;                    // "default"
  double dialSeconds = 2.0;               // "dial-delay"
  std::vector<Step> remote;               // played after every CONNECT
};

// Reads a script; throws std::runtime_error naming the line of a bad directive.
Script ParseScript(const std::string& text);
// "\r\n", "\x1b", "\"" in a quoted text.
std::string Unescape(const std::string& quoted);
// The bytes as a quoted text with those escapes, for the log.
std::string Escape(const std::string& bytes);

}  // namespace zel::modemsim
