/*
 * Plays a serial device from a script kept in time order. MemoryLine holds the script, the arrived
 * input and the record, and stays when a port is closed; MemoryDevice is what a LinePort works
 * through while the port is open. Nothing happens by itself: calls such as Read, Write and
 * InputLines first apply the events that are due, and Wait moves the clock towards the next one.
 * MemorySerialPorts finds the lines by port name and refuses one that is already open.
 */
#include "platform/serial/memory_port.h"

#include <algorithm>

#include "platform/serial/line_port.h"
#include "platform/serial/seam.h"

namespace zel::platform::serial {

namespace {
// Times within this of each other count as the same instant (the virtual clock adds up).
constexpr double kSameInstant = 1e-9;
}  // namespace

MemoryLine::MemoryLine(Clock& clock) : clock_(clock) {
  // A freshly opened terminal device's settings.
  settings.c_iflag = ICRNL | IXON;
  settings.c_oflag = OPOST | ONLCR;
  settings.c_cflag = CS8 | CREAD;
  settings.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK;
  settings.c_cc[VMIN] = 1;
  cfsetispeed(&settings, B9600);
  cfsetospeed(&settings, B9600);
  original = settings;
}

void MemoryLine::Arrive(double after, std::string bytes) {
  Due due{clock_.Monotonic() + after, Due::Kind::kBytes, std::move(bytes), {}};
  // upper_bound places the event behind those with the same time, so events for one instant happen
  // in the order they were scripted.
  auto at = std::upper_bound(script_.begin(), script_.end(), due.at,
                             [](double t, const Due& d) { return t < d.at; });
  script_.insert(at, std::move(due));
}

void MemoryLine::ChangeLines(double after, ModemLines lines) {
  Due due{clock_.Monotonic() + after, Due::Kind::kLines, {}, lines};
  auto at = std::upper_bound(script_.begin(), script_.end(), due.at,
                             [](double t, const Due& d) { return t < d.at; });
  script_.insert(at, std::move(due));
}

void MemoryLine::Vanish(double after) {
  Due due{clock_.Monotonic() + after, Due::Kind::kVanish, {}, {}};
  auto at = std::upper_bound(script_.begin(), script_.end(), due.at,
                             [](double t, const Due& d) { return t < d.at; });
  script_.insert(at, std::move(due));
}

void MemoryLine::Advance() {
  const double now = clock_.Monotonic();
  // Added-up clock steps can fall a hair short of an event's time. The tolerance makes sure that a
  // wait lasting until the event also applies it.
  while (!script_.empty() && script_.front().at <= now + kSameInstant) {
    Due& due = script_.front();
    switch (due.kind) {
      case Due::Kind::kBytes:
        input_ += due.bytes;
        break;
      case Due::Kind::kLines:
        lines_ = due.lines;
        break;
      case Due::Kind::kVanish:
        vanished_ = true;
        break;
    }
    // due refers to the front element, so that is removed only after its last use.
    script_.pop_front();
  }
}

std::optional<double> MemoryLine::NextEvent() const {
  if (script_.empty()) return std::nullopt;
  return script_.front().at;
}

void MemoryDevice::Note(std::string what) {
  line_.events.push_back({Now(), std::move(what)});
}

void MemoryDevice::SetAttributes(const termios& settings) {
  line_.settings = settings;
  // The stored copy is altered, so GetAttributes returns the altered settings and LinePort can
  // notice the difference.
  if (line_.adjust) line_.adjust(line_.settings);
}

std::optional<ModemLines> MemoryDevice::InputLines() {
  line_.Advance();
  if (!line_.hasModemLines) return std::nullopt;
  return line_.lines_;
}

void MemoryDevice::SetOutputLines(bool dtr, bool rts) {
  line_.dtr = dtr;
  line_.rts = rts;
  std::string text = FormatSeamLine(OutputLinesEvent(dtr, rts));
  // Cuts off the last character of the formatted line, which leaves an event text such as "DTR=1
  // RTS=0".
  text.pop_back();
  Note(text);
}

void MemoryDevice::SetBreak(bool on) {
  Note(on ? "break on" : "break off");
}

DeviceRead MemoryDevice::Read(char* into, size_t max) {
  line_.Advance();
  // Input that arrived before the device vanished is still read; gone is reported only once
  // nothing is left.
  if (line_.input_.empty()) return DeviceRead{0, line_.vanished_};
  const size_t n = std::min(max, line_.input_.size());
  std::copy_n(line_.input_.begin(), n, into);
  line_.input_.erase(0, n);
  return DeviceRead{n, false};
}

size_t MemoryDevice::Pending() {
  line_.Advance();
  return line_.input_.size();
}

// A stalled line takes 0 bytes, which makes LinePort::Send wait and finally time out. Otherwise
// everything is taken at once, whatever the baud rate.
std::optional<size_t> MemoryDevice::Write(const char* data, size_t count) {
  line_.Advance();
  if (line_.vanished_) return std::nullopt;
  if (line_.stalled_) return 0;
  line_.sent.append(data, count);
  return count;
}

void MemoryDevice::DiscardInput() {
  line_.Advance();
  line_.input_.clear();
  Note("discard");
}

void MemoryDevice::Wait(bool forRead, bool forWrite, double seconds) {
  line_.Advance();
  if (forRead && !line_.input_.empty()) return;
  if (forWrite && !line_.stalled_) return;
  double step = std::max(0.0, seconds);
  if (const std::optional<double> next = line_.NextEvent()) {
    // With 5 s asked and bytes due in 0.2 s the clock moves only 0.2 s, and the Advance below
    // brings them in. A change of lines ends the wait early as well, so callers that need the full
    // time have to loop.
    step = std::min(step, std::max(0.0, *next - Now()));
  }
  line_.clock_.PauseTicks(step * kTicksPerSecond);
  line_.Advance();
}

std::optional<double> MemoryDevice::NextArrival() {
  line_.Advance();
  return line_.NextEvent();
}

std::optional<PortHandover> MemoryDevice::PrepareHandover(const LineParameters&) {
  // The port stays with the test's machine; the record only says it travelled.
  return PortHandover{-1, "memory"};
}

void MemoryDevice::Restore() {
  // LinePort calls this a second time when its constructor rejects the settings; the repeat must
  // not undo a later opening or add another event.
  if (restored_) return;
  restored_ = true;
  line_.settings = line_.original;
  line_.open = false;
  Note("restore");
}

MemoryLine& MemorySerialPorts::Attach(const std::string& port) {
  auto& line = lines_[port];
  // Attaching the same port again gives back the same line with its script and record.
  if (!line) line = std::make_unique<MemoryLine>(clock_);
  return *line;
}

MemoryLine* MemorySerialPorts::Line(const std::string& port) {
  auto it = lines_.find(port);
  return it == lines_.end() ? nullptr : it->second.get();
}

std::unique_ptr<SerialPort> MemorySerialPorts::Open(const LineParameters& params) {
  MemoryLine* line = Line(params.port);
  if (line == nullptr) {
    throw SerialOpenError(SerialOpenError::Cause::kMissing,
                          params.port + " no serial port on this machine");
  }
  if (line->open) {
    throw SerialOpenError(SerialOpenError::Cause::kInUse, params.port + " is in use");
  }
  // The settings are saved before LinePort changes them. If its constructor rejects the result,
  // Restore puts them back and clears open, so the port can be opened again.
  line->original = line->settings;
  line->open = true;
  return std::make_unique<LinePort>(std::make_unique<MemoryDevice>(*line), params);
}

}  // namespace zel::platform::serial
