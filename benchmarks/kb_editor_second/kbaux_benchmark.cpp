// A wording change and a DRG weight change in kbaux on the synthetic data base below the
// limits, timed from the key that confirms the change to the main menu's wait for the next
// key: the transaction with its journal and syncs included. Target: under 20 ms each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "foundation/shared_state.h"
#include "kb_editor_second/kbaux.h"
#include "kb_editor_second/main_menu.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/synth.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/message_files.h"
#include "platform/headless.h"
#include "tests/common/temp_dir.h"
#include "tests/kb_editor_second/handed_state.h"

namespace fs = std::filesystem;
namespace kb = zel::knowledge_base;
using Clock = std::chrono::steady_clock;

namespace {

fs::path Dir(const char* name) {
  static const zel::testing::TempDir scratch("zel-kbaux-bench");
  return scratch / name;
}

const fs::path& Template() {
  static const fs::path dir = [] {
    const fs::path path = Dir("template");
    fs::remove_all(path);
    zel::zelkb::BuildKnowledgeBase(
        zel::zelkb::SynthesizeKnowledgeBase(zel::zelkb::SynthShape::kBelowLimits), path);
    return path;
  }();
  return dir;
}

// Keys from a script; notes when the last one is taken and when the next is asked for.
class TimingKeyboard : public zel::platform::ScriptedKeyboard {
 public:
  zel::platform::PcKey WaitKey() override {
    if (Remaining() == 0) {
      menu = Clock::now();
      throw zel::platform::ScriptExhausted{};
    }
    if (Remaining() == 1) confirmed = Clock::now();
    return ScriptedKeyboard::WaitKey();
  }
  Clock::time_point confirmed, menu;
};

class NoDisplay : public zel::platform::Display {
 public:
  void Present(const zel::platform::VideoMemory&) override {}
};

void RunChange(benchmark::State& state, char key, const char* keys) {
  const fs::path dir = Dir("run");
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::copy(Template(), dir, fs::copy_options::recursive);
    NoDisplay display;
    TimingKeyboard keyboard;
    zel::platform::VirtualClock clock;
    zel::platform::RecordingSound sound{clock};
    zel::platform::RecordingStarter starter;
    zel::platform::RecordingPrinter printer;
    zel::platform::NoSerialPorts serial;
    zel::platform::Machine machine(display, keyboard, clock, sound, zel::platform::Drives(dir),
                                   starter, printer, serial);
    const kb::KnowledgeBase base(machine.drives(), "C:", "C:", "zel");
    zel::kb_editor_second::Kbaux aux(machine);
    const auto first = zel::kb_editor_second::EnterKbaux(
        aux, zel::kbaux_testing::HandedState(base, key), std::nullopt);
    keyboard.Text(keys);
    try {
      zel::kb_editor_second::RunKbaux(aux, first);
    } catch (const zel::platform::ScriptExhausted&) {
    }
    if (aux.console.screen.ScreenTitle != ": Main Menu") {
      state.SkipWithError("the change did not end at the main menu");
      break;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(keyboard.menu - keyboard.confirmed).count());
  }
}

// Classification 1 ("Class100"), its first line, a wording that moves the attribute to the end.
void BM_WordingChange(benchmark::State& state) {
  RunChange(state, 'E', "1\r1\rZz wording changed\r");
}
// DRG 127: its LOS typed again, then the new weight confirmed.
void BM_DrgWeightChange(benchmark::State& state) {
  RunChange(state, 'Q', "127\r4.0\r2.5\r");
}

}  // namespace

BENCHMARK(BM_WordingChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DrgWeightChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
