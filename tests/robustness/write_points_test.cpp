// Every operation that writes a file, failed on purpose at each of its write points through the
// drives' fault injector: with a full disk, an I/O error and a write-protected disk the program
// shows the message for that error number (a tool exits 1 with it), and with a crash there
// (in a forked child) nothing more happens; afterwards every file the operation touches is
// byte for byte as before the operation or as after a run that did not fail, and the next run
// clears away whatever the crash left beside the files.
//
// Each row states how many write points its operation passes. A change that adds or removes
// one makes the row fail until its count, and with it the cases at the new point, are looked at.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/errors.h"
#include "foundation/patient_files.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/dump.h"
#include "knowledge_base/file_set/source_parser.h"
#include "patient_filer/chart.h"
#include "platform/fault_injection.h"
#include "platform/headless.h"
#include "platform/printer_backend.h"
#include "platform/serial/memory_port.h"
#include "platform/system_error.h"
#include "telecom/comms.h"
#include "telecom/start/start_comms.h"
#include "tests/common/fault_rotation.h"
#include "tests/common/program_profiles.h"
#include "tools/zelkb/zelkb_command.h"
#include "workstation/navigation/next.h"
#include "workstation/startup/start_workstation.h"

namespace zel::write_points {
namespace {

namespace stdfs = std::filesystem;
using platform::Fault;

// ---- the files of a folder, to compare before, after and after a failure ----

using Files = std::map<std::string, std::string>;  // path below the folder -> bytes

std::string ReadBytes(const stdfs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const stdfs::path& path, const std::string& bytes) {
  stdfs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

Files Snapshot(const stdfs::path& folder) {
  Files files;
  for (const auto& entry : stdfs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = stdfs::relative(entry.path(), folder).string();
    if (name.starts_with(".zel-lock.")) continue;  // the writers' lock: its holder, no data
    files[name] = ReadBytes(entry.path());
  }
  return files;
}

// What a crash may leave beside the files: the hidden temporary of a file being replaced, the
// folder of a build not yet swapped into place, a rollback journal for the next run.
bool CrashRemnant(const std::string& path) {
  const std::string name = stdfs::path(path).filename().string();
  return name.starts_with(".") || path.find(".zelkb-new/") != std::string::npos ||
         name.ends_with("-journal");
}

// Every file of `before` and `after` is as in one of them (or as `alternatives` allow; with
// `growing`, a file written only at its end, such as a capture, may also hold a part of what
// was added); no other file is there. Returns the names that are not as after.
std::vector<std::string> ExpectBeforeOrAfter(const Files& now, const Files& before,
                                             const Files& after, const Files& alternatives,
                                             bool growing, bool crashed, const std::string& trial) {
  std::map<std::string, bool> names;
  for (const Files* set : {&now, &before, &after})
    for (const auto& [name, bytes] : *set) names[name] = true;
  std::vector<std::string> notAsAfter;
  for (const auto& entry : names) {
    const std::string& name = entry.first;
    const auto state = [&](const Files& set) -> std::optional<std::string> {
      const auto found = set.find(name);
      if (found == set.end()) return std::nullopt;
      return found->second;
    };
    const auto current = state(now);
    if (current == state(after) || (current && current == state(alternatives))) continue;
    notAsAfter.push_back(name);
    const auto grown = [&] {
      const auto from = state(before).value_or(""), to = state(after).value_or("");
      return current && to.starts_with(*current) && current->starts_with(from);
    };
    if (growing && grown()) continue;
    if (crashed && current && !state(before) && !state(after) && CrashRemnant(name)) continue;
    EXPECT_TRUE(current == state(before))
        << trial << ": " << name << " is "
        << (current ? std::to_string(current->size()) + " bytes" : std::string("missing"))
        << ", neither as before nor as after";
  }
  return notAsAfter;
}

// ---- a small data base, its source and a case library ----

const zelkb::KbModel& SmallModel() {
  static const zelkb::KbModel model = [] {
    auto parsed = zelkb::ParseSourceFile(stdfs::path(ZEL_SOURCE_DIR) / "data/sample.kbsrc");
    if (!parsed.errors.empty()) throw std::runtime_error(parsed.errors.front());
    zelkb::KbModel m = parsed.model;
    m.classifications = {"Signs", "Symptoms"};
    m.attributes.clear();
    for (int a = 1; a <= 12; ++a)
      m.attributes.push_back(
          {"Attribute " + std::to_string(a), 1.5f, a % 2 ? "Signs" : "Symptoms"});
    m.diseases.clear();
    for (int d = 1; d <= 8; ++d) {
      zelkb::DiseaseDef def;
      def.name = "Disease " + std::to_string(d);
      def.prevalenceCode = d;
      def.icd = "123.45";
      def.drg = "127";
      def.findings.push_back({1 + d % 12, 5, false});
      def.findings.push_back({2 + d % 10, 7, false});
      def.chains = {std::vector<std::string>{"Predisposing " + std::to_string(d)},
                    {"Similar " + std::to_string(d)},
                    {"Complication " + std::to_string(d)},
                    {"Comment line one"}};
      m.diseases.push_back(def);
    }
    m.drg[127] = {"1.2345", "5.6"};
    m.standardAmount = "3000";
    return m;
  }();
  return model;
}

// ---- the workstation and the patient filer, headless ----

// The failure messages of the error handlers, as the screen shows them.
const char* const kFailureMarks[] = {"Error ",
                                     "Disk write-protected",
                                     "Disk not ready",
                                     "could not be cleared",
                                     "Printer not ready",
                                     "Device I/O error",
                                     "Disk Full error"};

// Scripted keys; a failure message on the screen is noted and answered with Enter (or B at the
// disk-full choice), so that the script goes on whichever point failed.
class AnsweringKeyboard : public platform::ScriptedKeyboard {
 public:
  platform::PcKey WaitKey() override {
    if (video != nullptr) {
      std::string screen;
      for (int row = 1; row <= 25; ++row) screen += video->RowText(row) + "\n";
      for (const char* mark : kFailureMarks) {
        if (screen.find(mark) == std::string::npos) continue;
        shown += screen;
        platform::ScriptedKeyboard answer;
        answer.Key(std::string(mark) == "Disk Full error" ? "B" : "Enter");
        if (++answers > 20) throw platform::ScriptExhausted{};  // a failure that repeats
        return answer.WaitKey();
      }
    }
    return platform::ScriptedKeyboard::WaitKey();
  }
  bool KeyAvailable() override { return false; }  // nothing pressed while a print runs

  const platform::VideoMemory* video = nullptr;
  std::string shown;  // every screen that showed a failure message
  int answers = 0;
};

class NoDisplay : public platform::Display {
 public:
  void Present(const platform::VideoMemory&) override {}
};

struct Session {
  explicit Session(const stdfs::path& folder)
      : machine(display, keyboard, clock, sound, platform::Drives(folder), starter, printer,
                serial) {
    keyboard.video = &machine.video;
  }
  NoDisplay display;
  AnsweringKeyboard keyboard;
  platform::VirtualClock clock;
  platform::RecordingSound sound{clock};
  platform::RecordingStarter starter;
  platform::SystemPrinterPort printer;
  platform::NoSerialPorts serial;
  platform::Machine machine;
};

// The screens of the workstation from its start, under `keys`, until it ends or the keys run
// out. The patient files' reset when the program ends is a row of its own.
std::string RunWorkstation(const stdfs::path& folder, const std::string& keys,
                           platform::FaultInjector* faults) {
  Session run(folder);
  run.keyboard.Text(keys);
  run.machine.drives().InjectFaults(faults);
  workstation::Workstation ws(run.machine);
  try {
    workstation::StartWorkstation(ws);
    workstation::RunScreens(ws, workstation::Next::kMainMenu);
  } catch (const platform::ScriptExhausted&) {
  } catch (const platform::ProgramStarted&) {
  }
  return run.keyboard.shown;
}

std::string RunPatientFiler(const stdfs::path& folder, const std::string& keys,
                            platform::FaultInjector* faults) {
  Session run(folder);
  run.keyboard.Text(keys);
  run.machine.drives().InjectFaults(faults);
  foundation::Console console(run.machine, test_support::ProfileOf(foundation::ProgramId::kChart));
  chart::PatientFiler filer(console);
  try {
    chart::RunChart(filer);
  } catch (const platform::ScriptExhausted&) {
  } catch (const platform::ProgramStarted&) {
  }
  foundation::DisarmPatientResetOnSignals();
  return run.keyboard.shown;
}

// comms from its start (or back from the editor with `handover`), with a modem switched on at
// COM1: (no call), under `keys`; `started` receives the state of a program it starts.
std::string RunComms(const stdfs::path& folder, const std::string& keys,
                     platform::FaultInjector* faults,
                     std::optional<platform::Handover> handover = std::nullopt,
                     std::optional<std::string>* started = nullptr) {
  NoDisplay display;
  AnsweringKeyboard keyboard;
  platform::VirtualClock clock;
  platform::RecordingSound sound{clock};
  platform::RecordingStarter starter;
  platform::RecordingPrinter printer;
  platform::serial::MemorySerialPorts serial{clock};
  serial.Attach("COM1:").ChangeLines(0, {.dcd = false, .dsr = true, .cts = true});
  platform::Machine machine(display, keyboard, clock, sound, platform::Drives(folder), starter,
                            printer, serial);
  keyboard.video = &machine.video;
  keyboard.Text(keys);
  machine.drives().InjectFaults(faults);
  telecom::Comms comms(machine);
  try {
    telecom::RunComms(comms, std::move(handover));
  } catch (const platform::ScriptExhausted&) {
  } catch (const platform::ProgramStarted& program) {
    if (started != nullptr) *started = program.sharedState;
  }
  return keyboard.shown;
}

// A text retrieved by file management goes to the editor with T (no fault there: nothing is
// written); back from it unchanged, Y stores it as the comments of disease 1, then K.
std::string RunCommsComments(const stdfs::path& folder, platform::FaultInjector* faults) {
  std::optional<std::string> state;
  RunComms(folder, "dold.txt\rT", nullptr, std::nullopt, &state);
  if (!state) return "the editor was not started";
  return RunComms(folder, "Y1\rk", faults, platform::Handover{{}, state});
}

// Keys each due a delay after the one before, on the virtual clock, so that what the line sends
// arrives between them; a key may schedule the line's next text when it is taken. Failure
// messages are answered as AnsweringKeyboard answers them.
class TimedAnsweringKeyboard : public platform::Keyboard {
 public:
  explicit TimedAnsweringKeyboard(platform::VirtualClock& clock) : clock_(clock) {}
  void Key(double delay, const std::string& name, std::function<void()> taken = {}) {
    platform::PcKey key;
    uint8_t flags = 0;
    if (!platform::KeyFromName(name, key, flags)) throw std::invalid_argument(name);
    keys_.push_back({delay, key, std::move(taken)});
  }
  void Text(double delay, const std::string& text) {
    for (const char c : text) {
      keys_.push_back({delay, {static_cast<uint8_t>(c), 0}, {}});
      delay = 0;
    }
  }
  platform::PcKey WaitKey() override {
    if (const std::optional<platform::PcKey> answer = Answer()) return *answer;
    if (keys_.empty()) throw platform::ScriptExhausted{};
    if (Due() > clock_.Monotonic()) clock_.Advance(Due() - clock_.Monotonic());
    Timed next = std::move(keys_.front());
    keys_.erase(keys_.begin());
    last_ = clock_.Monotonic();
    if (next.taken) next.taken();
    return next.key;
  }
  bool KeyAvailable() override { return !keys_.empty() && Due() <= clock_.Monotonic(); }
  uint8_t Flags() const override { return 0; }
  void SetCapsLock(bool) override {}
  bool WaitInput(int, double seconds, bool forKeys) override {
    if (!forKeys) return false;
    const double now = clock_.Monotonic();
    double until = seconds < 0 ? -1 : now + seconds;
    if (!keys_.empty()) until = until < 0 ? Due() : std::min(until, Due());
    if (until < 0) throw platform::ScriptExhausted{};
    if (until > now) clock_.Advance(until - now);
    return true;
  }

  const platform::VideoMemory* video = nullptr;
  std::string shown;

 private:
  struct Timed {
    double delay;
    platform::PcKey key;
    std::function<void()> taken;
  };
  double Due() const { return (last_ < 0 ? clock_.Monotonic() : last_) + keys_.front().delay; }
  std::optional<platform::PcKey> Answer() {
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += video->RowText(row) + "\n";
    for (const char* mark : kFailureMarks) {
      if (screen.find(mark) == std::string::npos) continue;
      shown += screen;
      if (++answers_ > 20) throw platform::ScriptExhausted{};  // a failure that repeats
      platform::PcKey key;
      platform::KeyFromName(std::string(mark) == "Disk Full error" ? "B" : "Enter", key);
      return key;
    }
    return std::nullopt;
  }
  platform::VirtualClock& clock_;
  std::vector<Timed> keys_;
  double last_ = -1;
  int answers_ = 0;
};

// comms from its start on timed keys, with a modem at COM1: whose line `script` also sets.
std::string RunCommsOnline(
    const stdfs::path& folder,
    const std::function<void(TimedAnsweringKeyboard&, platform::serial::MemoryLine&)>& script,
    platform::FaultInjector* faults) {
  NoDisplay display;
  platform::VirtualClock clock;
  TimedAnsweringKeyboard keyboard(clock);
  platform::RecordingSound sound{clock};
  platform::RecordingStarter starter;
  platform::RecordingPrinter printer;
  platform::serial::MemorySerialPorts serial{clock};
  platform::serial::MemoryLine& line = serial.Attach("COM1:");
  line.ChangeLines(0, {.dcd = false, .dsr = true, .cts = true});
  platform::Machine machine(display, keyboard, clock, sound, platform::Drives(folder), starter,
                            printer, serial);
  keyboard.video = &machine.video;
  script(keyboard, line);
  machine.drives().InjectFaults(faults);
  telecom::Comms comms(machine);
  try {
    telecom::RunComms(comms, std::nullopt);
  } catch (const platform::ScriptExhausted&) {
  } catch (const platform::ProgramStarted&) {
  }
  return keyboard.shown;
}

// Command mode captures what the line sends: Alt-S, the file's name (and A to append to a file
// that is there), two texts a second apart, Alt-S to end the capture, Alt-M, K.
std::string RunCommsCapture(const stdfs::path& folder, bool append,
                            platform::FaultInjector* faults) {
  return RunCommsOnline(
      folder,
      [&](TimedAnsweringKeyboard& keyboard, platform::serial::MemoryLine& line) {
        keyboard.Text(0, "a");
        keyboard.Key(0, "Alt-S");
        keyboard.Text(0, "cap.txt\r");
        if (append) keyboard.Text(0, "A");
        keyboard.Key(0, "Alt-C", [&] {
          line.Arrive(1, "first part\r\n");
          line.Arrive(2, "second part\r\n");
        });
        keyboard.Key(4, "Alt-S");
        keyboard.Key(1, "Alt-M");
        keyboard.Text(1, "k");
      },
      faults);
}

// The log-on directory's R)evise of sequence 1 under its old name, then command mode records
// it: the remote's prompt, a typed line, Alt-L to store it, Alt-M, K.
std::string RunCommsLogonRecording(const stdfs::path& folder, platform::FaultInjector* faults) {
  return RunCommsOnline(
      folder,
      [&](TimedAnsweringKeyboard& keyboard, platform::serial::MemoryLine& line) {
        keyboard.Text(0, "cr\r1\r");
        keyboard.Key(0, "Enter", [&] { line.Arrive(1, "Login:"); });
        keyboard.Text(2, "GUEST\r");
        keyboard.Key(1, "Alt-L");
        keyboard.Key(1, "Alt-M");
        keyboard.Text(1, "k");
      },
      faults);
}

// ---- the rows ----

struct Row {
  const char* name;
  long points;  // the write points the operation passes
  // Puts the files the operation starts from into the run folder (the small data base is there).
  std::function<void(const stdfs::path&)> prepare;
  // Runs the operation; returns what it showed or wrote to standard error.
  std::function<std::string(const stdfs::path&, platform::FaultInjector*)> run;
  // The text it must show for a failure with this error number.
  std::function<std::string(int)> message;
  // A third state a file may be left in, a whole one the operation chooses when the disk
  // refuses its first choice.
  Files alternatives = {};
  // The operation only adds to the end of its files (a capture): what it wrote before the
  // fault stays, so any state between before and after is sound.
  bool growing = false;
};

std::string WorkstationMessage(int number) {
  if (number == platform::kWriteProtected) return "Disk write-protected; please correct and";
  return "Error " + std::to_string(number) + " in line";
}
std::string NotClearedMessage(int) {
  return "could not be cleared; please correct and";
}
std::string PrinterMessage(int) {
  return "Printer not ready (press select button?); please correct and";
}
std::string CommsMessage(int number) {
  if (number == platform::kDiskFull) return "Disk Full error in line";
  if (number == platform::kDeviceIoError) return "Device I/O error,";
  return "Disk write-protected; please correct, and";
}
// comms' printer and colour menus are the shared ones, under the shared handler: its general
// message for an I/O error.
std::string CommsSharedMenuMessage(int number) {
  if (number == platform::kDeviceIoError) return "Error 57 in line";
  return CommsMessage(number);
}
std::string ToolMessage(int number) {
  return "(error " + std::to_string(number) + ")";
}

void PatientOnDisk(const stdfs::path& folder) {
  WriteBytes(folder / "pf.zel", "+00001Attribute 1\r\n");
  WriteBytes(folder / "pfdata.zel", "12/31/86\r\nDoe, John\r\n");
}

std::string Zelkb(const std::vector<std::string>& words, platform::FaultInjector* faults) {
  std::ostringstream out, err;
  const int status = zelkb::RunZelkb(words, "zelkb", out, err, faults);
  return "status " + std::to_string(status) + "\n" + err.str();
}

// When the template cannot be copied into the patient data file, the file is emptied instead:
// no patient's data stays behind.
const Files kDataLeftEmpty = {{"pfdata.zel", ""}};

std::vector<Row> Rows() {
  const auto none = [](const stdfs::path&) {};
  return {
      {"printer settings (G)", 3, none,
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunWorkstation(f, "G2\r12\r\x1b", x);
       },
       WorkstationMessage},
      {"colours (H)", 3, none,
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunWorkstation(f, "H3\r7\r\x1b", x);
       },
       WorkstationMessage},
      {"drives (System Configuration Menu)", 3,
       [](const stdfs::path& f) { stdfs::remove(f / "drives.zel"); },
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunWorkstation(f, "c\rc\r\x1b", x);
       },
       WorkstationMessage},
      {"patient files at L", 6, PatientOnDisk,
       [](const stdfs::path& f, platform::FaultInjector* x) { return RunWorkstation(f, "L", x); },
       NotClearedMessage, kDataLeftEmpty},
      {"patient files at I", 6, PatientOnDisk,
       [](const stdfs::path& f, platform::FaultInjector* x) { return RunWorkstation(f, "I", x); },
       NotClearedMessage, kDataLeftEmpty},
      {"patient files at J", 6, PatientOnDisk,
       [](const stdfs::path& f, platform::FaultInjector* x) { return RunWorkstation(f, "J", x); },
       NotClearedMessage, kDataLeftEmpty},
      {"patient files at K", 6, PatientOnDisk,
       [](const stdfs::path& f, platform::FaultInjector* x) { return RunWorkstation(f, "K", x); },
       NotClearedMessage, kDataLeftEmpty},
      {"patient files at any other end (quiet)", 6, PatientOnDisk,
       [](const stdfs::path& f, platform::FaultInjector* x) {
         platform::Drives drives(f);
         drives.InjectFaults(x);
         foundation::Configuration config;
         config.DataBaseName = "zel";
         config.DataBaseDrive = "C:";
         config.ProgramDrive = "C:";
         // The program is ending: no message, only the answer that the files were not reset.
         return std::string(foundation::ResetPatientFilesQuietly(drives, config) ? "" : "quiet");
       },
       [](int) { return std::string("quiet"); }, kDataLeftEmpty},
      {"print to a new file", 3,
       [](const stdfs::path& f) {
         WriteBytes(f / "print.zel", "OUT.PRN,10,6,8,11,,,,,1,,N,N\r\n");
       },
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunWorkstation(f, "X1\r3\r\r\x1b\x1b", x);
       },
       PrinterMessage},
      {"print appended to a file", 2,
       [](const stdfs::path& f) {
         WriteBytes(f / "print.zel", "OUT.PRN,10,6,8,11,,,,,1,,N,N\r\n");
         WriteBytes(f / "OUT.PRN", "an earlier print\r\n");
       },
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunWorkstation(f, "X1\r3\r\r\x1b\x1b", x);
       },
       PrinterMessage},
      {"patient filer hands over (C)", 12,
       [](const stdfs::path& f) { WriteBytes(f / "zelinfer", ""); },
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunPatientFiler(f,
                                "BA2\rP\x1b\x1b"
                                "A1\r12/31/86\r\x1b"
                                "C",
                                x);
       },
       WorkstationMessage},
      {"comms telephone directory record (B, A)", 1, none,
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunComms(f, "ba\rNew service\r555 0101\r\x1bk", x);
       },
       CommsMessage},
      {"comms parameters (E)", 3, none,
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunComms(f, "e8\r2\r\rk", x);
       },
       CommsMessage},
      {"comms text saved to a new file (D, S)", 3,
       [](const stdfs::path& f) { WriteBytes(f / "OLD.TXT", "first\r\nsecond\r\n"); },
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunComms(f, "dold.txt\rSnew.txt\r\x1bk", x);
       },
       CommsMessage},
      {"comms text saved over its own file (D, S, O)", 3,
       [](const stdfs::path& f) { WriteBytes(f / "OLD.TXT", "first\r\nsecond\r\n"); },
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunComms(f, "dold.txt\rC1\rchanged\rSold.txt\r\rO\x1bk", x);
       },
       CommsMessage},
      {"comms printer settings (F)", 3, none,
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunComms(f, "f2\r12\r\rk", x);
       },
       CommsSharedMenuMessage},
      {"comms colours (G)", 3, none,
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunComms(f, "g3\r7\r\x1bk", x);
       },
       CommsSharedMenuMessage},
      {"comms log-on sequence recorded (C, R, Alt-L)", 6, none, RunCommsLogonRecording,
       CommsMessage},
      {"comms comments of a disease (back from editr, Y)", 8,
       [](const stdfs::path& f) {
         WriteBytes(f / "zeleditr", "");
         WriteBytes(f / "OLD.TXT", "A comment retrieved from a capture\r\n");
       },
       RunCommsComments, CommsMessage},
      // A capture keeps what was written before a fault.
      {"comms capture to a new file (Alt-S)",
       2,
       none,
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return RunCommsCapture(f, false, x);
       },
       CommsMessage,
       {},
       true},
      {"comms capture appended to a file (Alt-S, A)",
       2,
       [](const stdfs::path& f) { WriteBytes(f / "cap.txt", "earlier\r\n"); },
       [](const stdfs::path& f, platform::FaultInjector* x) { return RunCommsCapture(f, true, x); },
       CommsMessage,
       {},
       true},
      {"zelkb build", 149,
       [](const stdfs::path& f) {
         zelkb::KbModel older = SmallModel();
         older.diseases[0].name = "An older name";
         stdfs::create_directory(f / "kb");
         zelkb::WriteKnowledgeBase(older, f / "kb", false);
         WriteBytes(f / "src" / "small.kbsrc", zelkb::DumpKnowledgeBase(f, "zel").source);
       },
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return Zelkb(
             {"build", (f / "src" / "small.kbsrc").string(), (f / "kb").string(), "--replace"}, x);
       },
       ToolMessage},
      {"zelkb dump -o", 3,
       [](const stdfs::path& f) { WriteBytes(f / "out" / "small.kbsrc", "an older dump\n"); },
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return Zelkb({"dump", f.string(), "-o", (f / "out" / "small.kbsrc").string()}, x);
       },
       ToolMessage},
      {"zelkb evaluate --out", 15,
       [](const stdfs::path& f) {
         WriteBytes(f / "in" / "codes.csv", "code,attribute\nF2,2\nF3,3\n");
         WriteBytes(f / "in" / "conditions.csv", "condition,disease\nDisease 1,1\n");
         WriteBytes(f / "in" / "cases.csv", "id,findings,diagnosis\np1,F2 F3,Disease 1\n");
         for (const char* suffix : {"-ranks.csv", "-summary.md", "-topk.svg"})
           WriteBytes(f / "out" / ("eval" + std::string(suffix)), "earlier results\n");
       },
       [](const stdfs::path& f, platform::FaultInjector* x) {
         return Zelkb({"evaluate", f.string(), (f / "in" / "cases.csv").string(), "--out",
                       (f / "out" / "eval").string(), "--codes", (f / "in" / "codes.csv").string(),
                       "--conditions", (f / "in" / "conditions.csv").string(), "--jobs", "1"},
                      x);
       },
       ToolMessage},
  };
}

class WritePointsTest : public ::testing::TestWithParam<size_t> {
 protected:
  WritePointsTest() {
    std::string pattern = (stdfs::temp_directory_path() / "zel-writes-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    directory_ = pattern;
    stdfs::create_directory(directory_ / "intact");
    zelkb::WriteKnowledgeBase(SmallModel(), directory_ / "intact", true);
  }
  ~WritePointsTest() override {
    std::error_code ignored;
    stdfs::remove_all(directory_, ignored);
  }

  // A fresh run folder: the small data base and what the row prepares.
  stdfs::path Fresh(const Row& row) {
    const stdfs::path run = directory_ / "run";
    stdfs::remove_all(run);
    stdfs::copy(directory_ / "intact", run, stdfs::copy_options::recursive);
    row.prepare(run);
    return run;
  }

  stdfs::path directory_;
};

// One test per row, so that the rows run side by side.
TEST_P(WritePointsTest, EveryFaultAtEveryWritePointShowsItsMessageAndLeavesNoHalfFile) {
  const std::pair<Fault, int> inProcess[] = {{Fault::kNoSpace, platform::kDiskFull},
                                             {Fault::kIoError, platform::kDeviceIoError},
                                             {Fault::kReadOnly, platform::kWriteProtected}};
  {
    const Row row = Rows().at(GetParam());
    SCOPED_TRACE(row.name);
    // The points the operation passes, and the files before and after a run that did not fail.
    stdfs::path folder = Fresh(row);
    const Files before = Snapshot(folder);
    platform::FaultInjector counter;
    const std::string clean = row.run(folder, &counter);
    const Files after = Snapshot(folder);
    EXPECT_EQ(counter.Calls(), row.points) << "a write point was added or removed: review its "
                                              "cases, then set the count. Shown:\n"
                                           << clean;
    EXPECT_NE(before, after) << "the operation wrote nothing";
    for (const char* mark : kFailureMarks)
      EXPECT_EQ(clean.find(mark), std::string::npos) << "a run without faults failed:\n" << clean;

    for (long n = 1; n <= counter.Calls(); ++n) {
      for (int f = 0; f < 3; ++f) {
        if (!test_support::TriesFault(n, f, 4)) continue;
        const auto& [fault, number] = inProcess[f];
        const std::string trial =
            "error " + std::to_string(number) + " at point " + std::to_string(n);
        folder = Fresh(row);
        platform::FaultInjector faults;
        faults.FailAt(n, fault);
        const std::string shown = row.run(folder, &faults);
        const std::vector<std::string> notAsAfter = ExpectBeforeOrAfter(
            Snapshot(folder), before, after, row.alternatives, row.growing, false, trial);
        // Without its message only an operation that completed all the same (a failure
        // after the point where the change stands, or a fallback the row allows).
        if (shown.find(row.message(number)) == std::string::npos) {
          EXPECT_TRUE(notAsAfter.empty())
              << trial << ": expected \"" << row.message(number) << "\", shown:\n"
              << shown;
        }
      }
      // A crash there, in a child process: the files are what the child left.
      if (!test_support::TriesFault(n, 3, 4)) continue;
      const std::string trial = "crash at point " + std::to_string(n);
      folder = Fresh(row);
      std::cout.flush();
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        platform::FaultInjector faults;
        faults.FailAt(n, Fault::kCrash);
        row.run(folder, &faults);
        ::_exit(0);  // not reached when the point was passed
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == platform::kCrashStatus)
          << trial << ": the child did not end at the point (status " << status << ")";
      ExpectBeforeOrAfter(Snapshot(folder), before, after, row.alternatives, row.growing, true,
                          trial);
      // The next run of the operation clears away what the crash left beside the files.
      const auto remnants = [&] {
        std::vector<std::string> left;
        for (const auto& [name, bytes] : Snapshot(folder))
          if (CrashRemnant(name) && !before.count(name) && !after.count(name)) left.push_back(name);
        return left;
      };
      if (remnants().empty()) continue;
      row.run(folder, nullptr);
      for (const std::string& name : remnants())
        ADD_FAILURE() << trial << ": " << name << " is still there after the next run";
    }
  }
}

std::string RowName(const ::testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (const char c : std::string(Rows().at(info.param).name))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachWriter, WritePointsTest, ::testing::Range<size_t>(0, Rows().size()),
                         RowName);

}  // namespace
}  // namespace zel::write_points
