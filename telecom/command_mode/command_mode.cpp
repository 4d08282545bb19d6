#include "telecom/command_mode/command_mode.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "foundation/errors.h"
#include "foundation/help.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"
#include "platform/files.h"
#include "telecom/command_mode/capture.h"
#include "telecom/command_mode/capture_file.h"
#include "telecom/command_mode/logon_sequence.h"
#include "telecom/command_mode/received_printer.h"
#include "telecom/command_mode/status_line.h"
#include "telecom/command_mode/terminal_window.h"
#include "telecom/failures.h"
#include "telecom/file_management/save_name.h"
#include "telecom/logon/logon_store.h"

namespace zel::telecom {

namespace {

using platform::PcKey;

constexpr int kCaptureStatement = 400, kPortStatement = 402;
constexpr size_t kXoffThreshold = 128;
constexpr double kGuardSeconds = 2;
// How often received text is shown while it keeps coming, and how long a line that trickles
// in is left to gather after a read of fewer bytes than this.
constexpr double kPresentInterval = 0.2;
constexpr double kGatherSeconds = 0.02;
constexpr double kCarrierCheckSeconds = 1;
constexpr size_t kGatherBelow = 512;

namespace altkey {
constexpr uint8_t kS = 31, kP = 25, kC = 46, kL = 38, kB = 48, kT = 20, kG = 34, kF = 33, kM = 50;
}

const char* const kHelpBox[] = {
    "<Alt>-B  Send a break signal.",       "<Alt>-C  Clear memory.",
    "<Alt>-F  File management.",           "<Alt>-G  Go to Log-on directory.",
    "<Alt>-L  Create a log-on sequence.",  "<Alt>-M  Go to Main menu.",
    "<Alt>-P  Download to printer.",       "<Alt>-S  Save to disk.",
    "<Alt>-T  Go to Telephone directory.", "F1  Help",
};

// Leaving command mode: where to, once capture and printing have ended.
struct Leave {
  CommsScreen next;
};

class CommandSession {
 public:
  explicit CommandSession(Comms& comms)
      : comms_(comms),
        console_(comms.console),
        machine_(comms.console.machine),
        capture_(comms.DocumentLines),
        window_(comms.console) {}

  ~CommandSession() {
    // Every way out ends capture and printing, so the received text is on disk and with the
    // spooler even when the call or the program failed.
    EndCaptureAndPrinting(/*quiet=*/true);
    comms_.CapturedLineCount = static_cast<int>(comms_.DocumentLines.size());
  }

  CommsScreen Run();

 private:
  platform::SerialPort& Port();
  void Enter();
  void Send(const std::string& bytes) { Port().Send(bytes); }
  void SendXoff() { Send(std::string(1, static_cast<char>(comms_.XoffChar))); }
  void SendXon() { Send(std::string(1, static_cast<char>(comms_.XonChar))); }
  // XOFF, the body, XON: the remote holds its text while a dialogue is shown.
  template <class Body>
  void Held(Body&& body);

  std::optional<Leave> HandleKey(const PcKey& key);
  std::optional<Leave> AltKey(uint8_t scan, const std::string* replayedName = nullptr);
  Leave LeaveFor(CommsScreen next);
  void Typed(char c);
  void SendEscapeSequence(bool guardAfter);
  void ReceiveStep();
  std::optional<Leave> ReplayNext();
  void TakeReceived(const std::string& raw);
  void MemoryLimitReached(const std::string& unkept);
  void CheckCarrier();

  void ToggleSaving(const std::string* replayedName);
  void AskAndStartSaving();
  bool StartReplayedSaving(const std::string& name);
  bool StartSaving(const std::string& name, bool append);
  void WriteCapture(const std::string& bytes);
  void EndSaving();
  void TogglePrinting();
  void EndCaptureAndPrinting(bool quiet);
  void StartRecording(int sequence, const std::string& name);
  void StopRecording();
  void StartReplay(const std::string& text);
  void StopReplay();
  char Prompt() const { return PromptCharacter(receivedLast_, capture_.Pending()); }
  std::string LogonState() const { return replay_ ? "Run" : recorder_ ? "Yes" : "No"; }
  // Printing stops when the failure handler switched it off.
  void FollowPrintingFlag();
  // The screen to the terminal, and the wait that lets received text gather before that.
  void Present();
  bool WaitUnshown(platform::SerialPort& port, std::optional<double> deadline);
  // A dialogue on row 24, the terminal's text put back afterwards.
  std::optional<std::string> AskOnRow24(const std::string& prompt, int helpRecord, int length,
                                        const std::string& defaultText = "");

  Comms& comms_;
  foundation::Console& console_;
  platform::Machine& machine_;
  Capture capture_;
  TerminalWindow window_;
  OnlineClock clock_;
  std::unique_ptr<CaptureFile> captureFile_;
  std::unique_ptr<ReceivedPrinter> printer_;
  std::optional<LogonRecorder> recorder_;
  int recordingSequence_ = 0;
  std::string recordingName_;
  std::optional<LogonReplay> replay_;
  std::string receivedLast_;  // the text of the last read, line feeds removed
  bool xoffSent_ = false;
  bool waitsOnDevice_ = false;
  double carrierChecked_ = -1e9;
  double lastRead_ = -1e9;  // when the port was last read, and how much came
  size_t lastReadBytes_ = 0;
  double presented_ = -1e9;  // when the screen was last shown
  bool shown_ = false;       // and nothing received has changed it since
};

platform::SerialPort& CommandSession::Port() {
  platform::SerialPort* port = machine_.port();
  if (port == nullptr) {
    throw platform::SystemError(platform::kDeviceUnavailable, "the serial port is not open");
  }
  return *port;
}

template <class Body>
void CommandSession::Held(Body&& body) {
  SendXoff();
  body();
  SendXon();
}

void CommandSession::Enter() {
  foundation::SetNormalColors(console_);
  foundation::ClearScreen(console_);
  comms_.SavingToDisk = false;
  comms_.PrintingReceived = false;
  DrawStatusLine(console_, LogonState());
  ShowMemoryUse(console_, 0);
  ShowOnlineTime(console_, 0);
  machine_.SetCapsLock(true);
  // A keyboard with a device waits for a while; a scripted one (a test's) says it cannot.
  waitsOnDevice_ = machine_.keyboard().WaitInput(-1, 0, /*forKeys=*/false);
  // What waits now is dropped once; a remote that keeps sending cannot hold the entry.
  Port().DiscardInput();
  CheckCarrier();

  int row = 6;
  foundation::SetBrightColors(console_);
  foundation::WriteScreenText(console_, "COMMAND MODE", 4, 34);
  foundation::SetNormalColors(console_);
  for (const char* line : kHelpBox) foundation::WriteScreenText(console_, line, row++, 22);
  foundation::PlaceCursor(console_, kTerminalRows, 1);
  foundation::WriteScreenText(console_, foundation::Blanks(80), kTerminalRows, 1);
  window_.Show("Enter modem command: ");

  if (comms_.DialPending) {
    comms_.DialPending = false;
    std::string dial = comms_.DialCommand;
    if (dial.empty() || dial.back() != '\r') dial += '\r';
    window_.Show(dial);
    Send(dial);
  }
  capture_.Restart();

  const LogonRequest request = std::exchange(comms_.logon, LogonRequest{});
  if (request.kind == LogonRequest::Kind::kReplay) {
    StartReplay(request.text);
  } else if (request.kind == LogonRequest::Kind::kRecord) {
    StartRecording(request.sequence, request.name);
  }
}

void CommandSession::CheckCarrier() {
  const double now = machine_.Monotonic();
  carrierChecked_ = now;
  if (clock_.Carrier(Port().CarrierDetect(), now)) ShowPhone(console_, clock_.Online());
}

CommsScreen CommandSession::Run() {
  Enter();
  for (;;) {
    Place place = Place::kCommandLoop;
    try {
      // The keyboard itself: the machine's own look would fill the receive ring, which is
      // read here instead.
      if (machine_.keyboard().KeyAvailable()) {
        if (std::optional<Leave> leave = HandleKey(machine_.keyboard().WaitKey())) {
          return leave->next;
        }
        // What was typed shows at once.
        Present();
        continue;
      }
      if (replay_) {
        if (std::optional<Leave> leave = ReplayNext()) return leave->next;
      }
      platform::SerialPort& port = Port();
      place = Place::kReceiving;
      if (port.Ready()) {
        ReceiveStep();
        continue;
      }
      if (xoffSent_) {
        SendXon();
        xoffSent_ = false;
      }
      std::optional<double> deadline;
      if (replay_) deadline = replay_->DueAt();
      if (waitsOnDevice_) {
        // The carrier can change without a byte: it is looked at every second as well.
        const double check = carrierChecked_ + kCarrierCheckSeconds;
        deadline = deadline ? std::min(*deadline, check) : check;
        if (machine_.Monotonic() >= check) CheckCarrier();
      }
      place = Place::kCommandLoop;
      if (WaitUnshown(port, deadline)) continue;
      presented_ = machine_.Monotonic();
      shown_ = true;
      if (machine_.WaitEvent(deadline) == platform::WakeReason::kKey &&
          !machine_.keyboard().KeyAvailable()) {
        // Woken for a key that is not there (a scripted machine at its end): wait for it.
        if (std::optional<Leave> leave = HandleKey(machine_.keyboard().WaitKey())) {
          return leave->next;
        }
      }
    } catch (const platform::SystemError& failure) {
      // Repeated or given up, the loop reads the next key; the way to the main menu is the
      // handler's exception, after which this session closes what it opened.
      try {
        HandleCommsFailure(comms_, {.StatementNumber = kPortStatement, .place = place}, failure);
      } catch (const BackToCommandLoop&) {
      }
      xoffSent_ = false;
    } catch (const BackToCommandLoop&) {
    }
    FollowPrintingFlag();
  }
}

void CommandSession::Present() {
  machine_.Present();
  presented_ = machine_.Monotonic();
  shown_ = true;
}

bool CommandSession::WaitUnshown(platform::SerialPort& port, std::optional<double> deadline) {
  // Shown a moment ago, the screen waits for what comes next before it is shown again: a
  // line that scrolls the window then costs one redraw for many received characters.
  const double now = machine_.Monotonic();
  // A line that trickles in (a modem's pace) is read in a few larger pieces: after a small
  // read the port is left to gather for a moment, the keys still answered at once.
  if (lastReadBytes_ < kGatherBelow && now - lastRead_ < kGatherSeconds) {
    double until = lastRead_ + kGatherSeconds;
    if (deadline) until = std::min(until, *deadline);
    if (until - now >= 0.001 && machine_.keyboard().WaitInput(-1, until - now, /*forKeys=*/true)) {
      lastReadBytes_ = kGatherBelow;  // gathered: the next wait is for the port again
      return true;
    }
  }
  if (shown_ || now - presented_ >= kPresentInterval) return false;
  double until = presented_ + kPresentInterval;
  if (deadline) until = std::min(until, *deadline);
  if (until - now < 0.001) return false;  // due now
  // A keyboard without a device of its own (a test's) cannot wait here: the screen is shown.
  return machine_.keyboard().WaitInput(port.PollDescriptor(), until - now, /*forKeys=*/true);
}

void CommandSession::FollowPrintingFlag() {
  // The handler stops printing (after a buffer overflow) by the flag.
  if (printer_ && !comms_.PrintingReceived) {
    try {
      printer_->Finish();
    } catch (const platform::SystemError&) {
      // The printer that failed may refuse the print too; printing has ended either way.
    }
    printer_.reset();
    ShowStatusField(console_, status::kPrinter, "No");
  }
}

std::optional<Leave> CommandSession::HandleKey(const PcKey& key) {
  if (key.Extended() && key.scan == platform::scan::kF1) {
    console_.screen.HelpRecord = 4;
    Held([&] { foundation::ShowHelpOverlay(console_); });
    return std::nullopt;
  }
  if (!key.Extended() && key.code == 8) {
    if (!comms_.TypedLine.empty()) {
      comms_.TypedLine.pop_back();
      window_.EraseLeft();
    }
    return std::nullopt;
  }
  if (key.Extended()) {
    if (recorder_) recorder_->Key(Prompt(), key.scan);
    return AltKey(key.scan);
  }
  Typed(static_cast<char>(key.code));
  return std::nullopt;
}

void CommandSession::Typed(char c) {
  std::string& typed = comms_.TypedLine;
  window_.Show(std::string(1, c));
  typed += c;
  const std::string& escape = comms_.CommSettings.escapeCode;
  if (!escape.empty() && escape[0] != ' ' && typed.size() >= 3 &&
      typed.compare(typed.size() - 3, 3, std::string(3, escape[0])) == 0) {
    if (recorder_) recorder_->Escape(Prompt(), escape[0]);
    typed.clear();
    SendEscapeSequence(/*guardAfter=*/false);
    return;
  }
  if (c == '\r') {
    if (recorder_) recorder_->Line(Prompt(), typed);
    const std::string line = std::exchange(typed, std::string());
    Send(line);
  }
}

void CommandSession::SendEscapeSequence(bool guardAfter) {
  const char code = comms_.CommSettings.escapeCode[0];
  Send(" ");
  machine_.PauseTicks(kGuardSeconds * platform::kTicksPerSecond);
  Send(std::string(3, code));
  if (guardAfter) machine_.PauseTicks(kGuardSeconds * platform::kTicksPerSecond);
}

void CommandSession::ReceiveStep() {
  platform::SerialPort& port = Port();
  for (;;) {
    // The receive buffer is the ring and what the device holds for it.
    const size_t waiting = port.BytesWaiting();
    const size_t size = port.ReceiveBufferSize();
    if (size - std::min(size, waiting) < kXoffThreshold && !xoffSent_) {
      SendXoff();
      xoffSent_ = true;
    }
    const std::string raw = port.Receive(port.ReceiveBufferSize());
    lastRead_ = machine_.Monotonic();
    lastReadBytes_ = raw.size();
    CheckCarrier();
    if (!raw.empty()) {
      if (captureFile_) WriteCapture(raw);
      if (printer_ && !printer_->Print(raw)) {
        printer_.reset();
        comms_.PrintingReceived = false;
        ShowStatusField(console_, status::kPrinter, "No");
      }
      TakeReceived(raw);
    } else {
      receivedLast_.clear();
      if (replay_) replay_->Received("", capture_.Pending());
    }
    if (machine_.keyboard().KeyAvailable()) break;
    // A steady stream is shown a few times a second, not after every read.
    if (machine_.Monotonic() - presented_ >= kPresentInterval) Present();
    if (!port.Ready()) break;
  }
  if (xoffSent_) {
    SendXon();
    xoffSent_ = false;
  }
}

void CommandSession::TakeReceived(const std::string& raw) {
  std::string shown;
  const size_t before = comms_.DocumentLines.size();
  const CaptureStep step = capture_.Take(raw, &shown);
  receivedLast_ = shown;
  shown_ = false;
  if (replay_) replay_->Received(shown, capture_.Pending());
  ShowMemoryUse(console_, capture_.MemoryPercent());
  if (step.linesKept > 0 || comms_.DocumentLines.size() != before) {
    ShowOnlineTime(console_, clock_.Elapsed(machine_.Monotonic()));
  }
  window_.Show(shown);
  if (step.unkeptFrom && !comms_.LimitAsked) {
    // Already saving to disk, nothing is lost: there is nothing to ask.
    if (captureFile_) {
      comms_.LimitAsked = true;
    } else {
      MemoryLimitReached(*step.unkeptFrom);
    }
  }
}

void CommandSession::MemoryLimitReached(const std::string& unkept) {
  comms_.LimitAsked = true;
  Held([&] {
    const foundation::ScreenCopy before = foundation::CopyScreen(console_);
    foundation::SetBrightColors(console_);
    foundation::WriteScreenText(
        console_, " Memory limit reached:  Do you want to start saving to disk?    Press Y or N.",
        12, 1);
    foundation::SetNormalColors(console_);
    char answer = 0;
    while (answer == 0) {
      console_.screen.HelpRecord = 256;
      foundation::ReadKey(console_);
      const int code = console_.key.KeyCode;
      if (!console_.key.ExtendedKey && (code == 'Y' || code == 'N')) {
        answer = static_cast<char>(code);
      } else {
        machine_.Beep();
      }
    }
    foundation::PutScreen(console_, before);
    if (answer == 'Y' && !captureFile_) {
      AskAndStartSaving();
      // The file begins with the first line the memory did not keep.
      if (captureFile_) WriteCapture(unkept);
    }
  });
}

std::optional<std::string> CommandSession::AskOnRow24(const std::string& prompt, int helpRecord,
                                                      int length, const std::string& defaultText) {
  const foundation::ScreenCopy before = foundation::CopyScreen(console_);
  foundation::WriteScreenText(console_, foundation::Blanks(80), kTerminalRows, 1);
  foundation::SetBrightColors(console_);
  foundation::WriteScreenText(console_, prompt, kTerminalRows, 1);
  foundation::SetNormalColors(console_);
  console_.screen.HelpRecord = helpRecord;
  const foundation::FieldResult answer =
      foundation::InputField(console_, {.FieldRow = kTerminalRows,
                                        .FieldColumn = static_cast<int>(prompt.size()) + 2,
                                        .FieldLength = length,
                                        .FieldDefault = defaultText,
                                        .DirectoryKeyReturns = true});
  foundation::PutScreen(console_, before);
  if (answer.FieldEscaped || answer.KeyCode == foundation::kKeyEscape) return std::nullopt;
  std::string text = answer.FieldText;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty() && !defaultText.empty()) text = defaultText;
  return text;
}

std::optional<Leave> CommandSession::AltKey(uint8_t scan, const std::string* replayedName) {
  switch (scan) {
    case altkey::kS:
      ToggleSaving(replayedName);
      break;
    case altkey::kP:
      TogglePrinting();
      break;
    case altkey::kC:
      Held([&] { capture_.Clear(); });
      ShowMemoryUse(console_, 0);
      break;
    case altkey::kL:
      if (replay_) {
        StopReplay();
      } else if (recorder_) {
        StopRecording();
      } else if (static_cast<int>(comms_.LogonNames.size()) >= kLogonLimit) {
        machine_.Beep();
      } else {
        std::optional<std::string> name;
        Held([&] {
          for (;;) {
            name = AskOnRow24("   Enter name of log-on sequence:", 242, 30);
            // A name beginning with "-" would end the list of names.
            if (!name || (!name->empty() && IsAcceptableLogonName(*name))) return;
            machine_.Beep();
          }
        });
        if (name) StartRecording(0, *name);
      }
      break;
    case altkey::kB:
      Port().SendBreak();
      break;
    case altkey::kT:
      return LeaveFor(CommsScreen::kTelephoneDirectory);
    case altkey::kG:
      return LeaveFor(CommsScreen::kLogonDirectory);
    case altkey::kF:
      return LeaveFor(CommsScreen::kFileManagement);
    case altkey::kM:
      return LeaveFor(CommsScreen::kCheckedMainMenu);
    default:
      break;
  }
  return std::nullopt;
}

Leave CommandSession::LeaveFor(CommsScreen next) {
  // A log-on being recorded is stored as Alt-L would store it, the leaving key left out:
  // the user typed it and expects to find it in the log-on directory.
  if (recorder_) StopRecording();
  return Leave{next};
}

void CommandSession::ToggleSaving(const std::string* replayedName) {
  Held([&] {
    if (captureFile_) {
      EndSaving();
      return;
    }
    if (replayedName != nullptr && StartReplayedSaving(*replayedName)) return;
    AskAndStartSaving();
  });
}

bool CommandSession::StartReplayedSaving(const std::string& name) {
  // A replayed Alt-S names its file; an existing one is kept or written over as the user
  // says, as after a typed name. Esc there asks for another name.
  comms_.DocumentFileName = name;
  console_.failure.DocumentFileName = name;
  bool append = false;
  try {
    if (platform::FileExists(machine_.drives(), name)) {
      const std::optional<bool> answer = AskAppendOrOverwrite(comms_, SaveNameRequest::kCapture);
      if (!answer) return false;
      append = *answer;
    }
  } catch (const platform::SystemError& failure) {
    ShowFileNameFailure(comms_, failure);
    return false;
  }
  return StartSaving(name, append);
}

void CommandSession::AskAndStartSaving() {
  for (;;) {
    const std::optional<SaveName> name = AskSaveName(comms_, SaveNameRequest::kCapture);
    if (!name) return;
    if (StartSaving(name->pcName, name->append)) {
      if (recorder_) recorder_->CaptureFileName(name->pcName);
      return;
    }
  }
}

bool CommandSession::StartSaving(const std::string& name, bool append) {
  comms_.DocumentFileName = name;
  console_.failure.DocumentFileName = name;
  try {
    captureFile_ = std::make_unique<CaptureFile>(machine_.drives(), name, append);
  } catch (const platform::SystemError& failure) {
    ShowFileNameFailure(comms_, failure);
    return false;
  }
  comms_.SavingToDisk = true;
  ShowStatusField(console_, status::kSaving, "Yes");
  return true;
}

void CommandSession::WriteCapture(const std::string& bytes) {
  const Failing failing{.StatementNumber = kCaptureStatement,
                        .place = Place::kReceiving,
                        .FileName = captureFile_->Name()};
  console_.failure.DocumentFileName = captureFile_->Name();
  bool first = true;
  for (;;) {
    try {
      if (first) {
        captureFile_->Write(bytes);
      } else {
        captureFile_->Resume();  // on from the last byte written
      }
      return;
    } catch (const platform::SystemError& failure) {
      first = false;
      if (HandleCommsFailure(comms_, failing, failure) != foundation::Resolution::kRepeat) {
        // A capture has nothing to print instead: A and C end it here, the file closed.
        captureFile_->Abandon();
        captureFile_.reset();
        comms_.SavingToDisk = false;
        ShowStatusField(console_, status::kSaving, "No");
        return;
      }
    }
  }
}

void CommandSession::EndSaving() {
  if (!captureFile_) return;
  try {
    captureFile_->Close();
  } catch (const platform::SystemError&) {
    // What could not be written is dropped with the file: the capture ends either way.
    captureFile_->Abandon();
  }
  captureFile_.reset();
  comms_.SavingToDisk = false;
  ShowStatusField(console_, status::kSaving, "No");
}

void CommandSession::TogglePrinting() {
  Held([&] {
    if (printer_) {
      printer_->Finish();
      printer_.reset();
      comms_.PrintingReceived = false;
      ShowStatusField(console_, status::kPrinter, "No");
      return;
    }
    printer_ = std::make_unique<ReceivedPrinter>(comms_);
    comms_.PrintingReceived = true;
    ShowStatusField(console_, status::kPrinter, "Yes");
  });
}

void CommandSession::EndCaptureAndPrinting(bool quiet) {
  if (captureFile_) {
    try {
      captureFile_->Close();
    } catch (const platform::SystemError&) {
      if (!quiet) throw;
    }
    captureFile_.reset();
  }
  if (printer_) {
    try {
      printer_->Finish();
    } catch (const platform::SystemError&) {
      if (!quiet) throw;
    }
    printer_.reset();
  }
  comms_.SavingToDisk = false;
  comms_.PrintingReceived = false;
}

void CommandSession::StartRecording(int sequence, const std::string& name) {
  recorder_.emplace();
  recordingSequence_ = sequence;
  recordingName_ = name;
  ShowStatusField(console_, status::kLogon, "Yes");
  Port().DiscardInput();
  capture_.Clear();
  comms_.DocumentLines.clear();
}

void CommandSession::StopRecording() {
  Held([&] {
    const std::string text = recorder_->Finish();
    recorder_.reset();
    StoreLogonSequence(comms_, recordingSequence_, recordingName_, text);
    ShowStatusField(console_, status::kLogon, "No");
  });
}

void CommandSession::StartReplay(const std::string& text) {
  replay_.emplace(text,
                  comms_.CommSettings.escapeCode.empty() ? ' ' : comms_.CommSettings.escapeCode[0]);
  capture_.Clear();
  comms_.DocumentLines.clear();
  ShowStatusField(console_, status::kLogon, "Run");
}

void CommandSession::StopReplay() {
  replay_.reset();
  ShowStatusField(console_, status::kLogon, "No");
}

std::optional<Leave> CommandSession::ReplayNext() {
  const std::optional<telecom::ReplayStep> step = replay_->Next(machine_.Monotonic());
  if (!step) {
    if (replay_->Done()) StopReplay();
    return std::nullopt;
  }
  switch (step->kind) {
    case ReplayStep::Kind::kText: {
      // What was typed is not shown again: it may be a password.
      std::string shown;
      for (const char c : step->text) shown += c == '\r' ? '\r' : '*';
      window_.Show(shown);
      Send(step->text);
      return std::nullopt;
    }
    case ReplayStep::Kind::kEscape:
      window_.Show(std::string(3, comms_.CommSettings.escapeCode[0]));
      SendEscapeSequence(/*guardAfter=*/true);
      return std::nullopt;
    case ReplayStep::Kind::kCaptureFile:
      return AltKey(altkey::kS, &step->text);
    case ReplayStep::Kind::kKey:
      return AltKey(step->scanCode);
  }
  return std::nullopt;
}

}  // namespace

CommsScreen CommandMode(Comms& comms) {
  try {
    CommandSession session(comms);
    return session.Run();
  } catch (const platform::SystemError& failure) {
    // The port could not be reached at entry (none open, or gone).
    HandleCommsFailure(comms, {.StatementNumber = kPortStatement}, failure);
    return CommsScreen::kCheckedMainMenu;
  } catch (const BackToCommandLoop&) {
    return CommsScreen::kCheckedMainMenu;
  }
}

void EndCaptureAndPrinting(Comms& comms) {
  comms.SavingToDisk = false;
  comms.PrintingReceived = false;
}

void StopPrintingReceived(Comms& comms) {
  comms.PrintingReceived = false;
}

}  // namespace zel::telecom
