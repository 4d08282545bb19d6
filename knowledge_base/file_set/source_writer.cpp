/*
 * Turns a KbModel into source text, one keyword-led line per value, collected in a single stream
 * and returned whole. Free text goes through EncodeText, which escapes bytes outside printable
 * ASCII, so a line break inside a value can't split its line. List positions are written counting
 * from 1, while findings name their attribute by wording.
 */
#include <sstream>

#include "knowledge_base/arrays.h"
#include "knowledge_base/file_set/base_reader.h"
#include "knowledge_base/file_set/source_parser.h"
#include "platform/numeric_text.h"

namespace zel::zelkb {
namespace kb = zel::knowledge_base;

std::string WriteSource(const KbModel& m) {
  std::ostringstream o;
  auto t = [](const std::string& s) { return EncodeText(s); };
  o << "database " << m.name << "\n";
  if (!m.serial.empty()) o << "serial " << t(m.serial) << "\n";
  o << "inference-limit " << m.inferenceLimit << "\n";
  o << "fixed-disease-count " << m.fixedDiseaseCount << "\n";
  o << "other-diseases " << t(m.otherDiseases) << "\n";
  o << "standard-amount " << m.standardAmount << "\n";
  o << "label " << t(m.label) << "\n";
  o << "drives " << t(m.drives) << "\n";
  o << "color " << m.foreground << " " << m.background << "\n";
  o << "print " << t(m.printLine) << "\n";
  o << "com ";
  for (int i = 0; i < kComFields; ++i) o << (i ? "|" : "") << t(m.com[i]);
  o << "\n";
  for (auto& p : m.phones) o << "phone " << t(p.name) << " | " << t(p.number) << "\n";
  for (auto& l : m.logons) o << "logon " << t(l) << "\n";
  for (auto& l : m.patientTemplate) o << "pfdata " << t(l) << "\n";
  for (int i = 0; i < 15; ++i) o << "message 1." << i + 1 << " " << t(m.set1[i]) << "\n";
  for (int i = 0; i < 15; ++i) o << "message 2." << i + 1 << " " << t(m.set2[i]) << "\n";
  for (size_t i = 0; i < m.workstation.size(); ++i)
    if (!m.workstation[i].empty())
      o << "workstation " << i + 1 << " " << t(m.workstation[i]) << "\n";
  // Entries sit at their own number, so index 0 is not written. An empty weight leaves the number
  // alone on its line and drops the length of stay too.
  for (int n = 1; n <= 470; ++n) {
    o << "drg-table " << n;
    if (!m.drg[n].weight.empty()) o << " " << m.drg[n].weight << " " << m.drg[n].lengthOfStay;
    o << "\n";
  }
  for (auto& c : m.classifications) {
    o << "\nclassification " << c << "\n";
    // The number is the place in the whole attribute list, so it can jump within a heading, as
    // from 1 to 51. An attribute whose classification isn't in m.classifications is left out.
    for (size_t a = 1; a <= m.attributes.size(); ++a) {
      const AttributeDef& def = m.attributes[a - 1];
      if (def.classification != c) continue;
      o << "attribute " << a << " ";
      if (def.cost != 0) o << "$" << platform::NumberText(def.cost) << " ";
      o << t(def.wording) << "\n";
    }
  }
  // The order must match the indexes of def.chains.
  static const char* chainKeys[] = {"predisposing", "similar", "complication", "comment"};
  for (size_t d = 1; d <= m.diseases.size(); ++d) {
    const DiseaseDef& def = m.diseases[d - 1];
    o << "\ndisease " << d << " " << t(def.name) << "\n";
    o << "prevalence " << kb::PrevalenceText(def.prevalenceCode) << "\n";
    o << "icd9 " << t(def.icd) << "\n";
    o << "drg " << def.drg << "\n";
    // f.attribute counts from 1 and must lie within m.attributes.
    for (auto& f : def.findings)
      o << (f.essential ? "essential " : "finding ") << f.sensitivity << " "
        << t(m.attributes[f.attribute - 1].wording) << "\n";
    for (int c = 0; c < 4; ++c)
      for (auto& line : def.chains[c]) o << chainKeys[c] << " " << t(line) << "\n";
  }
  // kHelpLetters sets the order, and topics under other letters are not written.
  for (char letter : kHelpLetters) {
    auto it = m.help.find(letter);
    if (it == m.help.end()) continue;
    for (auto& topic : it->second) {
      o << "\nhelp " << letter << " " << topic.record << "\n";
      for (size_t p = 0; p < topic.pages.size(); ++p) {
        if (p) o << "page\n";
        // The leading bar keeps a help line reading "end" or "page" apart from those keywords.
        for (auto& line : topic.pages[p]) o << "| " << t(line) << "\n";
      }
      o << "end\n";
    }
  }
  return o.str();
}

}  // namespace zel::zelkb
