#pragma once
// A headless kbmgr over a small data base written into a temporary directory: the sample's
// texts, the classifications, attributes and diseases each test sets up, all drives in one
// folder. Keys are scripted with checks between them.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/shared_state.h"
#include "kb_editor/kb_editor.h"
#include "kb_editor/start/start_kbmgr.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/file_set/source_parser.h"
#include "knowledge_base/message_files.h"
#include "platform/headless.h"
#include "tests/common/temp_dir.h"

namespace zel::kb_editor::testing {

inline const zelkb::KbModel& SampleModel() {
  static const zelkb::KbModel model = [] {
    auto parsed =
        zelkb::ParseSourceFile(std::filesystem::path(ZEL_SOURCE_DIR) / "data/sample.kbsrc");
    if (!parsed.errors.empty()) throw std::runtime_error(parsed.errors.front());
    return parsed.model;
  }();
  return model;
}

// Scripted keys with checks between them: a check runs when the program asks for the key
// after the ones before it, so it sees the screen those keys left.
class CheckpointKeyboard : public platform::Keyboard {
 public:
  platform::PcKey WaitKey() override {
    RunChecks();
    if (items_.empty()) throw platform::ScriptExhausted{};
    const Typed typed = std::get<Typed>(items_.front());
    items_.pop_front();
    inner_.Push(typed.key, typed.flags);  // Ctrl+Esc keeps its Ctrl
    return inner_.WaitKey();
  }
  bool KeyAvailable() override {
    return !items_.empty() && std::holds_alternative<Typed>(items_.front());
  }
  uint8_t Flags() const override { return inner_.Flags(); }
  void SetCapsLock(bool on) override { inner_.SetCapsLock(on); }

  void Key(const std::string& name) {
    platform::ScriptedKeyboard translator;
    translator.Key(name);
    const platform::PcKey key = translator.WaitKey();
    items_.push_back(Typed{key, translator.Flags()});
  }
  void Text(const std::string& text) {
    platform::ScriptedKeyboard translator;
    translator.Text(text);
    while (translator.Remaining() > 0) items_.push_back(Typed{translator.WaitKey(), 0});
  }
  void Check(std::function<void()> check) { items_.push_back(std::move(check)); }
  // The checks left when the program ended (they run now, on the last screen).
  void RunChecks() {
    while (!items_.empty() && std::holds_alternative<std::function<void()>>(items_.front())) {
      auto check = std::get<std::function<void()>>(items_.front());
      items_.pop_front();
      check();
    }
  }
  size_t Pending() const { return items_.size(); }

 private:
  struct Typed {
    platform::PcKey key;
    uint8_t flags = 0;
  };
  std::deque<std::variant<Typed, std::function<void()>>> items_;
  platform::ScriptedKeyboard inner_;
};

class QuietDisplay : public platform::Display {
 public:
  void Present(const platform::VideoMemory&) override {}
};

struct TestMachine {
  explicit TestMachine(const std::filesystem::path& directory)
      : machine(display, keyboard, clock, sound, platform::Drives(directory), starter, printer,
                serial) {}
  QuietDisplay display;
  CheckpointKeyboard keyboard;
  platform::VirtualClock clock;
  platform::RecordingSound sound{clock};
  platform::RecordingStarter starter;
  platform::RecordingPrinter printer;
  platform::NoSerialPorts serial;
  platform::Machine machine;
};

struct TestFinding {
  int attribute;
  int sensitivity = 5;
  bool essential = false;
};

class KbmgrTest : public ::testing::Test {
 protected:
  KbmgrTest() : model(SampleModel()) {
    model.diseases.clear();
    model.classifications = {"Signs", "Symptoms"};
    SetAttributes(20);
  }
  void TearDown() override {
    if (HasFailure()) temp.Keep();
  }
  // Attributes "Attribute 0001" ...; odd ones are Signs, even ones Symptoms.
  void SetAttributes(int count) {
    model.attributes.clear();
    for (int a = 1; a <= count; ++a) {
      char name[32];
      std::snprintf(name, sizeof name, "Attribute %04d", a);
      model.attributes.push_back({name, 0, a % 2 ? "Signs" : "Symptoms"});
    }
  }
  int AddDisease(const std::string& name, const std::vector<TestFinding>& findings) {
    zelkb::DiseaseDef def;
    def.name = name;
    for (const auto& f : findings)
      def.findings.push_back({f.attribute, f.sensitivity, f.essential});
    model.diseases.push_back(def);
    return static_cast<int>(model.diseases.size());
  }

  // Writes the data base; the program starts with Run().
  void Write() { zelkb::WriteKnowledgeBase(model, directory, true); }
  // A program file the recording starter finds ("zelkbaux").
  void PutProgramFile(const std::string& name) { WriteFile(name, "#!zel /bin/true\n"); }

  // Scripts keys: "<Enter>", "<Esc>", "<F1>" ... by name, anything else typed.
  void Keys(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) {
      if (key.size() > 2 && key.front() == '<' && key.back() == '>')
        headless->keyboard.Key(key.substr(1, key.size() - 2));
      else
        headless->keyboard.Text(key);
    }
  }
  void Then(std::function<void()> check) { headless->keyboard.Check(std::move(check)); }
  int Beeps() const { return headless->sound.beeps; }
  // Keys that must beep exactly `beeps` times, checked when the program asks for more.
  void ExpectBeeps(int beeps, std::initializer_list<std::string> keys) {
    auto before = std::make_shared<int>(0);
    Then([this, before] { *before = Beeps(); });
    Keys(keys);
    Then([this, before, beeps] { EXPECT_EQ(Beeps() - *before, beeps); });
  }

  // A new machine and editor on the directory (keys are scripted on it before Run).
  void NewMachine() {
    ed.reset();
    headless = std::make_unique<TestMachine>(directory);
    ed = std::make_unique<KbEditor>(headless->machine);
  }
  // kbaux continuing in kbmgr with `key`, its state made as kbaux leaves it (on the machine's
  // data base; NewMachine first), then changed by `adjust`.
  platform::Handover FromKbaux(char key,
                               const std::function<void(foundation::SharedState&)>& adjust = {}) {
    foundation::SharedState state;
    state.config.DataBaseName = "zel";
    state.config.ProgramDrive = state.config.DataBaseDrive = "C:";
    state.config.ProgramDriveNumber = state.config.DataBaseDriveNumber = 3;
    state.config.OwnProgramName = "zelkbaux";
    const knowledge_base::KnowledgeBase base(headless->machine.drives(), "C:", "C:", "zel");
    const auto texts = knowledge_base::ReadMessageTexts(base);
    state.messages.set1 = texts.set1;
    state.messages.set2 = texts.set2;
    state.screen.TitlePrefix = "ZEL/M";
    state.key.KeyCode = key;
    state.key.KeyText = std::string(1, key);
    if (adjust) adjust(state);
    platform::Handover handover;
    handover.sharedState = foundation::Serialize(state);
    handover.video = headless->machine.video;
    return handover;
  }
  // Starts the program (anew, or with `handover`) and runs it until the keys run out, it ends
  // or it starts another program. The checks still scripted run at the end.
  void Run(std::optional<platform::Handover> handover = std::nullopt) {
    try {
      RunKbmgr(*ed, handover);
      quit = true;
    } catch (const platform::ScriptExhausted&) {
    } catch (const platform::ProgramStarted& started) {
      this->started = started;
    }
    headless->keyboard.RunChecks();
  }

  bool Shows(const std::string& text) const {
    for (int row = 1; row <= 25; ++row)
      if (Row(row).find(text) != std::string::npos) return true;
    return false;
  }
  std::string Row(int row) const { return headless->machine.video.RowText(row); }
  std::string Region(int row, int first, int last) const {
    return headless->machine.video.RowText(row, first, last);
  }
  uint8_t Attribute(int row, int column) const {
    return headless->machine.video.AttributeAt(row, column);
  }
  std::string Screen() const {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += Row(row) + "\n";
    return text;
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((directory / name).parent_path());
    std::ofstream(directory / name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(directory / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Every file of the directory with its bytes (the writers' lock file left out).
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      if (name.rfind(".zel-lock.", 0) == 0) continue;
      files[name] = ReadFile(name);
    }
    return files;
  }
  // The names of the files that differ between two snapshots (added and removed ones too).
  static std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                          const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after) {
      const auto found = before.find(name);
      if (found == before.end() || found->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : before)
      if (!after.count(name)) names.push_back(name);
    return names;
  }
  // What the data-base check finds ("" when sound).
  std::string CheckFindings() const {
    std::string lines;
    for (const std::string& line : zelkb::CheckKnowledgeBase(directory)) lines += line + "\n";
    return lines;
  }

  zel::testing::TempDir temp{"zel-kbmgr"};
  const std::filesystem::path directory = temp.path();
  zelkb::KbModel model;
  std::unique_ptr<TestMachine> headless;
  std::unique_ptr<KbEditor> ed;
  bool quit = false;
  std::optional<platform::ProgramStarted> started;
};

}  // namespace zel::kb_editor::testing
