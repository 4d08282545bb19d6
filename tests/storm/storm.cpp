#include "tests/storm/storm.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "document_editor/editor.h"
#include "foundation/comment_document.h"
#include "foundation/configuration.h"
#include "foundation/console.h"
#include "foundation/document_mode.h"
#include "foundation/keyboard_input.h"
#include "foundation/printer_settings.h"
#include "foundation/program_switch.h"
#include "foundation/shared_state.h"
#include "kb_editor/kb_editor.h"
#include "kb_editor/start/start_kbmgr.h"
#include "kb_editor_second/kbaux.h"
#include "kb_editor_second/main_menu.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/file_set/source_parser.h"
#include "knowledge_base/file_set/synth.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/telecom_files.h"
#include "knowledge_base/text_chains.h"
#include "launcher/launcher.h"
#include "launcher/profile.h"
#include "patient_filer/chart.h"
#include "patient_filer/profile.h"
#include "platform/headless.h"
#include "platform/system_error.h"
#include "platform/video_memory.h"
#include "telecom/comms.h"
#include "telecom/start/start_comms.h"
#include "tests/kb_editor_second/handed_state.h"
#include "tests/storm/simulated_modem.h"
#include "workstation/startup/start_workstation.h"

namespace zel::storm {

namespace fs = std::filesystem;

namespace {

struct WeightedKey {
  std::string name;
  int weight;
};

// Every program gets every key now and then; its own menu keys come more often.
std::vector<WeightedKey> KeysOf(StormProgram program) {
  std::vector<WeightedKey> keys = {
      {"Enter", 12},    {"Esc", 6},       {"Space", 4},      {"Up", 4},        {"Down", 4},
      {"Left", 3},      {"Right", 3},     {"PgUp", 2},       {"PgDn", 2},      {"Home", 1},
      {"End", 1},       {"Backspace", 2}, {"Tab", 1},        {"Shift-Tab", 1}, {"Ins", 1},
      {"Del", 1},       {"Ctrl-Left", 1}, {"Ctrl-Right", 1}, {"Ctrl-Home", 1}, {"Ctrl-End", 1},
      {"Ctrl-PgUp", 1}, {"Ctrl-PgDn", 1}, {"Ctrl-Esc", 1},   {"F1", 2},        {"Alt-F1", 1},
      {"Alt-P", 1},     {"Ctrl-D", 1},    {"Ctrl-P", 1},     {",", 1},         {".", 1},
      {"-", 1},         {"+", 1},         {"*", 1},          {"$", 1},         {"?", 1}};
  for (int f = 2; f <= 10; ++f) keys.push_back({"F" + std::to_string(f), 1});
  for (char c = '0'; c <= '9'; ++c) keys.push_back({std::string(1, c), 3});
  for (char c = 'A'; c <= 'Z'; ++c) keys.push_back({std::string(1, c), 1});
  for (char c = 'a'; c <= 'z'; ++c) keys.push_back({std::string(1, c), 1});
  auto more = [&](const std::string& letters, int weight) {
    for (char c : letters) keys.push_back({std::string(1, c), weight});
  };
  switch (program) {
    case StormProgram::kInferSample:
    case StormProgram::kInferSynth:
      more("ABCDEFGHMNOPQRSTUVWX", 3);  // the main menu (I, J, K start other programs)
      more("123456789", 3);             // list numbers, classifications, percentages
      more("YN", 2);
      break;
    case StormProgram::kLauncher:
      more("123456", 6);
      more("YN", 3);
      break;
    case StormProgram::kChart:
      more("ABCD", 6);
      more("PA", 3);
      more("12", 3);
      break;
    case StormProgram::kKbmgrEditr:
      // kbmgr's way to a disease's comments (B, a number, H) and text for the editor there.
      more("ABCDH", 5);
      more("123", 4);
      more("etaoin", 3);
      keys.push_back({"Space", 6});
      for (const char* name : {"Ctrl-T", "Ctrl-C", "Ctrl-X", "Ctrl-V", "Ctrl-D"})
        keys.push_back({name, 1});
      keys.push_back({"Enter", 10});
      keys.push_back({"Esc", 3});
      break;
    case StormProgram::kEditr:
      // Text with blanks, the block and search keys; Esc, which ends the editing, is rare.
      more("etaoinshrdlu", 4);
      keys.push_back({"Space", 16});
      for (const char* name : {"Ctrl-T", "Ctrl-C", "Ctrl-X", "Ctrl-V", "Ctrl-F", "Ctrl-Y"})
        keys.push_back({name, 2});
      keys.push_back({"Ctrl-A", 1});
      for (auto& key : keys)
        if (key.name == "Esc") key.weight = 1;
      break;
    case StormProgram::kKbaux:
      more("EFGIJKLQ", 4);   // its own items (A-D, H, M-P leave it)
      more("123456789", 4);  // class numbers, lines, DRGs, values
      more("Cc", 2);         // a new classification in G
      break;
    case StormProgram::kComms:
      // The main menu (H, I, J start other programs, K quits: rarer), the directories' A)dd,
      // R)evise and numbers to dial, the parameters' items and file management's commands
      // (D, A, I, C, P, S, T), text typed online and command mode's Alt keys.
      more("ABCD", 6);
      more("EFG", 1);
      more("123", 6);
      more("RSPTIY", 2);
      more("etaoin", 2);
      for (const char* name :
           {"Alt-S", "Alt-P", "Alt-C", "Alt-L", "Alt-B", "Alt-T", "Alt-G", "Alt-F", "Alt-M"})
        keys.push_back({name, 2});
      keys.push_back({"Enter", 10});
      keys.push_back({"Space", 3});
      keys.push_back({"Esc", 4});
      break;
    case StormProgram::kKbmgrSample:
    case StormProgram::kKbmgrSynth:
      more("ACDH", 5);  // the editor's own items, and kbaux's deletion of an attribute
      more("BEFGKLQR", 1);
      more("123456789", 3);
      more("YyNn", 3);
      keys.push_back({"Ctrl-D", 2});
      keys.push_back({"Enter", 10});
      keys.push_back({"Esc", 3});
      break;
  }
  return keys;
}

struct LoggedKey {
  platform::PcKey key;
  uint8_t flags = 0;
};

// The keys of a storm: drawn by weight from a seeded generator, or replayed from a log, each
// written to the log before the program sees it. Records every screen a key is asked on.
class StormKeyboard : public platform::Keyboard {
 public:
  StormKeyboard(const StormOptions& options, std::FILE* log) : budget_(options.keys), log_(log) {
    rng_.seed(options.seed);
    for (const WeightedKey& k : KeysOf(options.program)) {
      LoggedKey key;
      if (!platform::KeyFromName(k.name, key.key, key.flags))
        throw std::invalid_argument("unknown key name: " + k.name);
      keys_.push_back(key);
      weights_.push_back(k.weight);
    }
    pick_ = std::discrete_distribution<size_t>(weights_.begin(), weights_.end());
    if (!options.replay.empty()) {
      std::ifstream in(options.replay);
      unsigned code, scan, flags;
      while (in >> std::hex >> code >> scan >> flags)
        replay_.push_back({{static_cast<uint8_t>(code), static_cast<uint8_t>(scan)},
                           static_cast<uint8_t>(flags)});
      if (replay_.empty()) throw std::invalid_argument("no keys in " + options.replay.string());
      budget_ = static_cast<long>(replay_.size());
      replaying_ = true;
    }
  }

  platform::PcKey WaitKey() override {
    // The program's time for the key before: from its return to this wait, the storm's own
    // observation not counted.
    const auto asked = std::chrono::steady_clock::now();
    if (taken_ > 0)
      slowest_ = std::max(slowest_, std::chrono::duration<double>(asked - returned_).count());
    if (observe_) observe_();
    if (taken_ >= budget_) throw platform::ScriptExhausted{};
    LoggedKey next = replaying_ ? replay_[static_cast<size_t>(taken_)] : keys_[pick_(rng_)];
    std::fprintf(log_, "%02x %02x %02x\n", next.key.code, next.key.scan, next.flags);
    std::fflush(log_);
    taken_.store(taken_ + 1);
    if (++sinceGap_ == kBurst) {
      sinceGap_ = 0;
      gapDue_ = true;
    }
    if (capsLock_ && next.key.code >= 'a' && next.key.code <= 'z')
      next.key.code = static_cast<uint8_t>(next.key.code - 'a' + 'A');
    flags_ = static_cast<uint8_t>(next.flags | (capsLock_ ? platform::kbflag::kCapsLock : 0));
    returned_ = std::chrono::steady_clock::now();
    return next.key;
  }
  // Keys come in bursts typed ahead: after every kBurst keys one look finds none waiting, so
  // a loop that reads while keys wait ends, and one that waits for a key gets one.
  bool KeyAvailable() override {
    if (taken_ >= budget_) return false;
    if (gapDue_) {
      gapDue_ = false;
      return false;
    }
    return true;
  }
  uint8_t Flags() const override { return flags_; }
  void SetCapsLock(bool on) override { capsLock_ = on; }

  long Taken() const { return taken_.load(); }
  double SlowestKey() const { return slowest_; }
  void Observe(std::function<void()> observe) { observe_ = std::move(observe); }

 private:
  std::mt19937_64 rng_;
  std::vector<LoggedKey> keys_;
  std::vector<int> weights_;
  std::discrete_distribution<size_t> pick_;
  std::vector<LoggedKey> replay_;
  bool replaying_ = false;
  long budget_;
  std::atomic<long> taken_{0};
  std::FILE* log_;
  static constexpr int kBurst = 8;
  int sinceGap_ = 0;
  bool gapDue_ = false;
  uint8_t flags_ = 0;
  bool capsLock_ = false;
  std::function<void()> observe_;
  std::chrono::steady_clock::time_point returned_{};
  double slowest_ = 0;
};

class NoDisplay : public platform::Display {
 public:
  void Present(const platform::VideoMemory&) override {}
};

// Starts as the tests' starter does, keeping the serial port a program hands on with its
// shared state (comms to the editor), so that the next start can take it over.
class StormStarter : public platform::RecordingStarter {
 public:
  void Start(const platform::Drives& drives, const std::string& pcName,
             const platform::Handover& handover) override {
    port = handover.port;
    platform::RecordingStarter::Start(drives, pcName, handover);
  }
  std::optional<platform::PortHandover> port;
};

// The devices of one start of the program; the keyboard outlives them, and so do the clock
// and the serial ports when the storm gives them (comms' modem keeps its call and its time).
struct StormMachine {
  StormMachine(const fs::path& dir, platform::Keyboard& keyboard,
               platform::VirtualClock* sharedClock = nullptr,
               platform::SerialPorts* ports = nullptr)
      : clock(sharedClock != nullptr ? *sharedClock : ownClock),
        sound(clock),
        machine(display, keyboard, clock, sound, platform::Drives(dir), starter, printer,
                ports != nullptr ? *ports : serial) {}
  NoDisplay display;
  platform::VirtualClock ownClock;
  platform::VirtualClock& clock;
  platform::RecordingSound sound;
  StormStarter starter;
  platform::RecordingPrinter printer;
  platform::NoSerialPorts serial;
  platform::Machine machine;
};

// What the modem simulator answers in a comms storm: the sample directory's number connects,
// two numbers fail as real lines do, any other number connects slower. Each call plays a
// log-on dialogue whose prompts time out, a screen with escape sequences, random bytes paced
// at 2400 baud (flow control honoured), then the remote hangs up.
constexpr char kStormModemScript[] =
    "number 5551234 connect 2400\n"
    "number 5550000 busy\n"
    "number 5559999 no-answer\n"
    "default connect 1200\n"
    "dial-delay 1\n"
    "send \"\\r\\nWelcome to the service\\r\\nLogin: \"\n"
    "expect \"\\r\" 20\n"
    "send \"Password: \"\n"
    "expect \"\\r\" 20\n"
    "send \"\\x1b[2J\\x1b[1;1HTopics\\r\\n1 News\\r\\n2 Mail\\r\\n\\x07Choice: \"\n"
    "echo on\n"
    "stream random 3000 2400 seed 5\n"
    "wait 30\n"
    "drop\n";

bool IsEditor(StormProgram program) {
  return program == StormProgram::kKbmgrSample || program == StormProgram::kKbmgrSynth ||
         program == StormProgram::kKbmgrEditr;
}

// The programs that change the data base on purpose: checked instead of compared.
bool ChangesTheDataBase(StormProgram program) {
  return IsEditor(program) || program == StormProgram::kKbaux;
}

zelkb::KbModel ModelOf(StormProgram program) {
  if (program == StormProgram::kInferSynth) return zelkb::SynthesizeKnowledgeBase();
  if (program == StormProgram::kKbmgrSynth)
    return zelkb::SynthesizeKnowledgeBase(zelkb::SynthShape::kBelowLimits);
  auto parsed = zelkb::ParseSourceFile(fs::path(ZEL_SOURCE_DIR) / "data/sample.kbsrc");
  if (!parsed.errors.empty()) throw std::runtime_error(parsed.errors.front());
  return parsed.model;
}

void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A hard-disk install as scripts/run lays it out, with program files the launcher can start.
void LayOut(const fs::path& dir, StormProgram program) {
  const zelkb::KbModel model = ModelOf(program);
  zelkb::WriteKnowledgeBase(model, dir, true);
  // The telecommunications program is not there (53); kbaux is played by the storm.
  // The launcher's storm goes without the patient filer too, to reach its diskette prompt.
  Put(dir / (model.name + "infer"), "#!zel /bin/true\n");
  // editr continues in kbmgr, and so does kbaux.
  if (program == StormProgram::kEditr || program == StormProgram::kKbmgrEditr ||
      program == StormProgram::kKbaux)
    Put(dir / (model.name + "kbmgr"), "#!zel /bin/true\n");
  if (program != StormProgram::kLauncher) Put(dir / (model.name + "chart"), "#!zel /bin/true\n");
  // comms starts the others anew and continues in editr for file management's T.
  if (program == StormProgram::kComms) {
    for (const char* other : {"kbmgr", "editr"})
      Put(dir / (model.name + other), "#!zel /bin/true\n");
  }
  // The editor continues in kbaux (the storm plays kbaux's part for H).
  if (IsEditor(program)) {
    Put(dir / (model.name + "kbaux"), "#!zel /bin/true\n");
    Put(dir / (model.name + "editr"), "#!zel /bin/true\n");
  }
  std::string items;
  for (int i = 0; i < 24; ++i) items += "\r\n";
  Put(dir / "pfdata.sav", items);
  Put(dir / ("pfdata." + model.name), items);
  Put(dir / ("pf." + model.name), "");
}

// The screen's title ("ZEL/D: Main Menu") from its first three rows, or "" when it has none.
std::string TitleOf(const platform::VideoMemory& video) {
  for (int row = 1; row <= 3; ++row) {
    const std::string text = video.RowText(row);
    const size_t start = text.find("ZEL/");
    if (start == std::string::npos) continue;
    size_t end = start;
    while (end < text.size() && static_cast<unsigned char>(text[end]) < 128 &&
           text.compare(end, 2, "  ") != 0)
      ++end;
    return text.substr(start, end - start);
  }
  return "";
}

// Files the programs change on purpose: the settings and the patient hand-over.
bool IsSettingOrPatientFile(const std::string& name) {
  for (const char* prefix : {"drives.", "color.", "print.", "pf.", "pfdata.", "dsknam."})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

// comms' own files beside the data base, which it rewrites on purpose (read back instead).
bool IsCommsFile(const std::string& name) {
  for (const char* prefix : {"com.", "teldir.", "logonnam.", "logon"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

// The files a stored comment changes.
bool IsCommentFile(const std::string& name) {
  return name == "cmts.zel" || name == "dispoint.zel" || name == "key.zel";
}

std::map<std::string, std::string> Snapshot(const fs::path& dir, bool comms = false) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().lexically_relative(dir).string();
    if (name == "keys.log" || IsSettingOrPatientFile(name) || (comms && IsCommsFile(name)))
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[name] = bytes.str();
  }
  return files;
}

// What kbmgr keeps between its visits to the editor: the record it hands over and the lines
// it stored last.
struct EditorVisits {
  foundation::SharedState handed;
  std::vector<std::string> stored;
  long entries = 0;
};

// The record kbmgr hands over for a disease's comments (its step H).
foundation::SharedState CommentsHandover(const std::string& dataBaseName,
                                         std::vector<std::string> lines) {
  foundation::SharedState s;
  s.config.DataBaseName = dataBaseName;
  s.config.ProgramDrive = "C:";
  s.config.DataBaseDrive = "C:";
  s.config.ProgramDriveNumber = 3;
  s.config.DataBaseDriveNumber = 3;
  s.config.OwnProgramName = dataBaseName + "kbmgr";
  s.handover.ReturnFromEditor = true;
  s.handover.EditMode = "2";
  s.failure.FreeBytes = 1e6;
  s.editing.CommentLines = std::move(lines);
  s.editing.CurrentLine = static_cast<int>(s.editing.CommentLines.size()) + 1;
  s.editing.TopLine = std::max(1, static_cast<int>(s.editing.CommentLines.size()) - 15);
  return s;
}

// The lines the editor handed back must be sound, and the window it showed last must be
// those lines (after Ctrl+Esc the open line was committed after the last drawing).
void CheckEditorRecord(const foundation::SharedState& back, const platform::VideoMemory& video) {
  const auto& e = back.editing;
  for (const std::string& line : e.CommentLines) {
    if (static_cast<int>(line.size()) > e.WindowWidth) throw std::runtime_error("a line too long");
    for (size_t k = 0; k < line.size(); ++k) {
      const auto code = static_cast<unsigned char>(line[k]);
      if (code < 32 || code == 127 || (code == 255 && k + 1 != line.size()))
        throw std::runtime_error("a control character or a mark inside a line");
    }
  }
  if (back.handover.EditorAborted) return;
  const int count = static_cast<int>(e.CommentLines.size());
  for (int row = 0; row < 17; ++row) {
    const int number = e.TopLine + row;
    std::string want = number <= count       ? e.CommentLines[static_cast<size_t>(number) - 1]
                       : number == count + 1 ? e.OpenLine
                                             : "";
    want.resize(static_cast<size_t>(e.WindowWidth), ' ');
    const std::string shown =
        video.RowText(5 + row, e.WindowLeft, e.WindowLeft + e.WindowWidth - 1);
    if (shown != want) {
      throw std::runtime_error("row " + std::to_string(5 + row) + " shows \"" + shown +
                               "\" for \"" + want + "\"");
    }
  }
}

// Back in kbmgr: Ctrl+Esc stores nothing, Ctrl-D comes back with the open line, Esc stores the
// lines (the open line committed). Every 40th entry brings a text at the line limit.
void AfterEditor(EditorVisits& visits, foundation::SharedState back) {
  if (back.key.KeyCode == foundation::kKeyCtrlD) {
    back.key = {};
    back.editing.OpenLine = back.editing.SavedOpenLine;
    visits.handed = std::move(back);
    return;
  }
  if (!back.handover.EditorAborted) {
    visits.stored = back.editing.CommentLines;
    if (!back.editing.OpenLine.empty()) visits.stored.push_back(back.editing.OpenLine + '\xFF');
  }
  std::vector<std::string> lines = visits.stored;
  if (++visits.entries % 40 == 0) lines.assign(499, "full\xFF");
  foundation::SharedState next = CommentsHandover(back.config.DataBaseName, std::move(lines));
  next.editing.CopiedLines = back.editing.CopiedLines;  // the same run of the programs
  visits.handed = std::move(next);
}

// kbmgr and the real editr passing the comments to each other: what the next start runs.
struct ProgramSwitch {
  std::optional<foundation::SharedState> toEditor;  // kbmgr continued in editr with it
  platform::VideoMemory video;                      // the screen the last program left
  // After editr was left with Esc from item H: the disease and the lines its chain must hold
  // once kbmgr has stored them.
  std::optional<std::pair<int, std::vector<std::string>>> expected;
};

// Follows kbmgr into editr and editr back into kbmgr; false for any other start.
bool Follow(const platform::ProgramStarted& started, const platform::VideoMemory& video,
            ProgramSwitch& next, std::optional<platform::Handover>& handover) {
  if (!started.sharedState) return false;
  auto state = foundation::Deserialize(*started.sharedState);
  if (!state) throw std::runtime_error("a record that cannot be read: " + started.pcName);
  next.video = video;
  if (started.pcName.find("editr") != std::string::npos) {
    next.toEditor = std::move(*state);
    handover.reset();
    return true;
  }
  if (!next.toEditor) return false;
  next.toEditor.reset();
  handover = platform::Handover{video, started.sharedState};
  const auto& e = state->editing;
  if (!state->handover.EditorAborted && state->key.KeyCode != foundation::kKeyCtrlD &&
      state->handover.EditMode == "2") {
    std::vector<std::string> lines = e.CommentLines;
    if (!e.OpenLine.empty())
      lines.push_back(static_cast<int>(e.OpenLine.size()) < e.WindowWidth ? e.OpenLine + '\xFF'
                                                                          : e.OpenLine);
    next.expected.emplace(state->disease.CurrentDisease, std::move(lines));
  }
  return true;
}

// One start of the program until it ends or starts another; exceptions other than those
// ends escape to the storm. kbaux is entered by turns with the menu and with each of its items.
void RunOnce(StormProgram program, platform::Machine& machine,
             const std::optional<platform::Handover>& handover, EditorVisits& visits,
             const ProgramSwitch& next, long start) {
  switch (program) {
    case StormProgram::kKbmgrEditr: {
      machine.video = next.video;
      if (next.toEditor) {
        document_editor::Editor editor(machine, *next.toEditor, foundation::ProgramId::kKbmgr);
        try {
          document_editor::RunEditor(editor);
        } catch (const platform::ProgramStarted& started) {
          auto back = foundation::Deserialize(started.sharedState.value_or(""));
          if (!back) throw std::runtime_error("the editor handed back no record");
          CheckEditorRecord(*back, machine.video);
          throw;
        }
        break;
      }
      kb_editor::KbEditor ed(machine);
      kb_editor::RunKbmgr(ed, handover);
      break;
    }
    case StormProgram::kKbaux: {
      static constexpr char kEntryKeys[] = "AEFGHIJKLQR";
      const knowledge_base::KnowledgeBase base(machine.drives(), "C:", "C:", "zel");
      kb_editor_second::Kbaux aux(machine);
      const char key = kEntryKeys[static_cast<size_t>(start) % (sizeof kEntryKeys - 1)];
      const auto first =
          kb_editor_second::EnterKbaux(aux, kbaux_testing::HandedState(base, key), std::nullopt);
      kb_editor_second::RunKbaux(aux, first);
      break;
    }
    case StormProgram::kKbmgrSample:
    case StormProgram::kKbmgrSynth: {
      kb_editor::KbEditor ed(machine);
      kb_editor::RunKbmgr(ed, handover);
      break;
    }
    case StormProgram::kInferSample:
    case StormProgram::kInferSynth: {
      workstation::Workstation ws(machine);
      workstation::RunWorkstation(ws);
      break;
    }
    case StormProgram::kLauncher: {
      foundation::Console console(machine, launcher::Profile());
      // Its fatal line ("Error 53 in line 12." for a program not installed) is an end too.
      (void)launcher::RunLauncher(console);
      break;
    }
    case StormProgram::kChart: {
      foundation::Console console(machine, chart::Profile());
      chart::PatientFiler filer(console);
      chart::RunChart(filer);
      break;
    }
    case StormProgram::kComms: {
      telecom::Comms comms(machine);
      telecom::RunComms(comms, handover);
      break;
    }
    case StormProgram::kEditr: {
      const auto& e = visits.handed.editing;
      machine.video.cursorRow = 5 + e.CurrentLine - e.TopLine;
      machine.video.cursorColumn = e.WindowLeft;
      document_editor::Editor editor(machine, visits.handed, foundation::ProgramId::kKbmgr);
      try {
        document_editor::RunEditor(editor);
      } catch (const platform::ProgramStarted& started) {
        auto back = foundation::Deserialize(started.sharedState.value_or(""));
        if (!back) throw std::runtime_error("the editor handed back no record");
        CheckEditorRecord(*back, machine.video);
        AfterEditor(visits, std::move(*back));
        throw;
      }
      break;
    }
  }
}

// Aborts the process when the keyboard's count stands still for too long.
class HangWatchdog {
 public:
  HangWatchdog(const StormKeyboard& keyboard, double seconds, fs::path log)
      : thread_([this, &keyboard, seconds, log] {
          std::unique_lock<std::mutex> lock(mutex_);
          long last = -1;
          auto since = std::chrono::steady_clock::now();
          while (!done_) {
            cv_.wait_for(lock, std::chrono::milliseconds(200));
            const long now = keyboard.Taken();
            if (now != last) {
              last = now;
              since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since >
                       std::chrono::duration<double>(seconds)) {
              std::fprintf(stderr,
                           "storm: no key asked for %.0f s after key %ld: hang; replay: %s\n",
                           seconds, now, log.c_str());
              std::abort();
            }
          }
        }) {}
  ~HangWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

// The part of kbaux and editr when kbmgr continues in them: for kbaux's H an attribute chosen
// at random, its class file and line, handed back for deletion (for its other keys kbmgr starts
// anew); for editr the comment lines handed back.
std::optional<platform::Handover> AsKbaux(const fs::path& dir, const platform::ProgramStarted& to,
                                          std::mt19937_64& rng) {
  if (!to.sharedState) return std::nullopt;
  auto state = foundation::Deserialize(*to.sharedState);
  if (state && to.pcName.find("editr") != std::string::npos) {
    // editr's part: the comments handed back as they came, ended with Esc, or now and then
    // with Ctrl-Esc (back one step).
    state->handover.EditorAborted = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
    platform::Handover handover;
    handover.sharedState = foundation::Serialize(*state);
    return handover;
  }
  if (to.pcName.find("kbaux") == std::string::npos) return std::nullopt;
  if (!state || state->key.KeyCode != 'H') return std::nullopt;
  const platform::Drives drives(dir);
  const knowledge_base::KnowledgeBase kb(drives, state->config.ProgramDrive,
                                         state->config.DataBaseDrive, state->config.DataBaseName);
  const knowledge_base::Counts counts = knowledge_base::ReadCounts(kb);
  if (counts.AttributeCount == 0) return std::nullopt;
  const int a = std::uniform_int_distribution<int>(1, counts.AttributeCount)(rng);
  for (const std::string& name : knowledge_base::ReadClassifications(kb)) {
    const auto entries = knowledge_base::ReadClassFile(kb, name, counts.AttributeCount);
    for (size_t line = 0; line < entries.size(); ++line) {
      if (entries[line].attribute != a) continue;
      state->config.OwnProgramName = state->config.DataBaseName + "kbaux";
      state->handover.HandedAttribute = a;
      state->handover.HandedClassFile = kb.ClassFileName(name);
      state->handover.HandedClassLine = static_cast<double>(line + 1);
      platform::Handover handover;
      handover.sharedState = foundation::Serialize(*state);
      return handover;
    }
  }
  return std::nullopt;
}

// The counts of "key." (nothing while it cannot be read).
std::optional<knowledge_base::Counts> CountsOf(const fs::path& dir) {
  try {
    const platform::Drives drives(dir);
    return knowledge_base::ReadCounts(knowledge_base::KnowledgeBase(drives, "C:", "C:", "zel"));
  } catch (const platform::SystemError&) {
    return std::nullopt;
  }
}

// The PC name of a file below the working directory: A:, B: are its folders, C: itself.
std::string PcNameOf(const std::string& relative) {
  if (relative.size() > 2 && (relative[0] == 'A' || relative[0] == 'B') && relative[1] == '/')
    return relative.substr(0, 1) + ":" + relative.substr(2);
  return "C:" + relative;
}

// comms' files read back through comms' own readers: the port settings, both directories,
// every log-on sequence there is, the printer settings, and each file that was not there
// before the storm (captures and saved texts) through file management's retrieval. Returns
// what did not read.
std::string CommsFileProblems(const fs::path& dir,
                              const std::map<std::string, std::string>& installed) {
  const platform::Drives drives(dir);
  const knowledge_base::KnowledgeBase kb(drives, "C:", "C:", "zel");
  std::string problems;
  const auto attempt = [&](const std::string& what, const std::function<void()>& read) {
    try {
      read();
    } catch (const platform::SystemError& error) {
      problems += what + ": error " + std::to_string(error.number()) + " " + error.what() + "; ";
    }
  };
  attempt("com.", [&] { (void)knowledge_base::ReadCommSettings(kb); });
  attempt("teldir.", [&] { (void)knowledge_base::ReadTelephoneDirectory(kb); });
  attempt("logonnam.", [&] { (void)knowledge_base::ReadLogonNames(kb); });
  for (int n = 1; n <= knowledge_base::kLogonRecords; ++n) {
    if (!fs::exists(dir / ("logon" + std::to_string(n) + ".zel"))) continue;
    attempt("logon" + std::to_string(n) + ".",
            [&] { (void)knowledge_base::ReadLogonSequence(kb, n); });
  }
  attempt("print.", [&] {
    (void)foundation::ReadPrinterSettingsAtStart(drives,
                                                 foundation::PrintSettingsFileName("C:", "zel"));
  });
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().lexically_relative(dir).string();
    if (installed.count(name) || name == "keys.log" || IsSettingOrPatientFile(name) ||
        IsCommsFile(name) || name.starts_with(".") || name.find("/.") != std::string::npos)
      continue;
    attempt(name, [&] {
      foundation::DocumentState document;
      document.DocumentFileName = PcNameOf(name);
      for (int portion = 0; portion < 1000; ++portion) {
        foundation::RetrieveDocumentPortion(drives, document);
        if (!document.MoreAvailable) return;
      }
      throw std::runtime_error("more than 1000 portions in " + name);
    });
  }
  return problems;
}

// A stamp of the comment chain's file: it changes when comments are stored.
std::pair<uintmax_t, fs::file_time_type> CommentStamp(const fs::path& dir) {
  std::error_code ignored;
  return {fs::file_size(dir / "cmts.zel", ignored), fs::last_write_time(dir / "cmts.zel", ignored)};
}

std::string Violations(const fs::path& dir) {
  std::string lines;
  for (const std::string& line : zelkb::CheckKnowledgeBase(dir, "zel")) lines += line + "; ";
  return lines;
}

}  // namespace

const std::vector<std::string>& ProgramNames() {
  static const std::vector<std::string> names = {"infer", "infer-synth", "launcher", "chart",
                                                 "kbmgr", "kbmgr-synth", "editr",    "kbmgr-editr",
                                                 "kbaux", "comms"};
  return names;
}

const std::vector<std::string>& EditKinds() {
  static const std::vector<std::string> kinds = {"disease created", "disease deleted",
                                                 "attribute created", "attribute deleted"};
  return kinds;
}

std::optional<StormProgram> ProgramByName(const std::string& name) {
  const auto& names = ProgramNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<StormProgram>(i);
  return std::nullopt;
}

StormResult RunStorm(const StormOptions& options) {
  StormResult result;
  std::string pattern = (fs::temp_directory_path() / "zel-storm-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  result.directory = pattern;
  result.log = result.directory / "keys.log";
  LayOut(result.directory, options.program);
  const bool comms = options.program == StormProgram::kComms;
  const auto before = Snapshot(result.directory, comms);
  const auto installed = Snapshot(result.directory);
  // comms' modem and the clock it runs on, for the whole storm.
  platform::VirtualClock commsClock;
  std::unique_ptr<SimulatedModemPorts> modem;
  if (comms) modem = std::make_unique<SimulatedModemPorts>(commsClock, kStormModemScript);
  auto commentStamp = CommentStamp(result.directory);

  std::FILE* log = std::fopen(result.log.c_str(), "w");
  if (log == nullptr) throw std::runtime_error("cannot write " + result.log.string());
  StormKeyboard keyboard(options, log);
  std::unordered_set<size_t> screens;
  std::set<std::string> titles;
  std::unique_ptr<StormMachine> pc;
  EditorVisits visits;
  ProgramSwitch next;
  if (options.program == StormProgram::kEditr) {
    foundation::EditingState start;
    foundation::TakeDocumentIntoComments(
        start,
        {"Iron deficiency is the commonest cause of anaemia worldwide.", "",
         "Chronic blood loss from the gut is the usual cause in adults; look for it."},
        0, 1e6);
    visits.stored = start.CommentLines;
    visits.handed = CommentsHandover(ModelOf(options.program).name, visits.stored);
  }
  const bool editor = IsEditor(options.program);
  const bool checked = ChangesTheDataBase(options.program);
  std::optional<knowledge_base::Counts> counts = CountsOf(result.directory);
  keyboard.Observe([&] {
    if (next.expected && !next.toEditor) {
      // kbmgr has stored what editr handed back before it asks for a key.
      const auto [d, lines] = *next.expected;
      next.expected.reset();
      const platform::Drives drives(result.directory);
      const knowledge_base::KnowledgeBase kb(drives, "C:", "C:", "zel");
      if (knowledge_base::ReadDiseaseChain(kb, knowledge_base::ReadCounts(kb), d,
                                           knowledge_base::Chain::kComment) != lines)
        throw std::runtime_error("the comments stored differ from the lines the editor showed");
      const std::string found = Violations(result.directory);
      if (!found.empty()) throw std::runtime_error("unsound after the comments: " + found);
      ++result.edits["comments stored"];
    }
    if (editor) {
      // Between two keys no change is half done: the counts tell what was completed.
      const auto now = CountsOf(result.directory);
      if (now && counts) {
        if (now->DiseaseCount < counts->DiseaseCount) ++result.edits["disease deleted"];
        if (now->DiseaseCount > counts->DiseaseCount) ++result.edits["disease created"];
        if (now->AttributeCount > counts->AttributeCount) ++result.edits["attribute created"];
        if (now->AttributeCount < counts->AttributeCount) ++result.edits["attribute deleted"];
      }
      counts = now;
    }
    if (checked && keyboard.Taken() > 0 && keyboard.Taken() % 1000 == 0) {
      const std::string found = Violations(result.directory);
      if (!found.empty()) throw std::runtime_error("the data base is unsound: " + found);
    }
    if (comms) {
      // Stored comments leave a sound data base; comms' own files read back.
      const auto stamp = CommentStamp(result.directory);
      if (stamp != commentStamp) {
        commentStamp = stamp;
        ++result.edits["comments stored"];
        const std::string found = Violations(result.directory);
        if (!found.empty()) throw std::runtime_error("unsound after the comments: " + found);
      }
      if (keyboard.Taken() > 0 && keyboard.Taken() % 1000 == 0) {
        const std::string problems = CommsFileProblems(result.directory, installed);
        if (!problems.empty()) throw std::runtime_error("comms' files do not read: " + problems);
      }
    }
    const auto& video = pc->machine.video;
    std::string text;
    for (int row = 1; row <= 25; ++row) text += video.RowText(row);
    screens.insert(std::hash<std::string>{}(text));
    titles.insert(TitleOf(video));
    if (options.showEvery > 0 && keyboard.Taken() % options.showEvery == 0) {
      std::printf("--- before key %ld\n", keyboard.Taken() + 1);
      for (int row = 1; row <= 25; ++row) std::printf("%s\n", video.RowText(row).c_str());
    }
  });
  {
    HangWatchdog watchdog(keyboard, options.hangSeconds, result.log);
    std::mt19937_64 handing(options.seed);
    std::optional<platform::Handover> handover;
    try {
      for (;;) {
        pc = comms ? std::make_unique<StormMachine>(result.directory, keyboard, &commsClock,
                                                    modem.get())
                   : std::make_unique<StormMachine>(result.directory, keyboard);
        ++result.starts;
        const long takenBefore = keyboard.Taken();
        if (comms && result.starts > 1 && !handover) {
          // The settings comms wrote must read; then most starts get the installed ones back,
          // so that the storm spends its keys online rather than at the parameters menu of a
          // port its keys set wrong.
          const std::string problems = CommsFileProblems(result.directory, installed);
          if (!problems.empty()) throw std::runtime_error("comms' files do not read: " + problems);
          if (std::uniform_int_distribution<int>(0, 3)(handing) != 0)
            Put(result.directory / "com.zel", installed.at("com.zel"));
        }
        if (comms && handover && handover->port) {
          // The editor hands the port back with the text: comms takes it over again.
          pc->machine.AdoptPort(modem->Adopt(handover->port->state));
        }
        try {
          RunOnce(options.program, pc->machine, handover, visits, next, result.starts);
          handover.reset();
          next.toEditor.reset();
          next.video = {};
        } catch (const platform::ProgramStarted& started) {
          if (comms) {
            // editr's part: the text handed back as it came (now and then after Ctrl-Esc).
            handover.reset();
            if (started.sharedState && started.pcName.find("editr") != std::string::npos) {
              if (auto state = foundation::Deserialize(*started.sharedState)) {
                state->handover.EditorAborted =
                    std::uniform_int_distribution<int>(0, 3)(handing) == 0;
                handover = platform::Handover{pc->machine.video, foundation::Serialize(*state)};
                handover->port = pc->starter.port;
              }
            }
          } else if (options.program != StormProgram::kKbmgrEditr ||
                     !Follow(started, pc->machine.video, next, handover)) {
            next = {};
            handover = editor ? AsKbaux(result.directory, started, handing) : std::nullopt;
          }
        }
        // A program that ends without taking a key would be started for ever.
        if (keyboard.Taken() == takenBefore)
          throw std::runtime_error("the program ended without asking for a key");
      }
    } catch (const platform::ScriptExhausted&) {
    } catch (const foundation::FatalStartup& fatal) {
      result.failure = "fatal start: " + fatal.message;
    } catch (const platform::SystemError& error) {
      result.failure = "error " + std::to_string(error.number()) + " escaped: " + error.what();
    } catch (const std::exception& error) {
      result.failure = std::string("exception escaped: ") + error.what();
    }
  }
  std::fclose(log);
  result.keys = keyboard.Taken();
  result.slowestKeySeconds = keyboard.SlowestKey();
  result.screens = screens.size();
  result.titles = titles.size();
  if (modem) {
    result.connects = modem->connects;
    result.bytesReceived = modem->bytesReceived;
  }
  if (result.failure.empty() && comms) {
    const std::string problems = CommsFileProblems(result.directory, installed);
    if (!problems.empty()) result.failure = "comms' files do not read at the end: " + problems;
    const auto stored = result.edits.find("comments stored");
    if (result.failure.empty() && stored != result.edits.end()) {
      const std::string found = Violations(result.directory);
      if (!found.empty()) result.failure = "the data base is unsound at the end: " + found;
    }
  }
  if (result.failure.empty() && checked) {
    const std::string found = Violations(result.directory);
    if (!found.empty()) result.failure = "the data base is unsound at the end: " + found;
  }
  if (result.failure.empty() && !checked) {
    const auto after = Snapshot(result.directory, comms);
    const bool commentsStored = result.edits.count("comments stored") > 0;
    for (const auto& [name, bytes] : before) {
      if (commentsStored && IsCommentFile(name)) continue;  // checked above
      const auto found = after.find(name);
      if (found == after.end()) {
        result.failure = name + " was removed";
        break;
      }
      if (found->second != bytes) {
        result.failure = name + " was changed";
        break;
      }
    }
  }
  if (!result.failure.empty()) result.failure += " (after key " + std::to_string(result.keys) + ")";
  if (result.failure.empty() && !options.keep) {
    std::error_code ignored;
    fs::remove_all(result.directory, ignored);
  }
  return result;
}

}  // namespace zel::storm
