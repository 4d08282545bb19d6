#pragma once
// kbaux on a headless machine over a small data base built by the knowledge-base tool's
// builder: the shared state handed to it as kbmgr hands it (with the writers' lock), the keys
// of a test, and what it hands on when it continues in another program.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/shared_state.h"
#include "kb_editor_second/kbaux.h"
#include "knowledge_base/file_set/source_model.h"
#include "platform/program_start.h"
#include "tests/common/machine_fixture.h"

namespace zel::kbaux_testing {

// 410 diseases: 1-250 are "Syndrome 001" …, the others "Disease 251" …; 12 attributes in the
// classifications "Findings", "History" and "Laboratory"; attribute 1 ("Abdominal pain") is
// listed by diseases 1-400, the others by a few each.
zelkb::KbModel SmallModel();

using Files = std::map<std::string, std::string>;  // the data base's files and their bytes

class KbauxTest : public test_support::MachineTest {
 protected:
  KbauxTest();

  // Replaces the data base with the one built from `model`.
  void Build(const zelkb::KbModel& model);
  const zelkb::KbModel& model() const { return model_; }

  // The record kbmgr hands on with menu key `key`: configuration, message texts, counts,
  // classification names and the index regions (disease index, prevalence) as kbmgr loads them.
  foundation::SharedState Handed(char key) const;

  // Enters kbaux with `state` and the writers' lock passed on as kbmgr passes it, types
  // `keys`, and runs it until the keys run out, it ends, or it starts another program.
  struct Outcome {
    std::optional<platform::ProgramStarted> started;
    std::optional<foundation::SharedState> handedOn;  // the record of a ContinueIn
    bool ended = false;                               // P
    int lockDescriptor = -1;                          // the one kbaux inherited
    bool othersRefused = false;                       // another writer was refused while kbaux ran
  };
  Outcome Run(const foundation::SharedState& state, const std::string& keys);
  Outcome Run(char key, const std::string& keys) { return Run(Handed(key), keys); }

  // The files of the data base as they are now, and as the builder writes `expected`.
  Files DataBaseFiles() const;
  Files BuiltFrom(const zelkb::KbModel& expected);
  // "" when sound, else the checker's lines.
  std::string Violations() const;

  std::string Screen() const { return pc().ScreenText(); }
  int Beeps() { return pc().sound.beeps; }

  knowledge_base::KnowledgeBase Base() const {
    return knowledge_base::KnowledgeBase(drives_, "C:", "C:", "zel");
  }

 private:
  zelkb::KbModel model_;
  platform::Drives drives_;
  int builds_ = 0;
};

// Keys as typed: Enter, Esc, Ctrl-D.
inline constexpr char kEnter[] = "\r";
inline constexpr char kEsc[] = "\x1b";
inline constexpr char kCtrlD[] = "\x04";

// The first difference between two sets of files, "" when equal.
std::string Difference(const Files& expected, const Files& actual);

}  // namespace zel::kbaux_testing
