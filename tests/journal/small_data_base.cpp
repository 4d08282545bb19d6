/*
 * Builds the model from which the journal tests make their data base, and compares directories
 * byte by byte. SmallModel fills the model with fixed values, so each build starts from the same
 * content. A test copies the built directory with CopyTree, takes a snapshot before and after a
 * change, and has Difference name the first file that does not match.
 */
#include "tests/journal/small_data_base.h"

#include <fstream>
#include <sstream>

#include "knowledge_base/arrays.h"
#include "knowledge_base/file_set/synth.h"

namespace zel::journal_testing {
namespace fs = std::filesystem;

zelkb::KbModel SmallModel() {
  zelkb::KbModel m;
  m.serial = "JRN01";
  m.standardAmount = "4500.00";
  zelkb::SetPlainTexts(m);
  m.set1[3] = "press <Enter>.";
  m.classifications = {"Findings", "History", "Laboratory"};
  const char* words[12] = {"Abdominal pain", "Back pain", "Cough",     "Dyspnea",
                           "Edema",          "Fever",     "Goitre",    "Headache",
                           "Itching",        "Jaundice",  "Knee pain", "Lymph nodes"};
  for (int a = 1; a <= 12; ++a) {
    m.attributes.push_back({words[a - 1], static_cast<float>(a) * 1.5f,
                            m.classifications[static_cast<size_t>(a % 3)]});
  }
  m.diseases.resize(90);
  for (int d = 1; d <= 90; ++d) {
    zelkb::DiseaseDef& disease = m.diseases[static_cast<size_t>(d - 1)];
    disease.name = "Disease " + std::to_string(1000 + d);
    disease.prevalenceCode = knowledge_base::PrevalenceCode(".0005") + d;
    if (d <= 5) {
      disease.chains[0] = {"Predisposing " + std::to_string(d)};
      disease.chains[3] = {"Comment of " + std::to_string(d), "Second line", "\xff"};
    }
  }
  auto list = [&](int attribute, int first, int last) {
    for (int d = first; d <= last; ++d) {
      // The second value runs from 1 to 10 and the flag is set when the sum is divisible by 7:
      // disease 21 with attribute 2 gives 23 % 10 + 1 = 4 and false.
      m.diseases[static_cast<size_t>(d - 1)].findings.push_back(
          {attribute, (d + attribute) % 10 + 1, (d + attribute) % 7 == 0});
    }
  };
  list(1, 1, 20);
  list(2, 1, 21);
  list(3, 1, 80);
  list(4, 1, 81);
  list(12, 10, 90);
  for (int a = 5; a <= 11; ++a) list(a, a, a + 3);
  m.help['d'] = {{1, {{"Help."}}}};
  m.help['m'] = {{1, {{"Help."}}}};
  m.help['t'] = {{1, {{"Help."}}}};
  return m;
}

Snapshot TakeSnapshot(const fs::path& dir) {
  Snapshot files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".zel-lock.", 0) == 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    // For an empty file this inserts nothing and sets the stream's fail bit, but str() still
    // returns "", so the file is recorded as empty.
    bytes << in.rdbuf();
    files[name] = bytes.str();
  }
  return files;
}

std::string Difference(const Snapshot& expected, const Snapshot& actual) {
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

void CopyTree(const fs::path& from, const fs::path& to) {
  // Files that exist in `to` alone must go, or they would survive the copy. A missing `to` is no
  // error here, but its parent directory must exist for the copy.
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

}  // namespace zel::journal_testing
