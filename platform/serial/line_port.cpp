/*
 * Runs a serial port over a PortDevice with a receive ring in between. Incoming bytes go through
 * TakeIn and Store into the ring, either when the program asks for them or when time passes in
 * Pump and Idle; Send and SendBreak wait through Idle, so input is still collected meanwhile.
 * Overflow, bad parity and a vanished device are noted in flags while reading, and Receive later
 * turns them into errors. The functions at the end pack settings, unread bytes and output lines
 * into text from which another program can continue the port.
 */
#include "platform/serial/line_port.h"

#include <algorithm>
#include <utility>

#include "platform/serial/fields.h"
#include "platform/serial/termios_settings.h"

namespace zel::platform::serial {

namespace {
// A device that takes no byte for this long fails the send with 24.
constexpr double kSendStallSeconds = 5.0;
// How often a wait for a modem line looks again when the device cannot say it changed.
constexpr double kLineCheckSeconds = 0.01;
// How long the break state lasts: about a sixth of a second.
constexpr double kBreakSeconds = 1.0 / 6.0;
constexpr size_t kReadChunk = 4096;
}  // namespace

// ring_ is sized from params_, so params_ must stay declared before it. The overrun count is taken
// as a starting point, so losses from before this port are not reported as its own.
LinePort::LinePort(AdoptTag, std::unique_ptr<PortDevice> device, LineParameters params)
    : device_(std::move(device)),
      params_(std::move(params)),
      ring_(static_cast<size_t>(params_.options.receiveBuffer)) {
  overruns_ = device_->Overruns();
}

LinePort::LinePort(std::unique_ptr<PortDevice> device, LineParameters params)
    : LinePort(AdoptTag{}, std::move(device), std::move(params)) {
  // A device may accept settings and yet hold others, so what it reports afterwards is compared
  // with what was asked.
  const termios wanted = LineTermios(device_->GetAttributes(), params_);
  device_->SetAttributes(wanted);
  const std::string difference = SettingsDifference(wanted, device_->GetAttributes());
  if (!difference.empty()) {
    // The delegated constructor has finished by now, so the throw also runs the destructor, and
    // Close calls Restore again. A device has to accept the repeat, as MemoryDevice does.
    device_->Restore();
    throw SerialOpenError(SerialOpenError::Cause::kBadSettings,
                          params_.port + " does not take " + difference);
  }
  dtr_ = true;
  rts_ = !params_.options.suppressRts;
  device_->SetOutputLines(dtr_, rts_);
  // Bytes that came in before the new settings were in place are dropped.
  device_->DiscardInput();
}

std::unique_ptr<LinePort> LinePort::Adopted(std::unique_ptr<PortDevice> device,
                                            LineParameters params, const std::string& ringBytes,
                                            bool dtr, bool rts) {
  // make_unique cannot reach the private constructor. The lines are only recorded, the settings
  // are not applied again and no input is discarded, so the connection runs on undisturbed.
  // ringBytes has to fit the ring, which DecodePortState checks.
  std::unique_ptr<LinePort> port(new LinePort(AdoptTag{}, std::move(device), std::move(params)));
  port->dtr_ = dtr;
  port->rts_ = rts;
  port->ring_.Put(ringBytes.data(), ringBytes.size());
  return port;
}

LinePort::~LinePort() {
  Close();
}

// Restores the device once, however often it is called, so an explicit Close leaves the destructor
// nothing to do.
void LinePort::Close() {
  if (closed_) return;
  closed_ = true;
  device_->Restore();
}

void LinePort::CheckOpen() const {
  if (closed_) throw SystemError(kBadFileNumber, params_.port + " is not open");
}

void LinePort::Store(const char* data, size_t count) {
  if (!params_.options.parityCheck) {
    ring_.Put(data, count);
    return;
  }
  // The driver marks a byte with bad parity as 0xFF 0x00 byte, a real 0xFF as 0xFF 0xFF.
  for (size_t i = 0; i < count; ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    // markState_ lasts between calls because a mark can be split over two reads. The bytes 41 FF
    // 00 42 store 41, drop 42 and set parityError_; FF FF stores a single FF.
    if (markState_ == 0) {
      if (c == 0xFF) {
        markState_ = 1;
      } else {
        ring_.Put(data + i, 1);
      }
    } else if (markState_ == 1) {
      if (c == 0xFF) {
        ring_.Put(data + i, 1);
        markState_ = 0;
      } else {
        markState_ = 2;
      }
    } else {
      parityError_ = true;  // the damaged byte itself is dropped
      markState_ = 0;
    }
  }
}

void LinePort::TakeIn(size_t limit, bool whileWaiting) {
  if (closed_ || gone_) return;
  const uint64_t overruns = device_->Overruns();
  if (overruns != overruns_) {
    overruns_ = overruns;
    overflow_ = true;
  }
  char buffer[kReadChunk];
  // Asks for no more than the ring can take, so what does not fit stays at the device.
  size_t room = std::min(limit, ring_.Free());
  while (room > 0) {
    const size_t asked = std::min(sizeof buffer, room);
    const DeviceRead read = device_->Read(buffer, asked);
    if (read.gone) {
      gone_ = true;
      return;
    }
    if (read.bytes == 0) {
      drained_ = true;  // nothing there
      break;
    }
    Store(buffer, read.bytes);
    // A read that fills the whole request leaves drained_ false, since the device may hold more.
    drained_ = read.bytes < asked;  // a short read took all there was
    if (drained_) break;
    room = std::min(room - std::min(room, read.bytes), ring_.Free());
  }
  if (!whileWaiting) return;
  // While the program waits, the ring fills as the line delivers; full with more at the
  // device means the program did not read in time. Reported once each time it fills.
  if (!ring_.Full()) {
    fullReported_ = false;
  } else if (!fullReported_ && device_->Pending() > 0) {
    overflow_ = true;
    fullReported_ = true;
  }
}

void LinePort::Pump() {
  TakeIn(ring_.Capacity(), /*whileWaiting=*/true);
}

bool LinePort::Ready() {
  if (closed_) return false;
  // A noted error counts as ready, so that the program goes on to call Receive and learns of it.
  if (ring_.Size() > 0 || overflow_ || parityError_ || gone_) return true;
  // exchange clears the flag, so only one call is skipped. Without a descriptor there is nothing
  // to wake the machine, and the device is asked straight away.
  if (std::exchange(takenAll_, false) && device_->PollDescriptor() >= 0) return false;
  if (device_->Pending() > 0) return true;
  TakeIn(1, /*whileWaiting=*/false);  // finds a vanished device
  return ring_.Size() > 0 || gone_;
}

// At 9600 baud 320 / 9600 is about 33 ms, so the 4 ms limit decides; the rate itself matters only
// above 80000 baud. A baud of 0 is treated as 1 to keep the division valid.
double QuietSeconds(int baud) {
  // 32 characters of ten bits, at most 4 ms: unnoticed on a screen, and far below what the
  // device's own buffer holds.
  return std::min(0.004, 32 * 10.0 / std::max(baud, 1));
}

bool LinePort::Quiet() {
  if (quietUntil_ == 0) return false;
  if (device_->Now() < quietUntil_) return true;
  quietUntil_ = 0;
  return false;
}

int LinePort::PollDescriptor() {
  // A full ring cannot take the bytes in, and a descriptor left readable would wake the machine
  // again and again.
  if (closed_ || gone_ || ring_.Full() || Quiet()) return -1;
  return device_->PollDescriptor();
}

std::optional<double> LinePort::NextArrival() {
  if (closed_ || gone_ || ring_.Full()) return std::nullopt;
  std::optional<double> arrival = device_->NextArrival();
  // The descriptor is hidden during the quiet time, so the end of that time has to count as an
  // arrival. Otherwise the machine could sleep past bytes that are already there.
  if (Quiet()) arrival = arrival ? std::min(*arrival, quietUntil_) : quietUntil_;
  return arrival;
}

// Returns what is there, up to maxBytes, without waiting for more. Overflow and parity errors come
// before data and are cleared as they are raised, so the bytes in the ring stay for the next call.
// A vanished device is reported only after those bytes have been read.
std::string LinePort::Receive(size_t maxBytes) {
  CheckOpen();
  drained_ = false;
  if (ring_.Size() < maxBytes) TakeIn(maxBytes - ring_.Size(), /*whileWaiting=*/false);
  if (overflow_) {
    overflow_ = false;
    throw SystemError(kCommBufferOverflow, params_.port + " receive buffer overflow");
  }
  if (parityError_) {
    parityError_ = false;
    throw SystemError(kDeviceIoError, params_.port + " parity error");
  }
  if (ring_.Size() == 0 && gone_) {
    throw SystemError(kDeviceUnavailable, params_.port + " device is gone");
  }
  // A request may be larger than the ring: with an empty 128-byte ring and 300 bytes wanted and
  // present, they come in rounds of 128, 128 and 44.
  std::string out = ring_.Take(maxBytes);
  // The ring is empty now if more was wanted: read on from the device for the rest.
  while (out.size() < maxBytes && !gone_ && !drained_) {
    TakeIn(maxBytes - out.size(), /*whileWaiting=*/false);
    if (ring_.Size() == 0) break;
    out += ring_.Take(maxBytes - out.size());
  }
  takenAll_ = drained_ && ring_.Size() == 0;
  if (takenAll_ && !out.empty() && device_->PollDescriptor() >= 0) {
    quietUntil_ = device_->Now() + QuietSeconds(params_.baud);
  }
  return out;
}

size_t LinePort::BytesWaiting() {
  CheckOpen();
  // An empty ring alone does not tell a silent line from a vanished device; trying to read one
  // byte does.
  if (ring_.Size() == 0) TakeIn(1, /*whileWaiting=*/false);  // also finds a vanished device
  if (ring_.Size() == 0 && gone_) {
    throw SystemError(kDeviceUnavailable, params_.port + " device is gone");
  }
  return gone_ ? ring_.Size() : ring_.Size() + device_->Pending();
}

size_t LinePort::ReceiveBufferSpace() {
  return ring_.Free();
}

void LinePort::Idle(double seconds, bool forWrite) {
  // With a full ring the wait ignores input, or it would return at once for bytes that cannot be
  // placed and no time would pass.
  device_->Wait(!gone_ && !ring_.Full(), forWrite, seconds);
  Pump();
}

ModemLines LinePort::Lines() {
  CheckOpen();
  if (gone_) return ModemLines{};
  // A device without modem lines shows them all low, so a CS, DS or CD wait above 0 runs out on
  // it.
  return device_->InputLines().value_or(ModemLines{});
}

// The line is looked at before the clock, so one that is up at the deadline still counts. Each
// call has its own deadline: with CS100 and DS100 a send can be held for about 200 ms.
void LinePort::WaitForLine(bool ModemLines::*line, int ms, const char* name) {
  if (ms <= 0) return;
  const double deadline = device_->Now() + ms / 1000.0;
  for (;;) {
    if (Lines().*line) return;
    const double now = device_->Now();
    if (now >= deadline) {
      throw SystemError(kDeviceTimeout, params_.port + " " + name + " stayed low for " +
                                            std::to_string(ms) + " ms");
    }
    Idle(std::min(deadline - now, kLineCheckSeconds));
  }
}

void LinePort::Send(std::string_view bytes) {
  CheckOpen();
  if (gone_) throw SystemError(kDeviceUnavailable, params_.port + " device is gone");
  // Declared outside the if because bytes points into it until the last write.
  std::string expanded;
  if (params_.options.lfAfterCr) {
    for (char c : bytes) {
      expanded += c;
      if (c == '\r') expanded += '\n';
    }
    bytes = expanded;
  }
  WaitForLine(&ModemLines::cts, params_.options.ctsMs, "CTS");
  WaitForLine(&ModemLines::dsr, params_.options.dsrMs, "DSR");
  WaitForLine(&ModemLines::dcd, params_.options.cdMs, "carrier");
  size_t done = 0;
  double stallEnd = device_->Now() + kSendStallSeconds;
  while (done < bytes.size()) {
    const std::optional<size_t> written = device_->Write(bytes.data() + done, bytes.size() - done);
    // No value means the device is gone, while 0 only means that it takes nothing at the moment.
    if (!written) {
      gone_ = true;
      throw SystemError(kDeviceUnavailable, params_.port + " device is gone");
    }
    if (*written > 0) {
      done += *written;
      // Any progress starts the five seconds anew, so a long send on a slow line does not time out
      // while bytes still move.
      stallEnd = device_->Now() + kSendStallSeconds;
      continue;
    }
    const double now = device_->Now();
    if (now >= stallEnd) throw SystemError(kDeviceTimeout, params_.port + " send timed out");
    Idle(stallEnd - now, /*forWrite=*/true);
    if (gone_) throw SystemError(kDeviceUnavailable, params_.port + " device is gone");
  }
}

void LinePort::SendBreak() {
  CheckOpen();
  if (gone_) throw SystemError(kDeviceUnavailable, params_.port + " device is gone");
  device_->SetBreak(true);
  const double end = device_->Now() + kBreakSeconds;
  // Idle can return early, for example when input arrives, so the remaining time is worked out
  // again until the break is long enough.
  for (double now = device_->Now(); now < end; now = device_->Now()) Idle(end - now);
  device_->SetBreak(false);
}

// The device is given both lines together, so RTS is repeated from its remembered state; SetRts
// does the same with DTR.
void LinePort::SetDtr(bool on) {
  CheckOpen();
  dtr_ = on;
  device_->SetOutputLines(dtr_, rts_);
}

void LinePort::SetRts(bool on) {
  CheckOpen();
  rts_ = on;
  device_->SetOutputLines(dtr_, rts_);
}

void LinePort::DiscardInput() {
  CheckOpen();
  device_->DiscardInput();
  ring_.Clear();
  // The rest of a half-read mark went with the discarded input, so the next byte must be read as a
  // fresh one.
  markState_ = 0;
  overflow_ = false;
  fullReported_ = false;
}

std::optional<PortHandover> LinePort::PrepareHandover() {
  if (closed_) return std::nullopt;
  std::optional<PortHandover> handover = device_->PrepareHandover(params_);
  if (!handover) return std::nullopt;
  // The ring is emptied to copy it and then filled again, so this port keeps its unread bytes if
  // it goes on being used.
  const std::string unread = ring_.Take(ring_.Size());
  ring_.Put(unread.data(), unread.size());
  handover->state = EncodePortState(params_, unread, dtr_, rts_, handover->state);
  return handover;
}

std::string FormatLineParameters(const LineParameters& params) {
  const LineOptions& o = params.options;
  std::string text = params.port + std::to_string(params.baud) + "," + params.parity + "," +
                     std::to_string(params.dataBits) + "," + std::to_string(params.stopBits);
  if (o.suppressRts) text += ",RS";
  // The waits are written even when 0, so the text does not depend on defaults when it is read
  // back: "COM1:1200,N,8,1,CS0,DS0,CD0,RB256".
  text += ",CS" + std::to_string(o.ctsMs) + ",DS" + std::to_string(o.dsrMs) + ",CD" +
          std::to_string(o.cdMs);
  if (o.lfAfterCr) text += ",LF";
  if (o.parityCheck) text += ",PE";
  text += ",RB" + std::to_string(o.receiveBuffer);
  return text;
}

std::string EncodePortState(const LineParameters& params, const std::string& ringBytes, bool dtr,
                            bool rts, const std::string& deviceState) {
  // DecodePortState reads these six fields by position and compares the first, so a change to the
  // layout has to be made in both functions.
  return JoinFields({"zel-port-1", FormatLineParameters(params), ringBytes, dtr ? "1" : "0",
                     rts ? "1" : "0", deviceState});
}

std::optional<PortState> DecodePortState(const std::string& state) {
  const auto fields = SplitFields(state);
  if (!fields || fields->size() != 6 || (*fields)[0] != "zel-port-1") return std::nullopt;
  PortState out;
  try {
    out.params = ParseLineParameters((*fields)[1]);
  } catch (const SystemError&) {
    return std::nullopt;
  }
  out.ringBytes = (*fields)[2];
  // Adopted puts these bytes into a ring of this capacity, so a longer text cannot belong to a
  // valid port.
  if (out.ringBytes.size() > static_cast<size_t>(out.params.options.receiveBuffer)) {
    return std::nullopt;
  }
  out.dtr = (*fields)[3] == "1";
  out.rts = (*fields)[4] == "1";
  out.deviceState = (*fields)[5];
  return out;
}

}  // namespace zel::platform::serial
