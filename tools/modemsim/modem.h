#pragma once
// The simulated modem, without any device: fed what the program sends and the time, it
// answers AT commands, dials the script's numbers, goes online with a remote that plays the
// script, and says which bytes are due for the program and how its lines stand. The program
// (main.cpp) puts it on a pseudo-terminal and the seam; the tests drive it directly.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tools/modemsim/script.h"

namespace zel::modemsim {

struct LogEntry {
  double at;
  std::string text;  // `rx "AT\r"`, `result "OK"`, `break 1`, `DTR=0 RTS=1`, `carrier 1`
};

class Modem {
 public:
  explicit Modem(Script script);

  // What the program sent, at `now` seconds.
  void FromProgram(std::string_view bytes, double now);
  void SetProgramLines(std::optional<bool> dtr, std::optional<bool> rts, double now);
  void Break(bool on, double now);
  // Lets time pass to `now`: dialling, guard times, the remote's waits and time-outs.
  void Advance(double now);
  // The bytes due for the program by `now`, at most `max` (streams are paced).
  std::string TakeOutput(double now, size_t max);
  bool OutputPending() const;
  // When something is next due (nothing: only the program can make something happen).
  std::optional<double> NextEvent() const;

  bool Carrier() const { return connected_; }
  bool Dcd() const { return followCarrier_ ? connected_ : true; }
  bool Dsr() const { return true; }
  bool Cts() const { return true; }
  bool Online() const { return state_ == State::kOnline; }
  bool Vanished() const { return vanished_; }
  std::vector<LogEntry> TakeLog();

 private:
  enum class State { kCommand, kDialling, kOnline };
  void Log(double now, std::string text);
  void Result(double now, int code, const std::string& words);
  void ConnectResult(double now);
  void CommandByte(char c, double now);
  void OnlineByte(char c, double now);
  void Execute(const std::string& line, double now);
  void Reset();
  void Connect(double now, int rate);
  void HangUp(double now, bool tellProgram);
  void RunRemote(double now);
  void StartStep(double now);

  Script script_;
  State state_ = State::kCommand;
  bool connected_ = false;
  int rate_ = 0;
  // Settings.
  bool echo_ = true, verbose_ = true, quiet_ = false, followCarrier_ = true;
  int dtrMode_ = 2;
  bool halfDuplex_ = false;
  int escapeChar_ = '+';
  int guardFiftieths_ = 50;  // S12
  // Command line being typed ("AT..."), and the dial in progress.
  std::string line_;
  bool sawA_ = false, inCommand_ = false;
  double dialEnd_ = 0;
  Answer dialAnswer_;
  bool returnToCommand_ = false;  // ";" ended the dial string
  // The escape sequence.
  double lastProgramByte_ = -1e9;
  double lastEscape_ = 0;
  int escapes_ = 0;
  bool dtr_ = true;
  // The remote.
  size_t step_ = 0;
  bool stepStarted_ = false;
  double stepEnd_ = 0;
  std::string received_;  // online bytes not yet matched by an expect
  bool remoteEcho_ = false, honourFlow_ = true, xoff_ = false;
  std::string streamBytes_;  // the stream step's bytes (a file) or empty for random
  size_t streamSent_ = 0, streamTotal_ = 0;
  double streamStart_ = 0;
  int streamBaud_ = 0;
  std::mt19937 random_;
  bool vanished_ = false;

  std::string out_;
  std::vector<LogEntry> log_;
};

// The result code numbers under V0.
int ResultCode(const std::string& words);

}  // namespace zel::modemsim
