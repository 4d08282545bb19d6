/*
 * Turns a script's text into the answers for dialled numbers and the list of steps the remote
 * plays. ParseScript takes one directive a line: the setting verbs fill the Script and move on,
 * the others build a Step that is appended in file order. Bad throws at the first faulty line, so
 * no half-read script is returned. Escape and Unescape convert between raw bytes and quoted text,
 * and Unescape undoes what Escape does inside the quotes.
 */
#include "tools/modemsim/script.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace zel::modemsim {

namespace {

// Marked noreturn, so callers need no return or else branch after it.
[[noreturn]] void Bad(int line, const std::string& what) {
  throw std::runtime_error("script line " + std::to_string(line) + ": " + what);
}

Answer ParseAnswer(std::istringstream& words, int line) {
  std::string result;
  words >> result;
  Answer answer;
  if (result == "connect") {
    answer.result = DialResult::kConnect;
    if (!(words >> answer.rate) || answer.rate <= 0) Bad(line, "connect needs a rate");
  } else if (result == "busy") {
    answer.result = DialResult::kBusy;
  } else if (result == "no-answer") {
    answer.result = DialResult::kNoAnswer;
  } else if (result == "no-dialtone") {
    answer.result = DialResult::kNoDialtone;
  } else if (result == "no-carrier") {
    answer.result = DialResult::kNoCarrier;
  } else {
    Bad(line, "unknown answer " + result);
  }
  return answer;
}

// The quoted text that follows in `rest`.
std::string Quoted(const std::string& rest, int line, std::string* after = nullptr) {
  const size_t open = rest.find('"');
  size_t close = open == std::string::npos ? open : open + 1;
  while (close != std::string::npos && close < rest.size() && rest[close] != '"') {
    // Skips a backslash together with the character after it, so an escaped quote does not end the
    // text: "a\"b" 5 gives a"b and leaves the 5 for `after`. A backslash at the end can carry
    // close past the size, hence the >= below.
    close += rest[close] == '\\' ? 2 : 1;
  }
  if (open == std::string::npos || close >= rest.size()) Bad(line, "a quoted text is missing");
  if (after) *after = rest.substr(close + 1);
  return Unescape(rest.substr(open + 1, close - open - 1));
}

}  // namespace

std::string Unescape(const std::string& quoted) {
  std::string out;
  for (size_t i = 0; i < quoted.size(); ++i) {
    // A lone backslash at the end stays as it is.
    if (quoted[i] != '\\' || i + 1 == quoted.size()) {
      out += quoted[i];
      continue;
    }
    const char c = quoted[++i];
    switch (c) {
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'x':
        if (i + 2 < quoted.size() && std::isxdigit(static_cast<unsigned char>(quoted[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(quoted[i + 2]))) {
          // Two hex digits were checked above, so stoi cannot throw: \x1b gives 27.
          out += static_cast<char>(std::stoi(quoted.substr(i + 1, 2), nullptr, 16));
          i += 2;
        }
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Escape(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : bytes) {
    // Unsigned, so that the shift gives an index from 0 to 15 for bytes from 0x80 up as well: 0x9b
    // becomes \x9b.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u >= 0x7f) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

Script ParseScript(const std::string& text) {
  Script script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counts blank and # lines too, so the number in an error matches the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    Step step;
    std::string rest;
    // Keeps the line as it stands after the verb, since Quoted needs the spaces inside the quotes.
    std::getline(words, rest);
    std::istringstream args(rest);
    if (verb == "number") {
      std::string digits;
      args >> digits;
      if (digits.empty()) Bad(number, "number needs its digits");
      // The key has to be written as Modem::Execute collects it, with digits, * and # but no
      // hyphens or brackets. A repeated number replaces the earlier answer.
      script.numbers[digits] = ParseAnswer(args, number);
      continue;
    }
    if (verb == "default") {
      script.otherNumbers = ParseAnswer(args, number);
      continue;
    }
    if (verb == "dial-delay") {
      if (!(args >> script.dialSeconds) || script.dialSeconds < 0)
        Bad(number, "dial-delay SECONDS");
      continue;
    }
    if (verb == "send") {
      step.kind = Step::Kind::kSend;
      step.text = Quoted(rest, number);
    } else if (verb == "expect") {
      step.kind = Step::Kind::kExpect;
      std::string after;
      step.text = Quoted(rest, number, &after);
      std::istringstream timeout(after);
      // A missing time-out leaves 0, which Modem::StartStep takes as none.
      timeout >> step.seconds;
    } else if (verb == "wait") {
      step.kind = Step::Kind::kWait;
      if (!(args >> step.seconds) || step.seconds < 0) Bad(number, "wait SECONDS");
    } else if (verb == "stream") {
      std::string what;
      args >> what;
      if (what == "file") {
        step.kind = Step::Kind::kStreamFile;
        if (!(args >> step.text >> step.baud)) Bad(number, "stream file PATH BAUD");
      } else if (what == "random") {
        step.kind = Step::Kind::kStreamRandom;
        if (!(args >> step.count >> step.baud)) Bad(number, "stream random COUNT BAUD");
        std::string seedWord;
        // Without a seed the Step default of 1 holds, so such streams repeat as well.
        if (args >> seedWord) {
          if (seedWord != "seed" || !(args >> step.seed)) Bad(number, "stream random ... seed N");
        }
      } else {
        Bad(number, "stream file or stream random");
      }
      // 0 passes and means that the stream is not paced.
      if (step.baud < 0) Bad(number, "a negative baud rate");
    } else if (verb == "flow") {
      std::string how;
      args >> how;
      if (how != "honour" && how != "ignore") Bad(number, "flow honour or flow ignore");
      step.kind = Step::Kind::kFlow;
      step.on = how == "honour";
    } else if (verb == "echo") {
      std::string how;
      args >> how;
      if (how != "on" && how != "off") Bad(number, "echo on or echo off");
      step.kind = Step::Kind::kEcho;
      step.on = how == "on";
    } else if (verb == "drop") {
      step.kind = Step::Kind::kDrop;
    } else if (verb == "vanish") {
      step.kind = Step::Kind::kVanish;
    } else {
      Bad(number, "unknown directive " + verb);
    }
    script.remote.push_back(step);
  }
  return script;
}

}  // namespace zel::modemsim
