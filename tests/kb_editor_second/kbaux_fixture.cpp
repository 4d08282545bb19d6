/*
 * Gives each test a data base on disk, runs kbaux over it inside the test process and gathers what
 * can be seen afterwards. Build writes the files, Handed reads them back into a state record, and
 * Run enters kbaux with that record and a lock descriptor. Runs in one test share the machine and
 * the directory, so each starts from the files the last one left unless Build comes between.
 * Results are judged by comparing file sets, with BuiltFrom supplying the expected one.
 */
#include "tests/kb_editor_second/kbaux_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "kb_editor_second/main_menu.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/data_base_lock.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/file_set/synth.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/message_files.h"
#include "tests/kb_editor_second/handed_state.h"

namespace zel::kbaux_testing {
namespace fs = std::filesystem;
namespace kb = knowledge_base;

zelkb::KbModel SmallModel() {
  zelkb::KbModel m;
  m.serial = "AUX01";
  m.standardAmount = "4500.00";
  zelkb::SetPlainTexts(m);
  m.classifications = {"Findings", "History", "Laboratory"};
  const char* words[12] = {"Abdominal pain", "Back pain",   "Cough",    "Dyspnea",
                           "Edema",          "Fever",       "Goitre",   "Headache",
                           "Itching",        "Sore throat", "Swelling", "Lymph nodes"};
  for (int a = 1; a <= 12; ++a) {
    m.attributes.push_back({words[a - 1], static_cast<float>(a) * 1.5f,
                            m.classifications[static_cast<size_t>(a % 3)]});
  }
  m.diseases.resize(410);
  for (int d = 1; d <= 410; ++d) {
    zelkb::DiseaseDef& disease = m.diseases[static_cast<size_t>(d - 1)];
    char name[32];
    std::snprintf(name, sizeof name, d <= 250 ? "Syndrome %03d" : "Disease %d", d);
    disease.name = name;
    disease.prevalenceCode = kb::PrevalenceCode(".0005") + d % 50;
    // The second value stays within 1 to 10: disease 7 gets {1, 8, true}.
    if (d <= 400) disease.findings.push_back({1, d % 10 + 1, d % 7 == 0});
    // 2 + d % 11 runs from 2 to 12 and so never repeats attribute 1, as a list may not name an
    // attribute twice.
    if (d <= 40) disease.findings.push_back({2 + d % 11, 5, false});
  }
  // Weight first, then length of stay.
  m.drg[127] = {"1.2345", "5.6"};
  m.help['m'] = {{1, {{"Help."}}}};
  return m;
}

KbauxTest::KbauxTest() : MachineTest("kbaux"), drives_(dir()) {
  Build(SmallModel());
  // Names beginning with "zel" are passed over by DataBaseFiles, so Build doesn't delete these
  // program files.
  Put("zelkbmgr", "");
  Put("zelinfer", "");
  Put("zelcomms", "");
  Put("zelchart", "");
}

void KbauxTest::Build(const zelkb::KbModel& model) {
  model_ = model;
  // The names come from a finished map, so removing files doesn't disturb a directory walk.
  // Without this step, files of the previous model could outlive it.
  for (const auto& [name, bytes] : DataBaseFiles()) fs::remove(dir() / name);
  zelkb::WriteKnowledgeBase(model_, dir(), true);
}

foundation::SharedState KbauxTest::Handed(char key) const {
  return HandedState(Base(), key);
}

KbauxTest::Outcome KbauxTest::Run(const foundation::SharedState& state, const std::string& keys) {
  Outcome outcome;
  // kbmgr's lock, passed on as across an exec: the descriptor stays open, kbmgr's object goes.
  int passed = -1;
  {
    kb::WriterLock kbmgr(Base());
    // The duplicate must be taken before the block ends, since kbmgr's own descriptor goes with
    // its object.
    passed = ::dup(kbmgr.DescriptorToPassOn());
  }
  pc().keyboard.Text(keys);
  // The starter's list grows over all runs of a test; only an entry beyond this size belongs to
  // this run.
  const size_t startsBefore = pc().starter.started.size();
  kb_editor_second::Kbaux aux(pc().machine());
  const std::optional<char> first = kb_editor_second::EnterKbaux(aux, state, passed);
  outcome.lockDescriptor = passed;
  try {
    // Returning normally means kbaux ended; either exception leaves `ended` false.
    kb_editor_second::RunKbaux(aux, first);
    outcome.ended = true;
  } catch (const platform::ScriptExhausted&) {
  } catch (const platform::ProgramStarted&) {
  }
  try {
    // Tried while `aux` still exists. If the lock is free, this object takes it and gives it up
    // again at the end of the block.
    kb::WriterLock other(Base());
  } catch (const kb::DataBaseInUse&) {
    outcome.othersRefused = true;
  }
  if (pc().starter.started.size() > startsBefore) {
    outcome.started = pc().starter.started.back();
    if (outcome.started->sharedState) {
      outcome.handedOn = foundation::Deserialize(*outcome.started->sharedState);
    }
  }
  return outcome;
}

Files KbauxTest::DataBaseFiles() const {
  Files files;
  for (const auto& entry : fs::directory_iterator(dir())) {
    const std::string name = entry.path().filename().string();
    // The prefix counts, not the ending: "zelkbmgr" is skipped, "attribin.zel" would be kept.
    if (!entry.is_regular_file() || name.starts_with(".") || name.starts_with("zel")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[name] = bytes.str();
  }
  return files;
}

Files KbauxTest::BuiltFrom(const zelkb::KbModel& expected) {
  // A subdirectory isn't a regular file, so DataBaseFiles ignores it; the counter gives each call
  // a new name.
  const fs::path where = dir() / ("expected" + std::to_string(++builds_));
  fs::create_directory(where);
  zelkb::WriteKnowledgeBase(expected, where, true);
  Files files;
  for (const auto& entry : fs::directory_iterator(where)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  fs::remove_all(where);
  return files;
}

std::string KbauxTest::Violations() const {
  std::string text;
  for (const std::string& line : zelkb::CheckKnowledgeBase(dir(), "zel")) text += line + "\n";
  return text;
}

std::string Difference(const Files& expected, const Files& actual) {
  // This pass finds missing and changed files, the second one extra files; only the name is
  // reported, as the contents are raw bytes.
  for (const auto& [name, bytes] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end()) return name + " is missing";
    if (found->second != bytes) return name + " differs";
  }
  for (const auto& [name, bytes] : actual) {
    if (!expected.count(name)) return name + " is left over";
  }
  return "";
}

}  // namespace zel::kbaux_testing
