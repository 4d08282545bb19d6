/*
 * Loads a whole knowledge base from a directory into one KbModel. The data base name comes first,
 * since it completes nearly every file name, then the counts, which size the attribute and disease
 * vectors and bound the checks on what follows. Classes are matched to attributes, diseases are
 * read with their findings and chains, and the DRG tables, settings and help files come last. The
 * first damage found raises an exception, so a caller gets a complete model or none.
 */
#include "knowledge_base/file_set/base_reader.h"

#include <stdexcept>
#include <tuple>

#include "foundation/configuration.h"
#include "foundation/help.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/drg_tables.h"
#include "knowledge_base/file_set/attribute_list_check.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/text_chains.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/system_error.h"

namespace zel::zelkb {
namespace kb = zel::knowledge_base;
namespace fs = std::filesystem;

namespace {
// Drops blanks only, not tabs or other white space; an all-blank text becomes empty.
std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
std::vector<std::string> Lines(const platform::Drives& drives, const std::string& name) {
  platform::TextInput in(drives, name);
  std::vector<std::string> lines;
  while (!in.AtEnd()) lines.push_back(in.ReadLine());
  return lines;
}
// An empty file gives an empty string, not an error.
std::string FirstLine(const platform::Drives& drives, const std::string& name) {
  auto lines = Lines(drives, name);
  return lines.empty() ? "" : lines[0];
}
[[noreturn]] void Damaged(const std::string& file, const std::string& problem) {
  kb::ThrowDamaged(file, problem);
}
}  // namespace

// A blank inside is allowed, one at either end is not: "A 12" passes, " A12" fails. The serial is
// stored in a blank-padded field of five, so a blank at its end could not be told from padding.
bool IsSerial(const std::string& serial) {
  if (serial.empty() || serial.size() > 5 || serial[0] == ' ' || serial.back() == ' ') return false;
  for (unsigned char c : serial)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// A given name is returned without looking at the directory; otherwise the name is what follows
// "key.", so "key.abc" gives "abc".
std::string FindDataBaseName(const fs::path& dir, const std::string& name) {
  if (!name.empty()) return name;
  if (!fs::is_directory(dir)) throw std::runtime_error(dir.string() + " is not a directory.");
  std::string found;
  for (auto& e : fs::directory_iterator(dir)) {
    std::string f = e.path().filename().string();
    // The size test asks for at least one character after the dot, so `found` is empty exactly
    // when nothing has matched yet.
    if (f.size() > 4 && f.compare(0, 4, "key.") == 0) {
      // Directory order is unspecified, so taking the first of several matches would make the
      // choice arbitrary.
      if (!found.empty())
        throw std::runtime_error(dir.string() +
                                 " holds more than one counts file \"key.\"; "
                                 "name the data base with --name.");
      found = f.substr(4);
    }
  }
  if (found.empty()) throw std::runtime_error(dir.string() + " holds no counts file \"key.\".");
  return found;
}

KbModel ReadKnowledgeBase(const fs::path& dir, const std::string& givenName) {
  KbModel m;
  m.name = FindDataBaseName(dir, givenName);
  platform::Drives drives(dir);
  kb::KnowledgeBase k(drives, "C:", "C:", m.name);
  const std::string& ext = m.name;
  kb::Counts counts = kb::ReadCounts(k);
  m.inferenceLimit = platform::NumberText(counts.InferenceLimit);
  m.fixedDiseaseCount = counts.FixedDiseaseCount;
  auto set = [&](const kb::FileKind& kind, std::array<std::string, 15>& target) {
    auto lines = Lines(drives, k.FileName(kind));
    // Must precede the copy: the target has exactly 15 elements, and a longer file would be copied
    // past its end.
    if (lines.size() != 15) Damaged(k.FileName(kind), "does not hold 15 lines");
    std::copy(lines.begin(), lines.end(), target.begin());
  };
  set(kb::files::kStrings1, m.set1);
  set(kb::files::kStrings2, m.set2);
  m.workstation = Lines(drives, k.FileName(kb::files::kWorkstationStrings));
  if (m.workstation.size() > kWorkstationLines)
    Damaged(k.FileName(kb::files::kWorkstationStrings), "holds more than 79 lines");
  // Longer files were refused above, so this can only add empty lines, not drop any.
  m.workstation.resize(kWorkstationLines);

  // Attributes and their classifications.
  m.classifications = kb::ReadClassifications(k);
  // Record numbers start at 1 and the vector at 0, hence a - 1 here and d - 1 for the diseases.
  m.attributes.resize(counts.AttributeCount);
  for (int a = 1; a <= counts.AttributeCount; ++a) {
    m.attributes[a - 1].wording = kb::ReadWording(k, a);
    m.attributes[a - 1].cost = kb::ReadCost(k, a);
  }
  // Together with the loop after it, this makes sure that each attribute belongs to exactly one
  // classification.
  for (auto& c : m.classifications)
    for (auto& e : kb::ReadClassFile(k, c, counts.AttributeCount)) {
      auto& attr = m.attributes[e.attribute - 1];
      // An empty classification means that no class file has listed the attribute so far.
      if (!attr.classification.empty())
        Damaged(k.ClassFileName(c), "lists attribute " + std::to_string(e.attribute) +
                                        ", which another class file lists too");
      attr.classification = c;
    }
  for (int a = 1; a <= counts.AttributeCount; ++a)
    if (m.attributes[a - 1].classification.empty())
      Damaged(k.FileName(kb::files::kClass),
              "names no classification whose class file lists attribute " + std::to_string(a));

  // Diseases.
  kb::DiseaseArrays arrays = kb::ReadDiseaseArrays(k, counts.DiseaseCount);
  m.diseases.resize(counts.DiseaseCount);
  // Opened once for the whole loop; ReadAttributeList would open the file and read the name record
  // again for each disease.
  auto attributeLists = platform::OpenExistingRandomFile(
      drives, k.FileName(kb::files::kAttributeList), kb::files::kAttributeList.recordLength);
  for (int d = 1; d <= counts.DiseaseCount; ++d) {
    DiseaseDef& def = m.diseases[d - 1];
    def.name = kb::ReadDiseaseName(k, d);
    // Has to stop here: the ICD-9-CM and DRG readers return empty texts for a removed disease,
    // which would hide the gap.
    if (kb::IsRemovedDisease(k, d))
      Damaged(k.FileName(kb::files::kDisease),
              "has no name for disease " + std::to_string(d) + " within the count");
    // This array is indexed by the disease number itself, unlike m.diseases.
    def.prevalenceCode = arrays.prevalence[d];
    def.icd = kb::ReadIcdCode(k, d);
    def.drg = kb::ReadDrgText(k, d);
    // The strict decoder also refuses an attribute listed twice, which ParseAttributeList lets
    // through.
    for (auto& e : DecodeCheckedAttributeList(attributeLists.Read(d), d, counts.AttributeCount,
                                              k.FileName(kb::files::kAttributeList)))
      def.findings.push_back({e.attribute, e.sensitivity, e.essential});
    for (int c = 0; c < 4; ++c) {
      def.chains[c] = kb::ReadDiseaseChain(k, counts, d, static_cast<kb::Chain>(c));
      // A 29-character association line reads back with one blank of its padding; the
      // blank is padding either way, and the source cannot end a line with one.
      if (c != static_cast<int>(kb::Chain::kComment))
        for (auto& line : def.chains[c]) line = TrimRight(line);
    }
  }
  // The name record just past the last possible disease holds this text; no removal check is made
  // on it.
  m.otherDiseases = kb::ReadDiseaseName(k, kb::kMaxDiseases + 1);
  {
    auto ds = platform::OpenExistingRandomFile(drives, k.FileName(kb::files::kShortLists),
                                               kb::files::kShortLists.recordLength);
    // The serial sits in the first five bytes of the record after the last possible attribute;
    // "AB1  " becomes "AB1".
    m.serial = TrimRight(ds.Read(kb::kMaxAttributes + 1).substr(0, 5));
    if (!IsSerial(m.serial))
      Damaged(k.FileName(kb::files::kShortLists),
              "record 1201 holds no serial (one to five printable characters)");
  }
  // The table is indexed by DRG number, so element 0 is not filled here.
  for (int n = 1; n <= kb::kDrgCount; ++n) {
    m.drg[n].weight = kb::ReadWeight(k, n);
    m.drg[n].lengthOfStay = kb::ReadLengthOfStay(k, n);
  }
  m.standardAmount = kb::ReadStandardAmount(k);

  // Settings, labels and telecommunication files.
  m.drives = FirstLine(drives, "drives." + ext);
  std::tie(m.foreground, m.background) = foundation::ReadColorFile(drives, "color." + ext);
  m.label = FirstLine(drives, "dsknam." + ext);
  m.printLine = FirstLine(drives, "print." + ext);
  {
    const kb::FileKind& kind = kb::files::kComSettings;
    auto com = platform::OpenExistingRandomFile(drives, kind.baseName + ext, kind.recordLength);
    std::string r = com.Read(1);
    // The fields are cut by position, so a record of another length would give wrong fields or
    // make substr throw.
    if (static_cast<int>(r.size()) != kind.recordLength)
      Damaged(kind.baseName + ext, "has no 73-byte record");
    size_t at = 0;
    for (int i = 0; i < kComFields; ++i) {
      // `at` is the sum of the widths before field i, so the order of kComWidths is the layout of
      // the record.
      m.com[i] = TrimRight(r.substr(at, kComWidths[i]));
      at += kComWidths[i];
    }
  }
  {
    const kb::FileKind& kind = kb::files::kTelephoneDirectory;
    auto tel = platform::OpenExistingRandomFile(drives, kind.baseName + ext, kind.recordLength);
    // Stops at the record limit or the end of the file, whichever comes first.
    for (int r = 1; r <= kTelephoneRecords && r <= tel.RecordCount(); ++r) {
      std::string rec = tel.Read(r);
      // A leading '-' ends the directory; records after it are not read.
      if (rec[0] == '-') break;
      std::string number = rec.substr(kb::kTelephoneNameWidth);
      // Removes the blanks before the number; a number field that is all blank becomes empty.
      number.erase(0, number.find_first_not_of(' ') == std::string::npos
                          ? number.size()
                          : number.find_first_not_of(' '));
      m.phones.push_back({TrimRight(rec.substr(0, kb::kTelephoneNameWidth)), number});
    }
  }
  {
    const kb::FileKind& kind = kb::files::kLogonNames;
    auto logon = platform::OpenExistingRandomFile(drives, kind.baseName + ext, kind.recordLength);
    for (int r = 1; r <= kLogonRecords && r <= logon.RecordCount(); ++r) {
      std::string rec = logon.Read(r);
      if (rec[0] == '-') break;
      // The name ends at the first pair of blanks, so single blanks inside it survive: "NODE A  X"
      // gives "NODE A". Without such a pair the whole record is kept.
      m.logons.push_back(rec.substr(0, rec.find("  ")));
    }
  }
  // This file name does not contain the data base name, unlike those above.
  m.patientTemplate = Lines(drives, "pfdata.sav");

  // Help files: a topic starts at record 1 and after each end-of-topic record; a lone blank
  // end-of-topic record is filler between topics.
  for (char letter : kHelpLetters) {
    std::string name = "help" + ext + letter;
    auto file = platform::OpenExistingRandomFile(drives, name, foundation::kHelpRecordLength);
    auto& topics = m.help[letter];
    // Null between topics, otherwise the open one. A topic is added only while this is null, so
    // growth of the vector cannot leave it pointing at freed storage.
    HelpTopic* t = nullptr;
    for (long r = 1; r <= file.RecordCount(); ++r) {
      std::string rec = file.Read(r);
      char kind = rec[0];
      std::string text = TrimRight(rec.substr(1));
      if (kind != 'C' && kind != 'P' && kind != 'S')
        Damaged(name, "record " + std::to_string(r) + " has the kind \"" + std::string(1, kind) +
                          "\"; only C, P and S are known");
      if (!t) {
        // Outside a topic, an 'S' record with text is not filler: it opens a topic of one line and
        // closes it again below.
        if (kind == 'S' && text.empty()) continue;
        // Keeps the number of the topic's first record and starts it with one empty page, which
        // the lines below rely on.
        topics.push_back({static_cast<int>(r), {{}}});
        t = &topics.back();
      }
      // Tested before the line is added, so four lines fit and the fifth raises the error.
      if (t->pages.back().size() == 4)
        Damaged(name, "record " + std::to_string(r) + " makes a page of more than four lines");
      t->pages.back().push_back(text);
      // A 'P' line is the last of its page: the kinds C, C, P, C, S give a page of three lines and
      // one of two.
      if (kind == 'P') t->pages.emplace_back();
      if (kind == 'S') t = nullptr;
    }
    // A topic still open here had no 'S' record before the file ended.
    if (t) Damaged(name, "ends inside a topic (no end-of-topic record)");
  }
  return m;
}

}  // namespace zel::zelkb
