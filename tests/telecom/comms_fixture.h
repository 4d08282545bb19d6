#pragma once
// A headless comms over the sample data base written into a fresh working directory, with a
// scripted line on COM1: and the virtual clock. Keys run until the script is used up; the
// screen, the files and the line's record are then read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/source_parser.h"
#include "platform/headless.h"
#include "telecom/comms.h"
#include "telecom/start/start_comms.h"
#include "tests/common/machine_fixture.h"

namespace zel::telecom::testing {

inline const zelkb::KbModel& SampleModel() {
  static const zelkb::KbModel model = [] {
    auto parsed =
        zelkb::ParseSourceFile(std::filesystem::path(ZEL_SOURCE_DIR) / "data/sample.kbsrc");
    if (!parsed.errors.empty()) throw std::runtime_error(parsed.errors.front());
    return parsed.model;
  }();
  return model;
}

class CommsTest : public test_support::MachineTest {
 protected:
  CommsTest() : MachineTest("zel-comms"), model(SampleModel()) {}

  // Writes the data base (with `model` as the test left it) and makes a new comms.
  void WriteDataBase() { zelkb::WriteKnowledgeBase(model, dir(), true); }
  Comms& NewComms() {
    comms = std::make_unique<Comms>(pc().machine());
    return *comms;
  }
  // The line of COM1:, attached before the program opens the port: a modem switched on (DSR
  // and CTS up), no call.
  platform::serial::MemoryLine& Line() {
    if (platform::serial::MemoryLine* line = pc().serial.Line("COM1:")) return *line;
    platform::serial::MemoryLine& line = pc().serial.Attach("COM1:");
    line.ChangeLines(0, {.dcd = false, .dsr = true, .cts = true});
    return line;
  }

  // Scripts keys: "<Enter>", "<Esc>", "<Alt-S>" ... by name, anything else typed.
  void Keys(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) {
      if (key.size() > 2 && key.front() == '<' && key.back() == '>')
        pc().keyboard.Key(key.substr(1, key.size() - 2));
      else
        pc().keyboard.Text(key);
    }
  }

  // Runs the program from its start (or the screens from `first`) until the keys run out,
  // the program ends or it starts another one.
  enum class Ended { kKeysUsedUp, kQuit, kStartedProgram };
  // COM1: is attached unless the test says otherwise (withPort false: no such device).
  Ended Start(bool withPort = true) {
    if (withPort) Line();
    WriteDataBase();
    NewComms();
    return Guard([&] { RunComms(*comms, std::nullopt); });
  }
  Ended Run(CommsScreen first) {
    return Guard([&] { RunScreens(*comms, first); });
  }

  std::string Region(int row, int first, int last) const { return pc().Region(row, first, last); }
  bool Shows(const std::string& text) const { return pc().ScreenContains(text); }
  std::string Screen() const { return pc().ScreenText(); }
  int Beeps() const { return pc().sound.beeps; }

  zelkb::KbModel model;
  std::unique_ptr<Comms> comms;
  std::string startedProgram;

  template <class Body>
  Ended Guard(Body&& body) {
    try {
      body();
      return Ended::kQuit;
    } catch (const platform::ScriptExhausted&) {
      return Ended::kKeysUsedUp;
    } catch (const platform::ProgramStarted& started) {
      startedProgram = started.pcName;
      return Ended::kStartedProgram;
    }
  }
};

}  // namespace zel::telecom::testing
