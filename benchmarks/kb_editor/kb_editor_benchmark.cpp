// kbmgr's deletions on the synthetic data base below the limits, from the confirming key to the
// main menu (the edit with its journal and syncs, the tables read again, the menu drawn):
// - deleting attribute 1, listed by 399 diseases, whose highest attribute (1199) is listed by
//   400: target under 50 ms;
// - deleting a disease of 50 attributes (disease 1, filled up), for comparison; its run also
//   takes the typed number of the disease on the selection screen before the confirmation.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "foundation/shared_state.h"
#include "kb_editor/kb_editor.h"
#include "kb_editor/start/start_kbmgr.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/synth.h"
#include "knowledge_base/message_files.h"
#include "platform/headless.h"
#include "tests/common/kbaux_state.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;
namespace kb = zel::knowledge_base;
namespace platform = zel::platform;
using zel::foundation::KbmgrEntry;

namespace {

fs::path Dir(const char* name) {
  static const zel::testing::TempDir scratch("zel-kbmgr-bench");
  return scratch / name;
}

const fs::path& Template() {
  static const fs::path dir = [] {
    const fs::path path = Dir("template");
    fs::remove_all(path);
    fs::create_directories(path);
    zel::zelkb::KbModel model =
        zel::zelkb::SynthesizeKnowledgeBase(zel::zelkb::SynthShape::kBelowLimits);
    // Disease 1 filled up to 50 attributes with short-listed ones (19 references each).
    auto& findings = model.diseases[0].findings;
    for (int a = 1198; findings.size() < 50; --a) {
      bool listed = false;
      for (const auto& f : findings) listed = listed || f.attribute == a;
      if (!listed) findings.push_back({a, 4, false});
    }
    zel::zelkb::WriteKnowledgeBase(model, path, true);
    return path;
  }();
  return dir;
}

size_t AttributesOf(int disease) {
  platform::Drives drives(Template());
  return kb::ReadAttributeList(kb::KnowledgeBase(drives, "C:", "C:", "zel"), disease, 1199).size();
}

class NoDisplay : public platform::Display {
 public:
  void Present(const platform::VideoMemory&) override {}
};

struct Machine {
  explicit Machine(const fs::path& dir)
      : machine(display, keyboard, clock, sound, platform::Drives(dir), starter, printer, serial) {}
  NoDisplay display;
  platform::ScriptedKeyboard keyboard;
  platform::VirtualClock clock;
  platform::RecordingSound sound{clock};
  platform::RecordingStarter starter;
  platform::RecordingPrinter printer;
  platform::NoSerialPorts serial;
  platform::Machine machine;
};

// kbaux continuing in kbmgr with `key` (H: attribute `attribute` of its class file line 1).
platform::Handover FromKbaux(const fs::path& dir, char key, int attribute) {
  platform::Drives drives(dir);
  zel::foundation::SharedState state = zel::test_support::KbauxLeavingState(drives);
  state.key.KeyCode = key;
  state.handover.EditMode = state.messages.set1[kb::kMsgDeleting];
  state.handover.HandedAttribute = attribute;
  platform::Handover handover;
  handover.sharedState = zel::foundation::Serialize(state);
  return handover;
}

// Runs the entry with `keys` from its confirmation screen until the main menu asks for a key;
// the start before it is not timed.
void TimeDeletion(benchmark::State& state, char key, int attribute, const std::string& choose) {
  const fs::path dir = Dir("run");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    fs::copy(Template(), dir, fs::copy_options::recursive);
    Machine pc(dir);
    zel::kb_editor::KbEditor ed(pc.machine);
    const KbmgrEntry entry = zel::kb_editor::StartKbmgr(ed, FromKbaux(dir, key, attribute));
    pc.keyboard.Text(choose);  // the disease chosen (untimed: the confirmation waits)
    bool confirmed = false;
    state.ResumeTiming();
    try {
      // The confirming key is the last one scripted; the menu's wait ends the run.
      pc.keyboard.Text("d");
      zel::kb_editor::RunFrom(ed, entry);
    } catch (const platform::ScriptExhausted&) {
      confirmed = true;
    }
    state.PauseTiming();
    if (!confirmed || ed.counts.AttributeCount + ed.counts.DiseaseCount != 2397)
      state.SkipWithError("the deletion did not complete");
    state.ResumeTiming();
  }
  fs::remove_all(dir);
}

void BM_DeleteAttributeListedBy400(benchmark::State& state) {
  TimeDeletion(state, 'H', 1, "");
}
BENCHMARK(BM_DeleteAttributeListedBy400)->Unit(benchmark::kMillisecond);

void BM_DeleteDiseaseOfFiftyAttributes(benchmark::State& state) {
  state.counters["attributes"] = static_cast<double>(AttributesOf(1));
  TimeDeletion(state, 'C', 0, "1\r");
}
BENCHMARK(BM_DeleteDiseaseOfFiftyAttributes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
