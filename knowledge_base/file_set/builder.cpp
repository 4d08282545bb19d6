/*
 * Turns a KbModel into the files of a data base and installs them as a unit. BuildKnowledgeBase
 * prepares a sibling directory, WriteAllFiles opens one transaction on it, and WriteFiles runs the
 * writer for each group of files before the commit; the finished directory is then exchanged or
 * renamed into place. The writers share the Drives and a Counts object, whose free-record numbers
 * advance while the text chains are written, so the counts must be saved after them. Disease and
 * attribute numbers start at 1 and serve as record numbers, while the model's vectors start at 0,
 * hence the many "- 1" indexes.
 */
#include "knowledge_base/file_set/builder.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "foundation/help.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/drg_tables.h"
#include "knowledge_base/file_set/list_layout.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/message_files.h"
#include "knowledge_base/telecom_files.h"
#include "knowledge_base/text_chains.h"
#include "platform/file_calls.h"
#include "platform/file_transaction.h"
#include "platform/files.h"
#include "platform/mbf.h"
#include "platform/numeric_text.h"
#include "platform/system_error.h"

namespace zel::zelkb {
namespace kb = zel::knowledge_base;
namespace fs = std::filesystem;
using platform::RandomFile;

namespace {
// Gives exactly `width` characters: longer text is cut, shorter text is filled with blanks, so the
// fields joined after it keep their offsets.
std::string Padded(const std::string& text, size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

// A random file of the data base's file set with its record length, created empty (the
// transaction the files are written in creates a file only once something is written to it).
RandomFile Create(const platform::Drives& drives, const std::string& name, int recordLength) {
  platform::WriteWholeFile(drives, name, "");
  return RandomFile(drives, name, recordLength);
}
RandomFile Create(const platform::Drives& drives, const std::string& ext,
                  const kb::FileKind& kind) {
  return Create(drives, kind.baseName + ext, kind.recordLength);
}
RandomFile Create(const kb::KnowledgeBase& k, const kb::FileKind& kind) {
  return Create(k.drives(), k.FileName(kind), kind.recordLength);
}

// The last line ends in CR LF too, and an empty list gives a file of zero bytes.
void WriteLines(const platform::Drives& drives, const std::string& name,
                const std::vector<std::string>& lines) {
  std::string text;
  for (auto& l : lines) text += l + "\r\n";
  platform::WriteWholeFile(drives, name, text);
}

std::string Alphabet(const KbModel& m) {
  // The key alphabet is value 2.7 of the message files; a quoted line holds it in quotes.
  std::string a = m.set2[kb::kNameKeyAlphabet];
  // Requiring two characters keeps a lone quote from being taken for both ends of a pair.
  if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
  return a;
}

// Besides writing the disease files, this advances the free-record numbers in `counts`, which
// WriteFiles saves at the end.
void WriteDiseases(const kb::KnowledgeBase& k, const KbModel& m, kb::Counts& counts) {
  int n = static_cast<int>(m.diseases.size());
  {
    RandomFile names = Create(k, kb::files::kDisease);
    // Unused slots are written as well, because the record for all other diseases has its fixed
    // place behind the last slot and the checker expects the full number of records.
    for (int d = 1; d <= kb::kMaxDiseases; ++d)
      names.Write(d, d <= n ? m.diseases[d - 1].name : "");
    names.Write(kb::kMaxDiseases + 1, m.otherDiseases);
  }
  RandomFile lists = Create(k, kb::files::kAttributeList);
  RandomFile icd = Create(k, kb::files::kIcd);
  RandomFile drg = Create(k, kb::files::kDrg);
  for (int d = 1; d <= n; ++d) {
    const DiseaseDef& def = m.diseases[d - 1];
    std::vector<kb::AttributeEntry> entries;
    for (auto& f : def.findings) entries.push_back({f.attribute, f.sensitivity, f.essential});
    lists.Write(d, kb::EncodeAttributeList(entries));
    icd.Write(d, def.icd);
    drg.Write(d, def.drg);
  }
  // Text chains: each disease's lines in consecutive records, diseases in number order.
  std::vector<kb::ChainStarts> starts(n + 1, kb::ChainStarts{0, 0, 0, 0});
  for (int c = 0; c < 4; ++c) {
    auto chain = static_cast<kb::Chain>(c);
    // A reference into `counts`, not a copy: each ++next below also moves the number that
    // WriteCounts will store.
    long& next = kb::NextFreeRecord(counts, chain);
    RandomFile file = Create(k, kb::ChainFile(chain));
    for (int d = 1; d <= n; ++d) {
      const auto& lines = m.diseases[d - 1].chains[c];
      // A disease without lines keeps start 0, which stands for no chain, and uses up no record.
      if (lines.empty()) continue;
      starts[d][c] = next;
      for (size_t i = 0; i < lines.size(); ++i) {
        // The link names the following record, and 0 ends the chain. With next at 5 and three
        // lines, records 5, 6 and 7 get the links 6, 7 and 0, and next ends at 8.
        long link = i + 1 == lines.size() ? 0 : next + 1;
        file.Write(next, kb::EncodeChainRecord(chain, link, lines[i]));
        ++next;
      }
    }
  }
  // Waits until all four chains are laid out, since a disease's starts for the four are written
  // together.
  for (int d = 1; d <= n; ++d) kb::WriteChainStarts(k, d, starts[d]);
  if (n == 0) {  // the files exist even for an empty data base
    Create(k, kb::files::kChainStarts);
  }
}

void WriteAttributes(const kb::KnowledgeBase& k, const KbModel& m) {
  int n = static_cast<int>(m.attributes.size());
  RandomFile wording = Create(k, kb::files::kWording);
  RandomFile cost = Create(k, kb::files::kCost);
  for (int a = 1; a <= n; ++a) {
    wording.Write(a, m.attributes[a - 1].wording);
    // Costs are stored as the bytes of a Microsoft Binary Format number, not as text or an IEEE
    // float.
    auto bytes = platform::ToMbf(m.attributes[a - 1].cost);
    cost.Write(a, std::string(bytes.begin(), bytes.end()));
  }
  // Sorted in a copy, as the model is const. The checker sorts the file again with the same
  // routine and reports any difference.
  std::vector<std::string> classes = m.classifications;
  kb::ShellSortLines(classes, 1);
  kb::WriteClassifications(k, classes);
  for (auto& c : classes) {
    std::vector<std::string> lines;
    for (int a = 1; a <= n; ++a)
      if (m.attributes[a - 1].classification == c)
        lines.push_back(kb::ClassLine({a, m.attributes[a - 1].wording}));
    // Sorting starts at column 6, the wording behind the five-character number. The lines are
    // built just for this: the editors' sort may swap equal wordings, so comparing the entries in
    // another way could give an order the checker rejects.
    kb::ShellSortLines(lines, 6);
    std::vector<kb::ClassEntry> entries;
    // Splits the sorted line back into its number, the first five characters, and its wording, the
    // rest.
    for (auto& l : lines) entries.push_back({std::stoi(l.substr(0, 5)), l.substr(5)});
    kb::WriteClassFile(k, c, entries);
  }
}

void WriteLists(const kb::KnowledgeBase& k, const KbModel& m) {
  const auto& drives = k.drives();
  ListLayout layout = LayOutLists(m);
  RandomFile ds = Create(k, kb::files::kShortLists);
  // Every attribute slot gets a short record, even past the last attribute. One whose list lies in
  // a medium or long slot gets an empty record here, so that the serial always follows at
  // kMaxAttributes + 1.
  for (int a = 1; a <= kb::kMaxAttributes; ++a)
    ds.Write(
        a, kb::EncodeListRecord(layout.place[a].size == kb::SizeClass::kShort ? layout.references[a]
                                                                              : kb::ListSlots{},
                                kb::SizeClass::kShort));
  ds.Write(kb::kMaxAttributes + 1, m.serial);
  RandomFile dm = Create(k, kb::files::kMediumLists);
  RandomFile dl = Create(k, kb::files::kLongLists);
  std::vector<std::string> medium, longLines;
  // Position links the two files: line i + 1 of the codes file names the owner of record i + 1.
  // With the owners 7 and 3, record 1 holds the references of attribute 7, record 2 those of
  // attribute 3, and the codes file reads 7, then 3. Both must be written in the same order.
  for (size_t i = 0; i < layout.mediumOwners.size(); ++i) {
    int a = layout.mediumOwners[i];
    dm.Write(i + 1, kb::EncodeListRecord(layout.references[a], kb::SizeClass::kMedium));
    medium.push_back(std::to_string(a));
  }
  for (size_t i = 0; i < layout.longOwners.size(); ++i) {
    int a = layout.longOwners[i];
    dl.Write(i + 1, kb::EncodeListRecord(layout.references[a], kb::SizeClass::kLong));
    longLines.push_back(std::to_string(a));
  }
  WriteLines(drives, k.FileName(kb::files::kMediumCodes), medium);
  WriteLines(drives, k.FileName(kb::files::kLongCodes), longLines);
}

void WriteArrays(const kb::KnowledgeBase& k, const KbModel& m) {
  std::string alphabet = Alphabet(m);
  kb::DiseaseArrays d;
  // The array code asks for names by disease number, so the callback turns the number into a
  // vector index.
  auto diseaseName = [&](int i) { return m.diseases[i - 1].name; };
  // Entries are added one at a time in number order; the callback lets the array code look up
  // names by number while it places the new one.
  for (size_t i = 1; i <= m.diseases.size(); ++i)
    kb::AddDiseaseToArrays(d, static_cast<int>(i), m.diseases[i - 1].name,
                           m.diseases[i - 1].prevalenceCode, alphabet, diseaseName);
  kb::WriteDiseaseArrays(k, d);
  kb::AttributeArrays a;
  auto wording = [&](int i) { return m.attributes[i - 1].wording; };
  for (size_t i = 1; i <= m.attributes.size(); ++i)
    kb::AddAttributeToArrays(a, static_cast<int>(i), m.attributes[i - 1].wording, alphabet,
                             wording);
  kb::WriteAttributeArrays(k, a);
}

void WriteDrg(const kb::KnowledgeBase& k, const KbModel& m) {
  RandomFile los = Create(k, kb::files::kLengthOfStay);
  RandomFile weight = Create(k, kb::files::kDrgWeight);
  // Unlike the disease and attribute vectors, m.drg is indexed by the DRG number itself, so no 1
  // is subtracted.
  for (int n = 1; n <= kb::kDrgCount; ++n) {
    los.Write(n, m.drg[n].lengthOfStay);
    weight.Write(n, m.drg[n].weight);
  }
  kb::WriteStandardAmount(k, m.standardAmount);
}

void WriteSettings(const platform::Drives& drives, const KbModel& m, bool writeSpec) {
  const std::string& ext = m.name;
  if (writeSpec) WriteLines(drives, "spec", {m.name});
  WriteLines(drives, "drives." + ext, {m.drives});
  WriteLines(
      drives, "color." + ext,
      {platform::NumericPrintForm(m.foreground) + "," + platform::NumericPrintForm(m.background)});
  WriteLines(drives, "dsknam." + ext, {m.label});
  WriteLines(drives, "print." + ext, {m.printLine});
  std::string com;
  // The fields carry no separators; their widths alone tell where each begins, and together they
  // form a single record.
  for (int i = 0; i < kComFields; ++i) com += Padded(m.com[i], kComWidths[i]);
  Create(drives, ext, kb::files::kComSettings).Write(1, com);
  RandomFile tel = Create(drives, ext, kb::files::kTelephoneDirectory);
  // The directory is written to its full length, unused entries having the name "-" and a blank
  // number.
  for (int r = 1; r <= kTelephoneRecords; ++r) {
    bool used = r <= static_cast<int>(m.phones.size());
    std::string number = used ? m.phones[r - 1].number : "";
    // The name is set to the left and the number to the right of its field. The number must not be
    // longer than kTelephoneNumberWidth, as the filling is computed by subtraction.
    tel.Write(r, Padded(used ? m.phones[r - 1].name : "-", kb::kTelephoneNameWidth) +
                     std::string(kb::kTelephoneNumberWidth - number.size(), ' ') + number);
  }
  // Log-on names and sequences hold passwords: owner-only. Each named sequence gets its file,
  // empty until the user records it.
  const kb::KnowledgeBase logons(drives, "", "", ext);
  kb::WriteLogonNames(logons, m.logons);
  // An unrecorded sequence consists of the end mark alone, and its file number is the position of
  // the name in m.logons.
  for (int n = 1; n <= static_cast<int>(m.logons.size()); ++n)
    kb::WriteLogonSequence(logons, n, std::string(1, kb::kLogonEnd));
  WriteLines(drives, "pfdata.sav", m.patientTemplate);
  WriteLines(drives, "pfdata." + ext, m.patientTemplate);
  platform::WriteWholeFile(drives, "pf." + ext, "", platform::Privacy::kOwnerOnly);
}

void WriteHelp(const platform::Drives& drives, const KbModel& m) {
  for (char letter : kHelpLetters) {
    RandomFile file = Create(drives, "help" + m.name + letter, foundation::kHelpRecordLength);
    auto it = m.help.find(letter);
    int record = 1;
    if (it != m.help.end())
      for (const HelpTopic& t : it->second) {
        // Topics begin at fixed records, so the gap before one is filled with "S" records. The
        // counter only moves forward: topics must come in rising record order without overlapping.
        for (; record < t.record; ++record) file.Write(record, "S");
        for (size_t p = 0; p < t.pages.size(); ++p)
          for (size_t l = 0; l < t.pages[p].size(); ++l) {
            bool lastOfPage = l + 1 == t.pages[p].size();
            // "C" means the page goes on, "P" ends a page with another to follow, and "S" ends the
            // topic. A first topic at record 4 with pages of two and one lines gives S in records
            // 1 to 3, then C, P, S.
            char kind = !lastOfPage ? 'C' : p + 1 == t.pages.size() ? 'S' : 'P';
            file.Write(record++, std::string(1, kind) + t.pages[p][l]);
          }
      }
    // A letter without topics still gets one record, of a kind the checker accepts.
    if (record == 1) file.Write(1, "S");
  }
}

void WriteFiles(const KbModel& m, const platform::Drives& drives, bool writeSpec) {
  kb::KnowledgeBase k(drives, "C:", "C:", m.name);
  kb::Counts counts;
  counts.DiseaseCount = static_cast<int>(m.diseases.size());
  counts.AttributeCount = static_cast<int>(m.attributes.size());
  counts.FixedDiseaseCount = m.fixedDiseaseCount;
  counts.InferenceLimit = platform::NumericValue(m.inferenceLimit);
  // The message files come first because ReadMessageTexts below reads them back through the same
  // drives; its exception then stops the build before the other groups are written.
  WriteLines(drives, k.FileName(kb::files::kStrings1),
             std::vector<std::string>(m.set1.begin(), m.set1.end()));
  WriteLines(drives, k.FileName(kb::files::kStrings2),
             std::vector<std::string>(m.set2.begin(), m.set2.end()));
  WriteLines(drives, k.FileName(kb::files::kWorkstationStrings), m.workstation);
  kb::ReadMessageTexts(k);  // refuses markers the editor could not tell apart
  WriteDiseases(k, m, counts);
  WriteAttributes(k, m);
  WriteLists(k, m);
  WriteArrays(k, m);
  WriteDrg(k, m);
  WriteSettings(drives, m, writeSpec);
  WriteHelp(drives, m);
  kb::WriteCounts(k, counts);  // last, as the editors do
}

// The whole file set collected in memory and written in one commit: each file whole, through
// a temporary file, synced, so every write passes the drives' fault point a few times per
// file rather than once per record.
void WriteAllFiles(const KbModel& m, const fs::path& dir, bool writeSpec,
                   const std::vector<fs::path>& companions, platform::FaultInjector* faults) {
  platform::Drives drives(dir);
  drives.InjectFaults(faults);
  // Declared after `drives`, so it is destroyed before the object it works on.
  platform::FileTransaction files(drives, dir / ".build-journal");
  WriteFiles(m, drives, writeSpec);
  // Only the last part of a companion's path is kept, so each lands directly in the directory; its
  // name must differ from those of the file set and of the other companions.
  for (const fs::path& companion : companions) {
    bool exists = false;
    const std::string bytes = platform::ReadHostFile(companion, exists, companion.string());
    // A missing companion is reported through the flag and turned into an exception here, ahead of
    // the commit.
    if (!exists) platform::ThrowFromErrno(ENOENT, companion.string());
    platform::WriteWholeFile(drives, companion.filename().string(), bytes);
  }
  files.Commit();
}
}  // namespace

// Writes straight into `dir` without a temporary directory or a check that it is empty; the single
// commit is the only grouping of the writes.
void WriteKnowledgeBase(const KbModel& m, const fs::path& dir, bool writeSpec) {
  WriteAllFiles(m, dir, writeSpec, {}, nullptr);
}

void BuildKnowledgeBase(const KbModel& m, const fs::path& target, const BuildOptions& options) {
  fs::path dir = fs::absolute(target).lexically_normal();
  // A path ending in a slash has an empty file name: "/data/kb/" becomes "/data/kb". Otherwise the
  // temporary directory below would be placed inside the target instead of beside it.
  if (dir.filename().empty()) dir = dir.parent_path();
  // Kept from before anything is created, as it later decides between exchange and rename and
  // whether an old set remains to be removed.
  bool exists = fs::exists(dir);
  if (exists && !fs::is_directory(dir))
    throw std::runtime_error(dir.string() + " exists and is not a directory.");
  // An existing empty directory is accepted without `replace`, and still takes the exchange path
  // below.
  if (exists && !fs::is_empty(dir) && !options.replace)
    throw std::runtime_error(dir.string() +
                             " already holds files; give an empty or new "
                             "directory, or --replace.");
  platform::Drives parent(dir.parent_path());
  parent.InjectFaults(options.faults);
  // A sibling of the target, because a rename cannot cross file systems.
  const fs::path temp = dir.parent_path() / (dir.filename().string() + ".zelkb-new");
  fs::remove_all(temp);  // left by a build that was interrupted
  fs::create_directories(temp);
  try {
    WriteAllFiles(m, temp, options.writeSpec, options.companionFiles, options.faults);
    // The finished set takes the place of the old one in one step: no moment finds the
    // folder missing or mixed. A new folder is renamed into place.
    if (exists) {
      platform::ExchangePaths(parent, temp, dir, dir.string());
    } else {
      platform::RenamePath(parent, temp, dir, dir.string());
    }
    // The rename changes the parent's entries, so it is the parent that must be synced for the
    // change to last through a crash.
    platform::SyncDirectory(parent, dir.parent_path());
  } catch (...) {
    std::error_code ignored;
    // The error_code form does not throw for a failed removal, so the exception that stopped the
    // build is the one passed on.
    fs::remove_all(temp, ignored);
    throw;
  }
  if (exists) {
    std::error_code ignored;
    // The new set is already in place, so a failed removal does not fail the build; the next build
    // of this target clears what is left.
    fs::remove_all(temp, ignored);  // now the old set
  }
}

}  // namespace zel::zelkb
