/*
 * Builds small data bases on disk for the save tests and lets them change the files and look at
 * the raw bytes. TinyModel and ListedModel describe the contents in memory; BuiltBase writes such
 * a model into a directory and then takes the writer lock. Change runs a test's body as one edit
 * under that lock, while File and Record read the directory directly, past the knowledge-base
 * layer, so that stored bytes can be compared.
 */
#include "tests/kb_editor/small_bases.h"

#include <fstream>
#include <sstream>

#include "knowledge_base/arrays.h"
#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/checker.h"
#include "knowledge_base/file_set/synth.h"
#include "knowledge_base/message_files.h"

namespace zel::kb_editor_testing {
namespace kb = zel::knowledge_base;

namespace {
zelkb::KbModel PlainModel() {
  zelkb::KbModel m;
  m.serial = "KBE01";
  zelkb::SetPlainTexts(m);
  m.help['m'] = {{1, {{"Help."}}}};
  return m;
}
}  // namespace

// Tests spell out bytes that follow from these numbers and sensitivities: Cough is attribute 1 and
// disease 2 has it at sensitivity 2, stored as 10 x 2 + 1 = 21. The diseases stand out of name
// order, so number order and name order differ.
zelkb::KbModel TinyModel() {
  zelkb::KbModel m = PlainModel();
  m.classifications = {"Findings", "History"};
  m.attributes = {{"Cough", 1.5f, "Findings"}, {"Fever", 0, "History"}, {"Rash", 2, "Findings"}};
  m.diseases.resize(2);
  m.diseases[0].name = "Beta fever";
  m.diseases[0].prevalenceCode = kb::PrevalenceCode(".0005");
  m.diseases[0].findings = {{2, 5, false}};
  m.diseases[1].name = "Alpha pox";
  m.diseases[1].prevalenceCode = kb::PrevalenceCode(".001");
  m.diseases[1].findings = {{3, 4, true}, {1, 2, false}};
  return m;
}

// Makes attribute i + 1 occur in exactly references[i] diseases, so a test can put a list right at
// its limit.
zelkb::KbModel ListedModel(const std::vector<int>& references) {
  zelkb::KbModel m = PlainModel();
  m.classifications = {"Findings"};
  for (size_t i = 0; i < references.size(); ++i) {
    char wording[32];
    std::snprintf(wording, sizeof wording, "Finding %04zu", i + 1);
    m.attributes.push_back({wording, 0, "Findings"});
  }
  // Attribute i's references go to diseases 1 … n; a disease past 50 attributes starts a new
  // block of diseases.
  std::vector<std::vector<zelkb::Finding>> lists;
  size_t block = 0;
  for (size_t i = 0; i < references.size(); ++i) {
    // A disease holds at most 50 attributes. With 250 counts of 21 and a last one of 20,
    // attributes 1 to 50 share diseases 1 to 21, the next 50 take 22 to 42, and attribute 251 gets
    // 106 to 125.
    if (i > 0 && i % 50 == 0) block = lists.size();
    for (int r = 0; r < references[i]; ++r) {
      const size_t d = block + static_cast<size_t>(r);
      if (lists.size() <= d) lists.resize(d + 1);
      // Sensitivities run from 1 to 10 and start over: r = 9 gives 10, r = 10 gives 1.
      lists[d].push_back({static_cast<int>(i + 1), 1 + r % 10, false});
    }
  }
  for (size_t d = 0; d < lists.size(); ++d) {
    zelkb::DiseaseDef disease;
    char name[32];
    // Zero padding keeps name order equal to number order.
    std::snprintf(name, sizeof name, "Disease %04zu", d + 1);
    disease.name = name;
    disease.prevalenceCode = kb::PrevalenceCode(".0005");
    disease.findings = lists[d];
    m.diseases.push_back(disease);
  }
  return m;
}

BuiltBase::BuiltBase(const zelkb::KbModel& model, const std::filesystem::path& dir)
    : dir_(dir), drives_(dir), kb_(drives_, "C:", "C:", "zel") {
  // The files must exist before the lock is taken on them, hence the late emplace.
  zelkb::BuildKnowledgeBase(model, dir);
  lock_.emplace(kb_);
}

std::string BuiltBase::Alphabet() const {
  return kb::ReadMessageTexts(kb_).set2[kb::kNameKeyAlphabet];
}
std::string BuiltBase::CallSuffix() const {
  return kb::ReadMessageTexts(kb_).set2[kb::kMsgCallSuffix];
}

void BuiltBase::Change(const std::function<void(kb::Counts&, kb::DiseaseLists&)>& body) {
  kb::Counts counts = kb::ReadCounts(kb_);
  kb::DiseaseLists lists(kb_, counts.DiseaseCount, counts.AttributeCount, CallSuffix());
  kb::Edit edit(kb_, *lock_);
  // Must precede the body, so that the lists are already tied to the edit's files if it fails; an
  // exception skips Commit.
  lists.FollowRollback(edit.files());
  body(counts, lists);
  edit.Commit();
}

std::string BuiltBase::File(const std::string& file) const {
  std::ifstream in(dir_ / file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string BuiltBase::Record(const std::string& file, int record, int length) const {
  const std::string bytes = File(file);
  // Records count from 1: record 3 of length 100 starts at byte 200. One past the end gives "", a
  // cut-off last one comes back short.
  const size_t at = static_cast<size_t>(record - 1) * static_cast<size_t>(length);
  if (at >= bytes.size()) return "";
  return bytes.substr(at, static_cast<size_t>(length));
}

std::vector<std::string> BuiltBase::Check() const {
  return zelkb::CheckKnowledgeBase(dir_);
}

}  // namespace zel::kb_editor_testing
