/*
 * Queues scripted keys and hands them out one at a time, while the printer and program starter
 * record what the code under test sends them. The scripted start, an empty key queue and a serial
 * open all end in an exception, which returns control to the test. The screen readers take their
 * text and attributes from the machine's video memory, so they show what has been written there
 * whether or not it was presented.
 */
#include "platform/headless.h"

#include <filesystem>
#include <stdexcept>

#include "platform/system_error.h"

namespace zel::platform {

// An empty queue throws before any state changes, so the flags and pasted mark of the last key
// delivered stay readable.
PcKey ScriptedKeyboard::WaitKey() {
  if (keys_.empty()) throw ScriptExhausted{};
  // This copies the entry, so the values outlive the pop_front that follows.
  auto [key, flags, pasted] = keys_.front();
  keys_.pop_front();
  lastPasted_ = pasted;
  // Caps Lock acts on delivery, not on queueing: an 'a' (97) queued before SetCapsLock(true) still
  // arrives as 'A' (65). Codes outside a..z pass unchanged.
  if (capsLock_ && key.code >= 'a' && key.code <= 'z') key.code = key.code - 'a' + 'A';
  flags_ = static_cast<uint8_t>(flags | (capsLock_ ? kbflag::kCapsLock : 0));
  return key;
}

// The flag byte changes at once, without waiting for the next key; the other bits are kept.
void ScriptedKeyboard::SetCapsLock(bool on) {
  capsLock_ = on;
  flags_ = static_cast<uint8_t>(on ? flags_ | kbflag::kCapsLock : flags_ & ~kbflag::kCapsLock);
}

void ScriptedKeyboard::Key(const std::string& name) {
  PcKey key;
  uint8_t flags = 0;
  if (!KeyFromName(name, key, flags)) throw std::invalid_argument("unknown key name: " + name);
  keys_.push_back({key, flags});
}

// Names are queued in order, so those before an unknown name remain queued when it throws.
void ScriptedKeyboard::Keys(std::initializer_list<std::string> names) {
  for (const std::string& name : names) Key(name);
}

// The cast keeps bytes above 127 as codes 128 to 255. A line feed stays code 10 here, unlike in
// Paste.
void ScriptedKeyboard::Text(const std::string& text) {
  for (char c : text) keys_.push_back({PcKey{static_cast<uint8_t>(c), 0}});
}

void ScriptedKeyboard::Paste(const std::string& text) {
  for (char c : text) {
    const auto code = static_cast<uint8_t>(c == '\n' ? '\r' : c);
    keys_.push_back({PcKey{code, 0}, 0, true});
  }
}

void ScriptedKeyboard::Push(PcKey key, uint8_t flags) {
  keys_.push_back({key, flags});
}

void RecordingStarter::Start(const Drives& drives, const std::string& pcName,
                             const Handover& handover) {
  std::filesystem::path path = ProgramFilePath(drives, pcName);
  std::error_code error;
  // With the error_code form a failed lookup does not throw a filesystem error; it counts as a
  // missing file.
  if (!std::filesystem::exists(path, error)) {
    throw SystemError(kFileNotFound, "program file not found: " + pcName);
  }
  // Recorded before the throw, so the entry remains in the list after the test catches the
  // exception. Of the port handover only its presence is kept.
  started.push_back(
      ProgramStarted{pcName, handover.sharedState, handover.port.has_value(), handover.writerLock});
  throw started.back();
}

namespace {
class RecordingPrinterDevice : public PrinterDevice {
 public:
  // The text goes by reference into the printer's own string, which must outlive the device. The
  // failure number and reason are copied, so changing them affects only devices opened afterwards.
  RecordingPrinterDevice(std::string& printed, int failWith, std::string failReason)
      : printed_(printed), failWith_(failWith), failReason_(std::move(failReason)) {}
  void Write(const std::string& bytes) override {
    if (failWith_ != 0) throw SystemError(failWith_, failReason_);
    printed_ += bytes;
  }
  void Close() override {
    // With a failure set, closing raises it too, even if nothing was written.
    if (failWith_ != 0) throw SystemError(failWith_, failReason_);
  }

 private:
  std::string& printed_;
  int failWith_;
  std::string failReason_;
};
}  // namespace

std::unique_ptr<PrinterDevice> RecordingPrinter::Open(const Drives&, const std::string&) {
  return std::make_unique<RecordingPrinterDevice>(printed, failWith, failReason);
}

std::unique_ptr<SerialPort> NoSerialPorts::Open(const LineParameters& params) {
  throw SerialOpenError(SerialOpenError::Cause::kMissing, params.port + " no serial port");
}

// Members are built in declaration order, so the display and the public devices exist before the
// machine that receives them.
HeadlessMachine::HeadlessMachine(const std::filesystem::path& workingDirectory, bool colour)
    : display_(colour),
      machine_(display_, keyboard, clock, sound, Drives(workingDirectory), starter, printer,
               serial) {}

std::string HeadlessMachine::Row(int row) const {
  return machine_.video.RowText(row);
}

std::string HeadlessMachine::Region(int row, int first, int last) const {
  return machine_.video.RowText(row, first, last);
}

std::string HeadlessMachine::ScreenText() const {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row > 1) text += '\n';
    text += Row(row);
  }
  return text;
}

bool HeadlessMachine::ScreenContains(const std::string& text) const {
  // Rows are searched one by one, so text that runs over a row's end is not found.
  for (int row = 1; row <= kScreenRows; ++row) {
    if (Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

uint8_t HeadlessMachine::Attribute(int row, int column) const {
  return machine_.video.AttributeAt(row, column);
}

}  // namespace zel::platform
