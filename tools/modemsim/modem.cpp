/*
 * Plays a modem as a state machine fed with program bytes and times: a byte is command text, the
 * end of a dial or data for the remote, depending on state_. Replies gather in out_, and
 * TakeOutput hands them out ahead of paced stream bytes. No clock is read; time comes in as `now`,
 * and NextEvent tells the caller when Advance has work again. Connect starts the scripted remote
 * at its first step, and RunRemote plays it while connected_ holds. Call Advance before
 * FromProgram, so that dials and escapes already due are settled before new bytes count.
 */
#include "tools/modemsim/modem.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

namespace zel::modemsim {

namespace {

constexpr char kXon = 17, kXoff = 19;
constexpr double kCommaSeconds = 2.0;  // S8

bool IsDialCharacter(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || c == 'T' || c == 'P' || c == ',' ||
         c == 'W' || c == ';' || c == ' ' || c == '-' || c == '(' || c == ')' || c == '*' ||
         c == '#';
}

}  // namespace

// The whole text must match, so "CONNECT 1200" gives 5 and does not stop at the plain "CONNECT".
// Unlisted words give 1 whatever they say, so a new result that is no connection needs its own
// entry.
int ResultCode(const std::string& words) {
  static const std::pair<const char*, int> kCodes[] = {{"OK", 0},
                                                       {"CONNECT", 1},
                                                       {"RING", 2},
                                                       {"NO CARRIER", 3},
                                                       {"ERROR", 4},
                                                       {"CONNECT 1200", 5},
                                                       {"NO DIALTONE", 6},
                                                       {"BUSY", 7},
                                                       {"NO ANSWER", 8},
                                                       {"CONNECT 2400", 10},
                                                       {"CONNECT 4800", 11},
                                                       {"CONNECT 9600", 12},
                                                       {"CONNECT 19200", 14}};
  for (const auto& [text, code] : kCodes) {
    if (words == text) return code;
  }
  return 1;  // CONNECT at a rate without a code of its own
}

Modem::Modem(Script script) : script_(std::move(script)) {}

void Modem::Log(double now, std::string text) {
  log_.push_back({now, std::move(text)});
}

std::vector<LogEntry> Modem::TakeLog() {
  return std::exchange(log_, {});
}

void Modem::Result(double now, int code, const std::string& words) {
  Log(now, "result " + Escape(words));
  // Checked after the log call, so the log holds the result even under Q1.
  if (quiet_) return;
  out_ += verbose_ ? "\r\n" + words + "\r\n" : std::to_string(code) + "\r";
}

void Modem::ConnectResult(double now) {
  const std::string words = rate_ == 300 ? "CONNECT" : "CONNECT " + std::to_string(rate_);
  Result(now, ResultCode(words), words);
}

// These values repeat the member initialisers in modem.h, so change both together. The connection
// and state_ stay as they are; callers that must drop the line call HangUp themselves.
void Modem::Reset() {
  echo_ = true;
  verbose_ = true;
  quiet_ = false;
  followCarrier_ = true;
  dtrMode_ = 2;
  halfDuplex_ = false;
  escapeChar_ = '+';
  guardFiftieths_ = 50;
}

void Modem::FromProgram(std::string_view bytes, double now) {
  if (vanished_ || bytes.empty()) return;
  Log(now, "rx " + Escape(std::string(bytes)));
  // state_ is looked at afresh for each byte, since one may change it for the next: while
  // connected, the return in "ATO\rhi" goes online and "hi" already reaches the remote.
  for (char c : bytes) {
    switch (state_) {
      case State::kCommand:
        CommandByte(c, now);
        break;
      case State::kDialling:
        // Any byte while dialling aborts the call.
        state_ = State::kCommand;
        Result(now, 3, "NO CARRIER");
        break;
      case State::kOnline:
        OnlineByte(c, now);
        break;
    }
  }
}

void Modem::CommandByte(char c, double now) {
  if (echo_) out_ += c;
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!inCommand_) {
    if (sawA_ && upper == 'T') {
      inCommand_ = true;
      line_.clear();
    }
    // Any byte other than A clears the flag, so "AAT" starts a command and "AXT" does not.
    sawA_ = upper == 'A';
    return;
  }
  if (c == '\r') {
    inCommand_ = false;
    sawA_ = false;
    Execute(line_, now);
    return;
  }
  if (c == 8) {
    if (!line_.empty()) line_.pop_back();
    return;
  }
  if (c == '\n' || c == ' ') return;
  if (line_.size() < 80) line_ += upper;
}

// Runs the commands of one line from left to right. The first bad one answers ERROR and stops;
// those before it keep their effect. OK comes once at the end, also for a bare AT, while O and D
// return early because they bring a result of their own.
void Modem::Execute(const std::string& line, double now) {
  size_t i = 0;
  // Reads digits at i and moves past them. Without a digit it gives the fallback, so E means E0;
  // above 255 it gives -1, which also stops the value before it can overflow.
  auto number = [&](int fallback) {
    if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return fallback;
    int value = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
      value = value * 10 + (line[i++] - '0');
      if (value > 255) return -1;
    }
    return value;
  };
  auto error = [&] { Result(now, 4, "ERROR"); };
  while (i < line.size()) {
    const char command = line[i++];
    int value = 0;
    switch (command) {
      case 'E':
      case 'V':
      case 'Q':
      case 'F':
        value = number(0);
        if (value != 0 && value != 1) return error();
        if (command == 'E') echo_ = value == 1;
        if (command == 'V') verbose_ = value == 1;
        if (command == 'Q') quiet_ = value == 1;
        // F runs opposite to E: F0 turns the local copy of online bytes on, F1 turns it off.
        if (command == 'F') halfDuplex_ = value == 0;
        break;
      case 'Z':
        number(0);
        Reset();
        if (connected_) HangUp(now, false);
        break;
      case 'H':
        if (number(0) != 0) return error();
        if (connected_) HangUp(now, false);
        break;
      case 'O':
        number(0);
        if (!connected_) return error();
        state_ = State::kOnline;
        ConnectResult(now);
        return;
      case '&': {
        if (i >= line.size()) return error();
        const char which = line[i++];
        value = number(0);
        if (which == 'F' && value == 0) {
          Reset();
        } else if (which == 'C' && (value == 0 || value == 1)) {
          followCarrier_ = value == 1;
        } else if (which == 'D' && value >= 0 && value <= 3) {
          dtrMode_ = value;
        } else {
          return error();
        }
        break;
      }
      case 'S': {
        const int reg = number(-1);
        if (reg < 0 || i >= line.size()) return error();
        if (line[i] == '?') {
          ++i;
          // Registers other than 2 and 12 show 0; S0, S7 and S8 accept a value but store none.
          const int shown = reg == 2 ? escapeChar_ : reg == 12 ? guardFiftieths_ : 0;
          out_ += verbose_ ? "\r\n" + std::to_string(shown) + "\r\n" : std::to_string(shown) + "\r";
          break;
        }
        if (line[i++] != '=') return error();
        value = number(0);
        if (value < 0) return error();
        if (reg == 2) {
          escapeChar_ = value;
        } else if (reg == 12) {
          guardFiftieths_ = value;
        } else if (reg != 0 && reg != 7 && reg != 8) {
          return error();
        }
        break;
      }
      // Takes the rest of the line as the dial string. With the default delay of 2 seconds,
      // "DT9,555" looks up "9555" and answers after 4 seconds: T merely passes the check, and the
      // comma adds its time.
      case 'D': {
        std::string digits;
        double delay = script_.dialSeconds;
        returnToCommand_ = false;
        for (; i < line.size(); ++i) {
          const char c = line[i];
          if (!IsDialCharacter(c)) return error();
          if (std::isdigit(static_cast<unsigned char>(c)) || c == '*' || c == '#') digits += c;
          if (c == ',') delay += kCommaSeconds;
          if (c == ';') returnToCommand_ = true;
        }
        if (connected_) return error();
        auto known = script_.numbers.find(digits);
        dialAnswer_ = known == script_.numbers.end() ? script_.otherNumbers : known->second;
        Log(now, "dial " + Escape(digits));
        state_ = State::kDialling;
        dialEnd_ = now + delay;
        return;  // the result comes when the dial ends
      }
      default:
        return error();
    }
  }
  Result(now, 0, "OK");
}

void Modem::OnlineByte(char c, double now) {
  // 50 fiftieths make a guard of 1 second. At 0 no silence is needed, and the third escape
  // character ends online mode in this very call.
  const double guard = guardFiftieths_ / 50.0;
  // The escape: a guard time of silence, three escape characters each within the guard
  // time of the one before, and the guard time again (checked in Advance).
  if (c == static_cast<char>(escapeChar_)) {
    // With a guard of 1 second and silence before, escapes at 5.0 and 5.4 count 1 and 2; one at
    // 6.6 is too late to be the third, but follows enough silence to count as a new first. A
    // fourth in quick succession sets the count to 0.
    if (escapes_ > 0 && escapes_ < 3 && (guard == 0 || now - lastEscape_ < guard)) {
      ++escapes_;
    } else if (guard == 0 || now - lastProgramByte_ >= guard) {
      escapes_ = 1;
    } else {
      escapes_ = 0;
    }
    lastEscape_ = now;
  } else {
    escapes_ = 0;
  }
  lastProgramByte_ = now;
  if (honourFlow_ && c == kXoff) {
    xoff_ = true;
  } else if (honourFlow_ && c == kXon) {
    // Moves the start so that the next unsent byte is due now, without a burst to make up for the
    // pause: 240 bytes sent at 2400 baud put it 1 second back.
    if (xoff_ && streamBaud_ > 0) streamStart_ = now - streamSent_ * 10.0 / streamBaud_;
    xoff_ = false;
  }
  if (halfDuplex_) out_ += c;
  if (remoteEcho_) out_ += c;
  received_ += c;
  if (received_.size() > 65536) received_.erase(0, received_.size() - 65536);
  if (escapes_ == 3 && guard == 0) {
    escapes_ = 0;
    state_ = State::kCommand;
    Result(now, 0, "OK");
  }
}

void Modem::SetProgramLines(std::optional<bool> dtr, std::optional<bool> rts, double now) {
  std::string text;
  if (dtr) text += std::string("DTR=") + (*dtr ? "1" : "0");
  if (rts) text += std::string(text.empty() ? "" : " ") + "RTS=" + (*rts ? "1" : "0");
  if (!text.empty()) Log(now, text);
  // Needs a fall from 1 to 0, which is why dtr_ is updated last. dtrMode_ 0 ignores the fall.
  if (dtr && dtr_ && !*dtr && dtrMode_ >= 1 && connected_) {
    HangUp(now, true);
    // Comes after HangUp, so that NO CARRIER still follows the program's own V and Q settings.
    if (dtrMode_ == 3) Reset();
  }
  if (dtr) dtr_ = *dtr;
}

void Modem::Break(bool on, double now) {
  Log(now, std::string("break ") + (on ? "1" : "0"));
}

void Modem::Connect(double now, int rate) {
  connected_ = true;
  rate_ = rate;
  state_ = State::kOnline;
  Log(now, "carrier 1");
  ConnectResult(now);
  step_ = 0;
  stepStarted_ = false;
  received_.clear();
  remoteEcho_ = false;
  honourFlow_ = true;
  xoff_ = false;
  escapes_ = 0;
  lastProgramByte_ = now;
}

// Drops an unfinished stream but leaves out_ alone, so replies already queued still reach the
// program. Pass false for tellProgram when another result answers the command.
void Modem::HangUp(double now, bool tellProgram) {
  connected_ = false;
  state_ = State::kCommand;
  streamTotal_ = streamSent_ = 0;
  Log(now, "carrier 0");
  if (tellProgram) Result(now, 3, "NO CARRIER");
}

void Modem::StartStep(double now) {
  const Step& step = script_.remote[step_];
  stepStarted_ = true;
  switch (step.kind) {
    case Step::Kind::kWait:
      stepEnd_ = now + step.seconds;
      break;
    case Step::Kind::kExpect:
      stepEnd_ = step.seconds > 0 ? now + step.seconds : 0;
      break;
    case Step::Kind::kStreamFile: {
      std::ifstream in(step.text, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      streamBytes_ = bytes.str();
      streamTotal_ = streamBytes_.size();
      streamSent_ = 0;
      streamStart_ = now;
      streamBaud_ = step.baud;
      break;
    }
    case Step::Kind::kStreamRandom:
      // Empty bytes tell TakeOutput to draw random ones. Seeding here gives the same bytes for the
      // same seed on each connection.
      streamBytes_.clear();
      random_.seed(step.seed);
      streamTotal_ = step.count;
      streamSent_ = 0;
      streamStart_ = now;
      streamBaud_ = step.baud;
      break;
    default:
      break;
  }
}

// Runs the remote's steps that can run by `now`.
void Modem::RunRemote(double now) {
  // Plays steps until one must wait; that one keeps step_ and stepStarted_, so the next call
  // resumes it without setting it up again.
  while (connected_ && step_ < script_.remote.size()) {
    const Step& step = script_.remote[step_];
    if (!stepStarted_) StartStep(now);
    bool done = true;
    switch (step.kind) {
      case Step::Kind::kSend:
        out_ += step.text;
        break;
      case Step::Kind::kExpect:
        // Bytes that came before this step began count as well. The match and all before it are
        // removed, so "bob" in "login bob\r" leaves "\r" for the next expect. A match wins over a
        // time-out due in the same call.
        if (const size_t at = received_.find(step.text); at != std::string::npos) {
          received_.erase(0, at + step.text.size());
        } else if (stepEnd_ > 0 && now >= stepEnd_) {
          Log(now, "expect timed out " + Escape(step.text));
          HangUp(now, true);
          return;
        } else {
          done = false;
        }
        break;
      case Step::Kind::kWait:
        done = now >= stepEnd_;
        break;
      case Step::Kind::kStreamFile:
      case Step::Kind::kStreamRandom:
        done = streamSent_ >= streamTotal_;
        break;
      case Step::Kind::kFlow:
        honourFlow_ = step.on;
        // Without this an earlier XOFF would hold the streams back, as OnlineByte no longer looks
        // for XON.
        if (!honourFlow_) xoff_ = false;
        break;
      case Step::Kind::kEcho:
        remoteEcho_ = step.on;
        break;
      case Step::Kind::kDrop:
        HangUp(now, true);
        ++step_;
        return;
      case Step::Kind::kVanish:
        Log(now, "vanish");
        // Never cleared: from now on FromProgram and Advance return at once. The program gets no
        // NO CARRIER, but bytes left in out_ can still be taken.
        vanished_ = true;
        connected_ = false;
        return;
    }
    if (!done) return;
    ++step_;
    stepStarted_ = false;
  }
}

void Modem::Advance(double now) {
  if (vanished_) return;
  if (state_ == State::kDialling && now >= dialEnd_) {
    state_ = State::kCommand;
    switch (dialAnswer_.result) {
      case DialResult::kConnect:
        // With ";" in the dial string a connecting number gives just OK, without a carrier or a
        // remote.
        if (returnToCommand_) {
          Result(now, 0, "OK");
        } else {
          Connect(now, dialAnswer_.rate);
        }
        break;
      case DialResult::kBusy:
        Result(now, 7, "BUSY");
        break;
      case DialResult::kNoAnswer:
        Result(now, 8, "NO ANSWER");
        break;
      case DialResult::kNoDialtone:
        Result(now, 6, "NO DIALTONE");
        break;
      case DialResult::kNoCarrier:
        Result(now, 3, "NO CARRIER");
        break;
    }
  }
  const double guard = guardFiftieths_ / 50.0;
  if (state_ == State::kOnline && escapes_ == 3 && now - lastEscape_ >= guard) {
    escapes_ = 0;
    state_ = State::kCommand;  // still connected: ATO goes back online
    Result(now, 0, "OK");
  }
  // Runs in command state too: the remote plays on after an escape while the carrier holds.
  RunRemote(now);
}

bool Modem::OutputPending() const {
  return !out_.empty() || (connected_ && streamSent_ < streamTotal_ && !xoff_);
}

std::string Modem::TakeOutput(double now, size_t max) {
  Advance(now);
  std::string out = out_.substr(0, max);
  out_.erase(0, out.size());
  if (connected_ && streamSent_ < streamTotal_ && !xoff_ && out.size() < max) {
    size_t due = streamTotal_;
    if (streamBaud_ > 0) {
      // Byte k is due at start + k * 10 / baud (ten bits a byte); the small addition keeps a
      // byte due at exactly `now` from rounding down to the one before.
      const double elapsed = std::max(0.0, now - streamStart_);
      // At 2400 baud, 0.5 seconds give 120 + 1 = 121 bytes, as byte 0 is due at the start.
      due = std::min(streamTotal_, static_cast<size_t>(elapsed * streamBaud_ / 10.0 + 1e-6) + 1);
    }
    // The inner min makes the difference 0 where due lies below streamSent_; a plain unsigned
    // subtraction would wrap to a huge count.
    const size_t count = std::min(due - std::min(due, streamSent_), max - out.size());
    if (streamBytes_.empty()) {
      for (size_t k = 0; k < count; ++k) out += static_cast<char>(random_() & 0xFF);
    } else {
      out.append(streamBytes_, streamSent_, count);
    }
    streamSent_ += count;
    // Lets the following step run without waiting for another call; what it sends lands in out_
    // and comes with the next TakeOutput.
    if (streamSent_ >= streamTotal_) RunRemote(now);
  }
  return out;
}

std::optional<double> Modem::NextEvent() const {
  std::optional<double> next;
  auto consider = [&](double at) { next = next ? std::min(*next, at) : at; };
  if (state_ == State::kDialling) consider(dialEnd_);
  if (state_ == State::kOnline && escapes_ == 3) consider(lastEscape_ + guardFiftieths_ / 50.0);
  // Until StartStep has run, stepEnd_ and the stream fields still belong to an earlier step.
  if (connected_ && step_ < script_.remote.size() && stepStarted_) {
    const Step& step = script_.remote[step_];
    if (step.kind == Step::Kind::kWait || (step.kind == Step::Kind::kExpect && stepEnd_ > 0)) {
      consider(stepEnd_);
    }
    if ((step.kind == Step::Kind::kStreamFile || step.kind == Step::Kind::kStreamRandom) &&
        streamBaud_ > 0 && !xoff_ && streamSent_ < streamTotal_) {
      // The time of byte number streamSent_, by the same formula as in TakeOutput. A stream
      // without a pace has no time here; OutputPending reports it.
      consider(streamStart_ + streamSent_ * 10.0 / streamBaud_);
    }
  }
  return next;
}

}  // namespace zel::modemsim
