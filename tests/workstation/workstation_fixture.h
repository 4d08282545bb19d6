#pragma once
// A headless workstation over a small data base written into a temporary directory: the
// sample's texts, the attributes and diseases each test sets up, all drives in one folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "knowledge_base/file_set/builder.h"
#include "platform/headless.h"
#include "tests/common/scripted_program_fixture.h"
#include "workstation/startup/start_workstation.h"

namespace zel::workstation::testing {

using test_support::CheckpointKeyboard;
using test_support::SampleModel;
using test_support::TestMachine;

struct TestFinding {
  int attribute;
  int percent = 50;
  bool essential = false;
};

class WorkstationTest : public test_support::ScriptedProgramTest {
 protected:
  WorkstationTest() : ScriptedProgramTest("zel-workstation", 60) {}
  void TearDown() override {
    if (headless) {
      EXPECT_EQ(headless->keyboard.PendingChecks(), 0u) << "checks that never ran";
    }
  }
  int AddDisease(const std::string& name, const std::vector<TestFinding>& findings) {
    zelkb::DiseaseDef def;
    def.name = name;
    for (const auto& f : findings)
      def.findings.push_back({f.attribute, f.percent / 10, f.essential});
    model.diseases.push_back(def);
    return static_cast<int>(model.diseases.size());
  }

  // Writes the data base and starts the workstation up to its main menu.
  void Start() {
    zelkb::WriteKnowledgeBase(model, directory, true);
    StartWritten();
  }
  void StartWritten() {
    headless = std::make_unique<TestMachine>(directory);
    ws = std::make_unique<Workstation>(headless->machine);
    StartWorkstation(*ws);
  }

  // Runs the screens from the main menu (or `first`) until the keys run out.
  void Run(Next first = Next::kMainMenu) {
    try {
      RunScreens(*ws, first);
      quit = true;
    } catch (const platform::ScriptExhausted&) {
    } catch (const platform::ProgramStarted& started) {
      startedProgram = started.pcName;
    }
  }
  std::vector<std::string> Entered() const { return ws->analysis.EnteredAttributes(); }

  std::unique_ptr<Workstation> ws;
  bool quit = false;
  std::string startedProgram;
};

}  // namespace zel::workstation::testing
