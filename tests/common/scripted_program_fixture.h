#pragma once
// A headless program over a small data base written into a temporary directory (all drives in
// one folder): the sample's texts, classifications "Signs" and "Symptoms", and numbered
// attributes. Keys are scripted with checks between them, and the screen is read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "knowledge_base/file_set/source_parser.h"
#include "platform/headless.h"
#include "tests/common/temp_dir.h"

namespace zel::test_support {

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
    return inner_.WaitKey();              // with the Caps Lock state applied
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
  // Checks that never ran because the program asked for no more keys.
  size_t PendingChecks() const {
    size_t n = 0;
    for (const auto& item : items_) n += std::holds_alternative<std::function<void()>>(item);
    return n;
  }

 private:
  struct Typed {
    platform::PcKey key;
    uint8_t flags = 0;
  };
  std::deque<std::variant<Typed, std::function<void()>>> items_;
  platform::ScriptedKeyboard inner_;
};

// Shows nothing; a test may watch what is sent to the terminal and when.
class QuietDisplay : public platform::Display {
 public:
  void Present(const platform::VideoMemory& video) override {
    if (onPresent) onPresent(video);
  }
  std::function<void(const platform::VideoMemory&)> onPresent;
};

// The devices of a test run.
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

class ScriptedProgramTest : public ::testing::Test {
 protected:
  ScriptedProgramTest(std::string_view tag, int attributes) : temp(tag), model(SampleModel()) {
    model.diseases.clear();
    model.classifications = {"Signs", "Symptoms"};
    SetAttributes(attributes);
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

  // Scripts keys: "<Enter>", "<Esc>", "<F1>", "<Right>" ... by name, anything else typed.
  void Keys(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) {
      if (key.size() > 2 && key.front() == '<' && key.back() == '>')
        headless->keyboard.Key(key.substr(1, key.size() - 2));
      else
        headless->keyboard.Text(key);
    }
  }
  // A check between keys (see CheckpointKeyboard).
  void Then(std::function<void()> check) { headless->keyboard.Check(std::move(check)); }
  int Beeps() const { return headless->sound.beeps; }
  // Keys that must beep exactly `beeps` times, checked when the program asks for more.
  void ExpectBeeps(int beeps, std::initializer_list<std::string> keys) {
    auto before = std::make_shared<int>(0);
    Then([this, before] { *before = Beeps(); });
    Keys(keys);
    Then([this, before, beeps] { EXPECT_EQ(Beeps() - *before, beeps); });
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

  zel::testing::TempDir temp;
  const std::filesystem::path directory = temp.path();
  zelkb::KbModel model;
  std::unique_ptr<TestMachine> headless;
};

}  // namespace zel::test_support
