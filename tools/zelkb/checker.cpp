/*
 * Checks the files of a knowledge base against each other and returns one sentence for each
 * violation, in the order found; an empty list means that none was found. The data base name and
 * the counts come first, because the later checks need them and stop without them. Names, wordings
 * and the key alphabet are then read once and serve as the reference for orders, keys and class
 * files. Most checks run inside Checker::Guard, so an exception becomes a message and the checks
 * after it still run.
 */
#include "tools/zelkb/checker.h"

#include <functional>
#include <map>
#include <set>

#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/drg_tables.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/message_files.h"
#include "knowledge_base/text_chains.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "tools/zelkb/reader.h"

namespace zel::zelkb {
namespace kb = zel::knowledge_base;
namespace fs = std::filesystem;

namespace {
struct Checker {
  std::vector<std::string> v;
  void Say(const std::string& s) { v.push_back(s); }
  // Runs one check; a damaged or missing file becomes a violation instead of ending the check.
  bool Guard(const std::function<void()>& f) {
    try {
      f();
      // True means that f ran to its end, not that it found nothing: f may have called Say itself.
      return true;
    } catch (const platform::SystemError& e) {
      // Handled apart from other exceptions because the error number is needed to mark a missing
      // file.
      Say(std::string(e.what()) + (e.number() == platform::kFileNotFound ? " (missing)" : ""));
    } catch (const std::exception& e) {
      Say(e.what());
    }
    return false;
  }
};

void RecordLengths(Checker& c, const fs::path& dir, const kb::KnowledgeBase& k) {
  for (const auto& kind : kb::files::kAll) {
    fs::path p = k.drives().Resolve(k.FileName(kind));
    if (!fs::exists(p)) {
      c.Say("The file " + k.FileName(kind) + " is missing.");
      continue;
    }
    auto size = fs::file_size(p);
    // Files of other organisations are checked for existence alone. With 64-byte records a file of
    // 130 bytes leaves 2 over and is reported; an empty one passes here and is left to the record
    // counts.
    if (kind.organisation == kb::Organisation::kRandom && size % kind.recordLength != 0)
      c.Say("The file " + k.FileName(kind) + " is " + std::to_string(size) +
            " bytes long, not a whole number of " + std::to_string(kind.recordLength) +
            "-byte records.");
  }
  (void)dir;
}
}  // namespace

std::vector<std::string> CheckKnowledgeBase(const fs::path& dir, const std::string& givenName) {
  Checker c;
  std::string name;
  if (!c.Guard([&] { name = FindDataBaseName(dir, givenName); })) return c.v;
  platform::Drives drives(dir);
  kb::KnowledgeBase k(drives, "C:", "C:", name);
  RecordLengths(c, dir, k);
  kb::Counts counts;
  // The counts bound the loops below, so nothing further can be checked without them.
  if (!c.Guard([&] { counts = kb::ReadCounts(k); })) return c.v;
  int nd = counts.DiseaseCount, na = counts.AttributeCount;
  std::string alphabet;
  // If the messages cannot be read, alphabet stays empty and the key checks further down are
  // skipped; they would otherwise report keys computed from nothing.
  c.Guard([&] {
    auto texts = kb::ReadMessageTexts(k);
    alphabet = texts.set2[kb::kNameKeyAlphabet];
  });
  // Asks for at least `need` records; a longer file is accepted.
  auto countRecords = [&](const kb::FileKind& kind, long need, const std::string& what) {
    c.Guard([&] {
      auto f = platform::OpenExistingRandomFile(drives, k.FileName(kind), kind.recordLength);
      if (f.RecordCount() < need)
        c.Say("The file " + k.FileName(kind) + " holds " + std::to_string(f.RecordCount()) +
              " records, fewer than the " + std::to_string(need) + " " + what + ".");
    });
  };
  countRecords(kb::files::kDisease, kb::kMaxDiseases + 1,
               "disease slots and the entry for all other diseases");
  countRecords(kb::files::kAttributeList, nd, "diseases");
  countRecords(kb::files::kChainStarts, nd, "diseases");
  countRecords(kb::files::kIcd, nd, "diseases");
  countRecords(kb::files::kDrg, nd, "diseases");
  countRecords(kb::files::kWording, na, "attributes");
  countRecords(kb::files::kCost, na, "attributes");
  countRecords(kb::files::kShortLists, kb::kMaxAttributes + 1, "attribute slots and the serial");
  countRecords(kb::files::kLengthOfStay, kb::kDrgCount, "DRGs");
  countRecords(kb::files::kDrgWeight, kb::kDrgCount, "DRGs");

  // Names, keys and orders.
  std::vector<std::string> names(nd + 1), wordings(na + 1);
  // Diseases and attributes are numbered from 1, so element 0 of both tables stays unused. If a
  // read throws, the names after it stay empty, and the order and key checks then compare against
  // empty text.
  c.Guard([&] {
    std::set<std::string> seen;
    for (int d = 1; d <= nd; ++d) {
      names[d] = kb::ReadDiseaseName(k, d);
      // A removed disease is not put into `seen`, so two of them are not reported as sharing a
      // name.
      if (kb::IsRemovedDisease(k, d))
        c.Say("Disease " + std::to_string(d) + " has no name.");
      else if (!seen.insert(names[d]).second)
        c.Say("Disease name \"" + names[d] + "\" is used twice.");
    }
  });
  c.Guard([&] {
    std::set<std::string> seen;
    for (int a = 1; a <= na; ++a) {
      wordings[a] = kb::ReadWording(k, a);
      if (wordings[a].empty())
        c.Say("Attribute " + std::to_string(a) + " has no wording.");
      else if (!seen.insert(wordings[a]).second)
        c.Say("Attribute wording \"" + wordings[a] + "\" is used twice.");
    }
  });
  auto checkOrder = [&](const kb::FileKind& kind, int n, const std::vector<std::string>& text) {
    c.Guard([&] {
      // order[i] is the number of the record in place i. With three records in the order 3, 1, 2,
      // the loop compares name 3 with name 1 and name 1 with name 2. Equal names pass.
      auto order = kb::ReadOrderArray(k, kind, n);
      for (int i = 1; i < n; ++i)
        if (kb::CompareNames(text[order[i]], text[order[i + 1]]) > 0)
          c.Say("The order array " + k.FileName(kind) + " is not sorted at position " +
                std::to_string(i) + " (\"" + text[order[i]] + "\" before \"" + text[order[i + 1]] +
                "\").");
    });
  };
  checkOrder(kb::files::kDiseaseOrder, nd, names);
  checkOrder(kb::files::kAttributeOrder, na, wordings);
  auto checkKeys = [&](const kb::FileKind& kind, int n, const std::vector<std::string>& text,
                       bool second) {
    c.Guard([&] {
      // Keys are derived from the names, so each stored one is compared with a key computed
      // afresh. `second` chooses the second word of the text instead of its beginning.
      auto keys = kb::ReadArrayImage(k, kind);
      for (int i = 1; i <= n; ++i) {
        int want = second ? kb::SecondWordKey(text[i], alphabet) : kb::NameKey(text[i], alphabet);
        if (kb::KeyValue(keys[i]) != want)
          c.Say("The key of " + std::to_string(i) + " in " + k.FileName(kind) + " is " +
                std::to_string(kb::KeyValue(keys[i])) + " but its name \"" + text[i] + "\" gives " +
                std::to_string(want) + ".");
      }
    });
  };
  if (!alphabet.empty()) {
    checkKeys(kb::files::kDiseaseKeys, nd, names, false);
    checkKeys(kb::files::kFirstWordKeys, na, wordings, false);
    checkKeys(kb::files::kSecondWordKeys, na, wordings, true);
  }
  // The result is not used: the check is whether the file can be read without an exception.
  c.Guard([&] { kb::ReadArrayImage(k, kb::files::kPrevalence); });

  // Both directions of the attribute relation.
  std::map<std::pair<int, int>, int> forward;  // (disease, attribute) -> sensitivity
  // Guarded one disease at a time, so a damaged list costs the entries of that disease and no
  // others. emplace does not overwrite, so for an attribute listed twice the first sensitivity is
  // the one compared later.
  for (int d = 1; d <= nd; ++d)
    c.Guard([&] {
      auto entries = kb::ReadAttributeList(k, d, na);
      for (auto& e : entries)
        if (!forward.emplace(std::make_pair(d, e.attribute), e.sensitivity).second)
          c.Say("Disease " + std::to_string(d) + " lists attribute " + std::to_string(e.attribute) +
                " twice.");
    });
  // One guard spans the whole reverse direction. If a list cannot be read, the final loop is
  // skipped too; with `backward` half filled it would report pairs that were simply not reached.
  c.Guard([&] {
    kb::DiseaseLists lists(k, nd, na, "");
    std::set<std::pair<int, int>> backward;
    for (int a = 1; a <= na; ++a) {
      auto place = lists.FindSizeClass(a);
      auto refs = lists.References(a);
      int n = static_cast<int>(refs.size());
      // The size class has to fit the number of references, so a list short enough for a short
      // slot may not stay in a medium one.
      if (place.size == kb::SizeClass::kMedium && n <= kb::kShortSlots)
        c.Say("Attribute " + std::to_string(a) + " keeps " + std::to_string(n) +
              " references in a medium slot; 20 or fewer belong in \"ds.\".");
      // A list that would fit a medium slot may stay in a long one when the medium slots are used
      // up, hence the second condition.
      if (place.size == kb::SizeClass::kLong && n <= kb::kMediumSlots &&
          lists.MediumSlotCount() < kb::kMaxMediumLists)
        c.Say("Attribute " + std::to_string(a) + " keeps " + std::to_string(n) +
              " references in a long slot while a medium slot is free.");
      for (int16_t r : refs) {
        // One 16-bit reference holds both the disease and the sensitivity. If disease 3 lists
        // attribute 7 with 4 and attribute 7 lists disease 3 with 5, the pair is found in
        // `forward` but the values differ, which is reported.
        int d = kb::ReferenceDisease(r), s = kb::ReferenceSensitivity(r);
        if (!backward.insert({d, a}).second)
          c.Say("Attribute " + std::to_string(a) + " lists disease " + std::to_string(d) +
                " twice.");
        auto it = forward.find({d, a});
        if (it == forward.end())
          c.Say("Attribute " + std::to_string(a) + " lists disease " + std::to_string(d) +
                ", but that disease does not list the attribute.");
        else if (it->second != s)
          c.Say("Attribute " + std::to_string(a) + " lists disease " + std::to_string(d) +
                " with sensitivity " + std::to_string(s) + ", the disease with " +
                std::to_string(it->second) + ".");
      }
    }
    // The loop above finds pairs that the diseases lack; this one finds those that the attributes
    // lack. Both are needed to show that the two sides agree.
    for (auto& [key, s] : forward)
      if (!backward.count(key))
        c.Say("Disease " + std::to_string(key.first) + " lists attribute " +
              std::to_string(key.second) + ", but the attribute's disease list lacks it.");
  });

  // Chains, codes and DRGs of each disease.
  for (int d = 1; d <= nd; ++d) {
    // The chains' contents are not used, just whether reading them throws. Each has its own guard,
    // so a broken one does not hide the next.
    for (int ch = 0; ch < 4; ++ch)
      c.Guard([&] { kb::ReadDiseaseChain(k, counts, d, static_cast<kb::Chain>(ch)); });
    c.Guard([&] {
      std::string drg = kb::ReadDrgText(k, d);
      for (auto g : {kb::AgeGroup::kA, kb::AgeGroup::kB, kb::AgeGroup::kC})
        if (kb::DrgNumber(kb::DrgForAgeGroup(drg, g)) == 0) {
          c.Say("Disease " + std::to_string(d) + " has the DRG text \"" + drg +
                "\", which names no DRG 1-470.");
          // One message is enough for a disease, even if several age groups have no DRG.
          break;
        }
    });
  }

  // Classifications: sorted, each attribute in exactly one class, wordings matching.
  c.Guard([&] {
    auto classes = kb::ReadClassifications(k);
    // Sorts a copy with the knowledge base's own routine and compares, so the test follows that
    // routine's idea of order. The class files below are tested in the same way.
    auto sorted = classes;
    kb::ShellSortLines(sorted, 1);
    if (sorted != classes) c.Say("The file " + k.FileName(kb::files::kClass) + " is not sorted.");
    std::vector<std::string> owner(na + 1);
    std::vector<std::string> seen;
    for (auto& cl : classes) {
      // `seen` holds the classifications before this one, so that it does not clash with itself.
      if (kb::IsDuplicateClassification(seen, cl))
        c.Say("Classification \"" + cl + "\" clashes with another classification or a file name.");
      seen.push_back(cl);
      // A guard within the outer one: a damaged class file is reported and the next is still read.
      // Attributes not reached in it have no owner and are reported again at the end, unless
      // another class lists them.
      c.Guard([&] {
        auto entries = kb::ReadClassFile(k, cl, na);
        std::vector<std::string> lines, sortedLines;
        for (auto& e : entries) {
          lines.push_back(kb::ClassLine(e));
          if (!owner[e.attribute].empty())
            c.Say("Attribute " + std::to_string(e.attribute) + " is in classification \"" +
                  owner[e.attribute] + "\" and in \"" + cl + "\".");
          // Set even after a clash, so an attribute in classes A, B and C is reported for A with B
          // and then for B with C.
          owner[e.attribute] = cl;
          // The class file carries its own copy of the wording, which has to change along with the
          // one read into `wordings`.
          if (e.wording != wordings[e.attribute])
            c.Say("The class file of \"" + cl + "\" words attribute " +
                  std::to_string(e.attribute) + " \"" + e.wording + "\", \"attriran.\" \"" +
                  wordings[e.attribute] + "\".");
        }
        sortedLines = lines;
        kb::ShellSortLines(sortedLines, 6);
        if (sortedLines != lines) c.Say("The class file of \"" + cl + "\" is not sorted.");
      });
    }
    // Has to wait until all class files are read, since any of them may name the attribute.
    for (int a = 1; a <= na; ++a)
      if (owner[a].empty()) c.Say("Attribute " + std::to_string(a) + " is in no classification.");
  });
  c.Guard([&] { kb::ReadStandardAmount(k); });
  // For a data base named "ab" the files are "helpabd", "helpabm" and "helpabt".
  for (char letter : {'d', 'm', 't'}) {
    std::string help = "help" + name + letter;
    fs::path p = drives.Resolve(help);
    if (!fs::exists(p))
      c.Say("The help file " + help + " is missing.");
    else if (fs::file_size(p) % 78 != 0)
      c.Say("The help file " + help + " is not a whole number of 78-byte records.");
    else
      c.Guard([&] {
        // Reached when the length is a whole number of records, so no read meets a partial one.
        // Records count from 1, and the first byte of each gives its kind.
        auto file = platform::OpenExistingRandomFile(drives, help, 78);
        for (long r = 1; r <= file.RecordCount(); ++r) {
          char kind = file.Read(r)[0];
          if (kind != 'C' && kind != 'P' && kind != 'S')
            c.Say("Record " + std::to_string(r) + " of the help file " + help +
                  " has the unknown kind \"" + std::string(1, kind) + "\".");
        }
      });
  }
  return c.v;
}

}  // namespace zel::zelkb
