#include "knowledge_base/file_set/checker.h"

#include <functional>
#include <map>
#include <set>

#include "foundation/configuration.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/drg_tables.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/message_files.h"
#include "knowledge_base/record_text.h"
#include "knowledge_base/text_chains.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "knowledge_base/file_set/attribute_list_check.h"
#include "knowledge_base/file_set/base_reader.h"
#include "knowledge_base/file_set/source_model.h"

namespace zel::zelkb {
namespace kb = zel::knowledge_base;
namespace fs = std::filesystem;

namespace {
std::string Num(long n) {
  return std::to_string(n);
}

// Each per-record file is opened once and read record by record: the editors' one-open-per-
// record readers would cost thousands of opens on a data base at the limits.
struct Checker {
  Checker(const platform::Drives& d, const kb::KnowledgeBase& base) : drives(d), k(base) {}
  const platform::Drives& drives;
  const kb::KnowledgeBase& k;
  std::vector<std::string> v;
  kb::Counts counts;
  int nd = 0, na = 0;
  std::string alphabet;
  std::vector<std::string> names, wordings;
  std::vector<bool> removed;
  std::map<std::pair<int, int>, int> forward;  // (disease, attribute) -> sensitivity

  void Say(const std::string& s) { v.push_back(s); }
  // Runs one check; a damaged or missing file becomes a violation instead of ending the check.
  bool Guard(const std::function<void()>& f) {
    try {
      f();
      return true;
    } catch (const platform::SystemError& e) {
      Say(std::string(e.what()) + (e.number() == platform::kFileNotFound ? " (missing)" : ""));
    } catch (const std::exception& e) {
      Say(e.what());
    }
    return false;
  }
  platform::RandomFile Open(const kb::FileKind& kind) const {
    return platform::OpenExistingRandomFile(drives, k.FileName(kind), kind.recordLength);
  }

  void FilesAndLengths() {
    for (const auto& kind : kb::files::kAll)
      RecordLength(k.FileName(kind),
                   kind.organisation == kb::Organisation::kRandom ? kind.recordLength : 0);
    const std::string& ext = k.DataBaseName;
    RecordLength(k.FileName(kb::files::kWorkstationStrings), 0);
    for (const char* base : {"drives.", "color.", "dsknam.", "print.", "pfdata.", "pf."})
      RecordLength(base + ext, 0);
    RecordLength("pfdata.sav", 0);
    RecordLength("com." + ext, 73);
    RecordLength("teldir." + ext, 62);
    RecordLength("logonnam." + ext, 30);
    for (char letter : kHelpLetters) RecordLength("help" + ext + letter, 78);
  }
  void RecordLength(const std::string& name, int recordLength) {
    fs::path p = drives.Resolve(name);
    if (!fs::exists(p)) return Say("The file " + name + " is missing.");
    auto size = fs::file_size(p);
    if (recordLength > 0 && size % recordLength != 0)
      Say("The file " + name + " is " + Num(static_cast<long>(size)) +
          " bytes long, not a whole number of " + Num(recordLength) + "-byte records.");
  }

  void RecordCounts() {
    auto need = [&](const kb::FileKind& kind, long count, const std::string& what) {
      Guard([&] {
        long have = Open(kind).RecordCount();
        if (have < count)
          Say("The file " + k.FileName(kind) + " holds " + Num(have) + " records, fewer than the " +
              Num(count) + " " + what + ".");
      });
    };
    need(kb::files::kDisease, kb::kMaxDiseases + 1,
         "disease slots and the entry for all other diseases");
    need(kb::files::kAttributeList, nd, "diseases");
    need(kb::files::kChainStarts, nd, "diseases");
    need(kb::files::kIcd, nd, "diseases");
    need(kb::files::kDrg, nd, "diseases");
    need(kb::files::kWording, na, "attributes");
    need(kb::files::kCost, na, "attributes");
    need(kb::files::kShortLists, kb::kMaxAttributes + 1, "attribute slots and the serial");
    need(kb::files::kLengthOfStay, kb::kDrgCount, "DRGs");
    need(kb::files::kDrgWeight, kb::kDrgCount, "DRGs");
  }

  void DiseaseNames() {
    Guard([&] {
      auto file = Open(kb::files::kDisease);
      std::set<std::string> seen;
      for (int d = 1; d <= nd; ++d) {
        names[d] = kb::TrimField(file.Read(d));
        removed[d] = names[d].empty() || names[d] == kb::kRemovedMark;
        if (removed[d])
          Say("Disease " + Num(d) + " has no name.");
        else if (!seen.insert(names[d]).second)
          Say("Disease name \"" + names[d] + "\" is used twice.");
      }
      std::string other = kb::TrimField(file.Read(kb::kMaxDiseases + 1));
      if (other.empty() || other == kb::kRemovedMark)
        Say("Record 1201 of " + k.FileName(kb::files::kDisease) +
            " does not name the entry for all other diseases.");
    });
  }

  void AttributeWordings() {
    Guard([&] {
      auto file = Open(kb::files::kWording);
      std::set<std::string> seen;
      for (int a = 1; a <= na; ++a) {
        wordings[a] = kb::TrimField(file.Read(a));
        if (wordings[a].empty())
          Say("Attribute " + Num(a) + " has no wording.");
        else if (!seen.insert(wordings[a]).second)
          Say("Attribute wording \"" + wordings[a] + "\" is used twice.");
      }
    });
  }

  void Serial() {
    Guard([&] {
      std::string record = Open(kb::files::kShortLists).Read(kb::kMaxAttributes + 1);
      if (record.empty()) return;  // reported with the record counts
      std::string serial = kb::TrimField(record.substr(0, 5));
      if (!IsSerial(serial))
        Say("Record 1201 of " + k.FileName(kb::files::kShortLists) +
            " does not hold the data base's serial (one to five printable characters).");
    });
  }

  void Orders() {
    auto check = [&](const kb::FileKind& kind, int n, const std::vector<std::string>& text) {
      Guard([&] {
        auto order = kb::ReadOrderArray(k, kind, n);
        if (order[0] != n)
          Say("The order array " + k.FileName(kind) + " holds " + Num(order[0]) +
              " entries, not all " + Num(n) + ".");
        for (int i = 1; i < order[0]; ++i)
          if (kb::CompareNames(text[order[i]], text[order[i + 1]]) > 0)
            Say("The order array " + k.FileName(kind) + " is not sorted at position " + Num(i) +
                " (\"" + text[order[i]] + "\" before \"" + text[order[i + 1]] + "\").");
      });
    };
    check(kb::files::kDiseaseOrder, nd, names);
    check(kb::files::kAttributeOrder, na, wordings);
  }

  void Keys() {
    auto check = [&](const kb::FileKind& kind, int n, const std::vector<std::string>& text,
                     bool second) {
      Guard([&] {
        auto keys = kb::ReadArrayImage(k, kind);
        for (int i = 1; i <= n; ++i) {
          int want = second ? kb::SecondWordKey(text[i], alphabet) : kb::NameKey(text[i], alphabet);
          if (kb::KeyValue(keys[i]) != want)
            Say("The key of " + Num(i) + " in " + k.FileName(kind) + " is " +
                Num(kb::KeyValue(keys[i])) + " but its name \"" + text[i] + "\" gives " +
                Num(want) + ".");
        }
      });
    };
    if (alphabet.empty()) return;  // the message files' fault is reported already
    check(kb::files::kDiseaseKeys, nd, names, false);
    check(kb::files::kFirstWordKeys, na, wordings, false);
    check(kb::files::kSecondWordKeys, na, wordings, true);
    Guard([&] { kb::ReadArrayImage(k, kb::files::kPrevalence); });
  }

  void AttributeLists() {
    Guard([&] {
      auto file = Open(kb::files::kAttributeList);
      const std::string name = k.FileName(kb::files::kAttributeList);
      for (int d = 1; d <= nd; ++d) {
        if (removed[d]) continue;
        Guard([&] {
          for (auto& e : DecodeCheckedAttributeList(file.Read(d), d, na, name))
            forward.emplace(std::make_pair(d, e.attribute), e.sensitivity);
        });
      }
    });
  }

  void DiseaseListsBothWays() {
    Guard([&] {
      // Opened as a reader: a missing list file is reported, never created.
      kb::DiseaseLists lists = kb::DiseaseLists::OpenForReading(
          k, nd, na, kb::ReadCodesFile(k, kb::files::kMediumCodes, na),
          kb::ReadCodesFile(k, kb::files::kLongCodes, na));
      std::set<int> medium(lists.MediumOwners().begin(), lists.MediumOwners().end());
      for (int a : lists.LongOwners())
        if (medium.count(a))
          Say("Attribute " + Num(a) + " owns a slot in " + k.FileName(kb::files::kMediumCodes) +
              " and in " + k.FileName(kb::files::kLongCodes) + ".");
      std::set<std::pair<int, int>> backward;
      for (int a = 1; a <= na; ++a) {
        auto place = lists.FindSizeClass(a);
        auto refs = lists.References(a);
        int n = static_cast<int>(refs.size());
        if (place.size == kb::SizeClass::kMedium && n <= kb::kShortSlots)
          Say("Attribute " + Num(a) + " keeps " + Num(n) +
              " references in a medium slot; 20 or fewer belong in \"ds.\".");
        if (place.size == kb::SizeClass::kLong && n <= kb::kMediumSlots &&
            lists.MediumSlotCount() < kb::kMaxMediumLists)
          Say("Attribute " + Num(a) + " keeps " + Num(n) +
              " references in a long slot while a medium slot is free.");
        for (int16_t r : refs) {
          int d = kb::ReferenceDisease(r), s = kb::ReferenceSensitivity(r);
          if (!backward.insert({d, a}).second)
            Say("Attribute " + Num(a) + " lists disease " + Num(d) + " twice.");
          auto it = forward.find({d, a});
          if (it == forward.end())
            Say("Attribute " + Num(a) + " lists disease " + Num(d) +
                ", but that disease does not list the attribute.");
          else if (it->second != s)
            Say("Attribute " + Num(a) + " lists disease " + Num(d) + " with sensitivity " + Num(s) +
                ", the disease with " + Num(it->second) + ".");
        }
      }
      for (auto& [key, s] : forward)
        if (!backward.count(key))
          Say("Disease " + Num(key.first) + " lists attribute " + Num(key.second) +
              ", but the attribute's disease list lacks it.");
    });
  }

  // The editors rewrite a chain in place, so a record reached from two chains would change
  // the text of both.
  void SharedChainRecords(const std::vector<kb::ChainStarts>& starts) {
    for (int ch = 0; ch < 4; ++ch) {
      auto chain = static_cast<kb::Chain>(ch);
      const kb::FileKind& kind = kb::ChainFile(chain);
      Guard([&] {
        auto file = Open(kind);
        const std::string name = k.FileName(kind);
        std::vector<int> owner(file.RecordCount() + 1, 0);
        for (int d = 1; d <= nd; ++d) {
          for (long r = starts[d][ch]; r > 0 && r < static_cast<long>(owner.size());) {
            if (owner[r] == d) break;  // a cycle, reported by the chain reader
            if (owner[r] != 0) {
              Say("Record " + Num(r) + " of " + name + " lies in the chains of disease " +
                  Num(owner[r]) + " and of disease " + Num(d) + ".");
              break;
            }
            owner[r] = d;
            r = kb::RecordNumberField(file.Read(r), 0, name);
          }
        }
      });
    }
  }

  void ChainsAndDrgs() {
    std::vector<kb::ChainStarts> all(nd + 1, kb::ChainStarts{0, 0, 0, 0});
    Guard([&] {
      auto starts = Open(kb::files::kChainStarts);
      auto drg = Open(kb::files::kDrg);
      const std::string startsName = k.FileName(kb::files::kChainStarts);
      for (int d = 1; d <= nd; ++d) {
        if (removed[d]) continue;
        Guard([&] {
          std::string record = starts.Read(d);
          if (record.size() < 16) return;  // reported with the record counts
          for (int ch = 0; ch < 4; ++ch) {
            auto chain = static_cast<kb::Chain>(ch);
            long first = kb::RecordNumberField(record, 4 * ch, startsName);
            all[d][ch] = first;
            kb::Counts copy = counts;
            if (first != 0)
              Guard([&] { kb::ReadChain(k, chain, first, kb::NextFreeRecord(copy, chain)); });
          }
        });
        std::string text = kb::TrimField(drg.Read(d));
        text = text.substr(0, text.find(' '));
        for (auto g : {kb::AgeGroup::kA, kb::AgeGroup::kB, kb::AgeGroup::kC})
          if (kb::DrgNumber(kb::DrgForAgeGroup(text, g)) == 0) {
            Say("Disease " + Num(d) + " has the DRG text \"" + text +
                "\", which names no DRG 1-470.");
            break;
          }
      }
    });
    SharedChainRecords(all);
  }

  void Classifications() {
    Guard([&] {
      auto classes = kb::ReadClassifications(k);
      auto sorted = classes;
      kb::ShellSortLines(sorted, 1);
      if (sorted != classes) Say("The file " + k.FileName(kb::files::kClass) + " is not sorted.");
      std::vector<std::string> owner(na + 1);
      std::vector<std::string> seen;
      for (auto& cl : classes) {
        if (kb::IsDuplicateClassification(seen, cl))
          Say("Classification \"" + cl + "\" clashes with another classification or a file name.");
        seen.push_back(cl);
        Guard([&] {
          auto entries = kb::ReadClassFile(k, cl, na);
          std::vector<std::string> lines;
          for (auto& e : entries) {
            lines.push_back(kb::ClassLine(e));
            if (!owner[e.attribute].empty())
              Say("Attribute " + Num(e.attribute) + " is in classification \"" +
                  owner[e.attribute] + "\" and in \"" + cl + "\".");
            owner[e.attribute] = cl;
            if (e.wording != wordings[e.attribute])
              Say("The class file of \"" + cl + "\" words attribute " + Num(e.attribute) + " \"" +
                  e.wording + "\", \"attriran.\" \"" + wordings[e.attribute] + "\".");
          }
          auto sortedLines = lines;
          kb::ShellSortLines(sortedLines, 6);
          if (sortedLines != lines) Say("The class file of \"" + cl + "\" is not sorted.");
        });
      }
      for (int a = 1; a <= na; ++a)
        if (owner[a].empty()) Say("Attribute " + Num(a) + " is in no classification.");
    });
  }

  void HelpKinds() {
    for (char letter : kHelpLetters) {
      std::string help = "help" + k.DataBaseName + letter;
      if (!fs::exists(drives.Resolve(help))) continue;  // reported with the files
      Guard([&] {
        auto file = platform::OpenExistingRandomFile(drives, help, 78);
        for (long r = 1; r <= file.RecordCount(); ++r) {
          char kind = file.Read(r)[0];
          if (kind != 'C' && kind != 'P' && kind != 'S')
            Say("Record " + Num(r) + " of the help file " + help + " has the unknown kind \"" +
                std::string(1, kind) + "\".");
        }
      });
    }
  }
};
}  // namespace

std::vector<std::string> CheckKnowledgeBase(const fs::path& dir, const std::string& givenName) {
  std::string name;
  try {
    name = FindDataBaseName(dir, givenName);
  } catch (const std::exception& e) {
    return {e.what()};
  }
  platform::Drives drives(dir);
  kb::KnowledgeBase k(drives, "C:", "C:", name);
  Checker c(drives, k);
  c.FilesAndLengths();
  if (!c.Guard([&] { c.counts = kb::ReadCounts(k); })) return c.v;
  c.nd = c.counts.DiseaseCount;
  c.na = c.counts.AttributeCount;
  c.names.resize(c.nd + 1);
  c.removed.resize(c.nd + 1);
  c.wordings.resize(c.na + 1);
  c.Guard([&] { c.alphabet = kb::ReadMessageTexts(k).set2[kb::kNameKeyAlphabet]; });
  c.RecordCounts();
  c.DiseaseNames();
  c.AttributeWordings();
  c.Serial();
  c.Orders();
  c.Keys();
  c.AttributeLists();
  c.DiseaseListsBothWays();
  c.ChainsAndDrgs();
  c.Classifications();
  c.Guard([&] { kb::ReadStandardAmount(k); });
  c.HelpKinds();
  if (platform::FileExists(drives, "color." + name))  // a missing file is reported already
    c.Guard([&] {
      foundation::ReadColorFile(drives, "color." + name);
    });
  return c.v;
}

}  // namespace zel::zelkb
