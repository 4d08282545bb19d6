#pragma once
// A headless kbmgr over a small data base written into a temporary directory: the sample's
// texts, the classifications, attributes and diseases each test sets up, all drives in one
// folder. Keys are scripted with checks between them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/shared_state.h"
#include "kb_editor/kb_editor.h"
#include "kb_editor/start/start_kbmgr.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "platform/headless.h"
#include "tests/common/kbaux_state.h"
#include "tests/common/scripted_program_fixture.h"

namespace zel::kb_editor::testing {

using test_support::CheckpointKeyboard;
using test_support::SampleModel;
using test_support::TestMachine;

struct TestFinding {
  int attribute;
  int sensitivity = 5;
  bool essential = false;
};

class KbmgrTest : public test_support::ScriptedProgramTest {
 protected:
  KbmgrTest() : ScriptedProgramTest("zel-kbmgr", 20) {}
  void TearDown() override {
    if (HasFailure()) temp.Keep();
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
    foundation::SharedState state = test_support::KbauxLeavingState(headless->machine.drives());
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

  std::unique_ptr<KbEditor> ed;
  bool quit = false;
  std::optional<platform::ProgramStarted> started;
};

}  // namespace zel::kb_editor::testing
