#include "knowledge_base/file_set/checker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "foundation/configuration.h"
#include "foundation/help.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/attribute_records.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/disease_lists.h"
#include "knowledge_base/disease_records.h"
#include "knowledge_base/drg_tables.h"
#include "knowledge_base/file_set/attribute_list_check.h"
#include "knowledge_base/file_set/base_reader.h"
#include "knowledge_base/file_set/source_model.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/message_files.h"
#include "knowledge_base/record_text.h"
#include "knowledge_base/telecom_files.h"
#include "knowledge_base/text_chains.h"
#include "knowledge_base/value_checks.h"
#include "platform/files.h"
#include "platform/mbf.h"
#include "platform/numeric_text.h"
#include "platform/system_error.h"

namespace zel::zelkb {
namespace kb = zel::knowledge_base;
namespace fs = std::filesystem;

namespace {
std::string Num(long n) {
  return std::to_string(n);
}
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  return quoted.append(1, '"').append(text).append(1, '"');
}

// A random file's records in memory, read as RandomFile::Read reads them: a record past the
// end is empty, a partial last record is completed with zero bytes. A view of bytes kept
// elsewhere.
class RecordImage {
 public:
  RecordImage(std::string_view bytes, int recordLength)
      : bytes_(bytes), length_(static_cast<size_t>(recordLength)) {
    count_ = static_cast<long>(bytes_.size() / length_);
    if (bytes_.size() % length_ != 0) {
      partial_.assign(bytes_.substr(static_cast<size_t>(count_) * length_));
      partial_.resize(length_, '\0');
    }
  }
  long RecordCount() const { return count_; }  // whole records
  std::string_view Bytes() const { return bytes_; }
  std::string_view Record(long r) const {
    if (r < 1 || static_cast<size_t>(r - 1) * length_ >= bytes_.size()) return {};
    if (r > count_) return partial_;
    return bytes_.substr(static_cast<size_t>(r - 1) * length_, length_);
  }
  std::string Read(long r) const { return std::string(Record(r)); }

 private:
  std::string_view bytes_;
  std::string partial_;  // the partial last record, completed
  size_t length_;
  long count_ = 0;
};

// The bytes of a plain file under its exact name: one open, one fstat, one read and one
// close. Nothing when the name needs the full resolution (another case, a link, a missing
// drive or file), when it is no regular file (opened without blocking, so that a pipe never
// holds the check) or when a call fails: the platform's reading then decides what to report.
struct PlainFile {
  std::unique_ptr<char[]> data;  // not cleared first: the read fills it
  size_t size = 0;
  std::string_view Bytes() const { return {data.get(), size}; }
};
std::optional<PlainFile> ReadPlainFile(const platform::Drives& drives, const std::string& name) {
  const std::string path = drives.ExactPath(name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<PlainFile> file;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    const auto size = static_cast<size_t>(info.st_size);
    PlainFile read{std::unique_ptr<char[]>(new char[size]), size};
    size_t done = 0;
    while (done < size) {
      const ssize_t n = ::read(fd, read.data.get() + done, size - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    if (done == size) file = std::move(read);
  }
  ::close(fd);
  return file;
}

// Texts seen so far, in an open-addressed table sized once for `count` of them: no node to
// allocate for each.
class SeenTexts {
 public:
  explicit SeenTexts(size_t count) : slots_(std::bit_ceil(2 * count + 2)) {}
  // False when an equal text was inserted before.
  bool Insert(std::string_view text) {
    const size_t mask = slots_.size() - 1;
    for (size_t at = std::hash<std::string_view>{}(text)&mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (!slot.used) {
        slot = {text, true};
        return true;
      }
      if (slot.text == text) return false;
    }
  }

 private:
  struct Slot {
    std::string_view text;
    bool used = false;
  };
  std::vector<Slot> slots_;
};

// Each file is read once, whole, and its records taken from memory: reading record by
// record would cost a system call a record, and thousands of opens through the editors'
// readers.
struct Checker {
  Checker(const platform::Drives& d, const kb::KnowledgeBase& base) : drives(d), k(base) {}
  const platform::Drives& drives;
  const kb::KnowledgeBase& k;
  std::vector<Violation> v;
  kb::Counts counts;
  int nd = 0, na = 0;
  bool fixedCount = false;  // deleted diseases keep "$" records within the count
  std::string alphabet;
  std::vector<std::string_view> names, wordings;  // views of the files' bytes
  std::vector<bool> removed;
  // What the diseases' attribute lists say, by attribute: the diseases listing it, in
  // disease order, each with the reference (disease and sensitivity) the attribute's disease
  // list must hold for it.
  struct Listing {
    int16_t disease;
    int16_t reference;
  };
  std::unique_ptr<Listing[]> forward;  // attribute a's at forwardStart[a] ... [a + 1] - 1
  std::vector<int> forwardStart;       // index = attribute

  // Every violation in one form: the file, the sentence, the section of FORMAT.md.
  void Say(const std::string& file, const std::string& sentence) {
    v.push_back({PlainFileName(file), FormatSection(file, k.DataBaseName), sentence});
  }
  void Say(const kb::FileKind& kind, const std::string& sentence) {
    Say(k.FileName(kind), sentence);
  }
  // Runs one check; a damaged or missing file becomes a violation instead of ending the check.
  // A damaged-file sentence names its file; other failures are laid to `file`.
  template <class F>
  bool Guard(const std::string& file, F&& f) {
    return GuardNamed([&file] { return file; }, f);
  }
  template <class F>
  bool Guard(const kb::FileKind& kind, F&& f) {
    return GuardNamed([this, &kind] { return k.FileName(kind); }, f);
  }
  // The same, the file's name made only when it is needed.
  template <class Name, class F>
  bool GuardNamed(Name fileName, F& f) {
    try {
      f();
      return true;
    } catch (const platform::SystemError& e) {
      const std::string what = e.what();
      const std::string prefix = "The file ", infix = " is damaged: ";
      const size_t at = what.find(infix);
      if (e.number() == platform::kDamagedFile && what.rfind(prefix, 0) == 0 &&
          at != std::string::npos) {
        std::string problem = what.substr(at + infix.size());
        if (!problem.empty() && problem.back() == '.') problem.pop_back();
        Say(what.substr(prefix.size(), at - prefix.size()), "damaged: " + problem);
      } else {
        Say(fileName(), what + (e.number() == platform::kFileNotFound ? " (missing)" : ""));
      }
    } catch (const std::exception& e) {
      Say(fileName(), e.what());
    }
    return false;
  }
  // Each random file of the set read once, on first use: its records, or the failure its
  // reading raised, raised again at every check that needs the file.
  struct Read {
    const kb::FileKind* kind;
    PlainFile plain;
    std::string text;  // the bytes when read the platform's way
    std::optional<RecordImage> image;
    std::exception_ptr failure;
  };
  std::deque<Read> reads;  // a deque keeps each file's bytes, and views of them, in place
  const RecordImage& Image(const kb::FileKind& kind) {
    for (const Read& read : reads)
      if (read.kind == &kind) {
        if (read.failure) std::rethrow_exception(read.failure);
        return *read.image;
      }
    Read& read = reads.emplace_back(Read{&kind, {}, {}, {}, nullptr});
    const std::string name = k.FileName(kind);
    if (std::optional<PlainFile> plain = ReadPlainFile(drives, name)) {
      read.plain = std::move(*plain);
      read.image.emplace(read.plain.Bytes(), kind.recordLength);
    } else {
      // Opened first as a random file, so that a missing or foreign file fails as the
      // record reads would.
      try {
        platform::OpenExistingRandomFile(drives, name, kind.recordLength);
        read.text = platform::ReadWholeFile(drives, name);
        read.image.emplace(read.text, kind.recordLength);
      } catch (...) {
        read.failure = std::current_exception();
        std::rethrow_exception(read.failure);
      }
    }
    return *read.image;
  }
  // A random file's bytes as they are.
  std::string_view Bytes(const kb::FileKind& kind) { return Image(kind).Bytes(); }

  void FilesAndLengths() {
    for (const auto& kind : kb::files::kAll)
      RecordLength(k.FileName(kind),
                   kind.organisation == kb::Organisation::kRandom ? kind.recordLength : 0);
    const std::string& ext = k.DataBaseName;
    RecordLength(k.FileName(kb::files::kWorkstationStrings), 0);
    for (const char* base : {"drives.", "color.", "dsknam.", "print.", "pfdata.", "pf."})
      RecordLength(base + ext, 0);
    RecordLength("pfdata.sav", 0);
    for (const auto& kind : kb::files::kTelecommunications)
      RecordLength(kind.baseName + ext, kind.recordLength);
    for (char letter : kHelpLetters)
      RecordLength("help" + ext + letter, foundation::kHelpRecordLength);
  }
  void RecordLength(const std::string& name, int recordLength) {
    // A plain file under its exact name costs one look; anything else is resolved in full.
    struct stat info {};
    uintmax_t size = 0;
    if (::lstat(drives.ExactPath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      size = static_cast<uintmax_t>(info.st_size);
    } else {
      fs::path p = drives.Resolve(name);
      if (!fs::exists(p)) return Say(name, "the file is missing");
      size = fs::file_size(p);
    }
    if (recordLength > 0 && size % recordLength != 0)
      Say(name, "the file is " + Num(static_cast<long>(size)) +
                    " bytes long, not a whole number of " + Num(recordLength) + "-byte records");
  }

  void RecordCounts() {
    auto need = [&](const kb::FileKind& kind, long count, const std::string& what) {
      Guard(kind, [&] {
        long have = Image(kind).RecordCount();
        if (have < count)
          Say(kind, "holds " + Num(have) + " records, fewer than the " + Num(count) + " " + what);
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
    const kb::FileKind& kind = kb::files::kDisease;
    Guard(kind, [&] {
      const RecordImage& file = Image(kind);
      SeenTexts seen(static_cast<size_t>(nd));
      for (int d = 1; d <= nd; ++d) {
        names[d] = kb::TrimmedField(file.Record(d));
        const bool marked = names[d] == kb::kRemovedMark;
        removed[d] = names[d].empty() || marked;
        if (removed[d]) {
          // With the fixed count equal to the count a deletion leaves its "$" record behind.
          if (!(marked && fixedCount)) Say(kind, "disease " + Num(d) + " has no name");
          continue;
        }
        const std::string problem = kb::NameProblem(names[d]);
        if (!problem.empty())
          Say(kind,
              "disease " + Num(d) + " has the name " + Quoted(names[d]) + ", which " + problem);
        if (!seen.Insert(names[d]))
          Say(kind, "the disease name " + Quoted(names[d]) + " is used twice");
      }
      std::string other = kb::TrimField(file.Record(kb::kMaxDiseases + 1));
      if (other.empty() || other == kb::kRemovedMark)
        Say(kind, "record 1201 does not name the entry for all other diseases");
      else if (const std::string problem = kb::NameProblem(other); !problem.empty())
        Say(kind, "record 1201 names all other diseases " + Quoted(other) + ", which " + problem);
    });
  }

  void AttributeWordings() {
    const kb::FileKind& kind = kb::files::kWording;
    Guard(kind, [&] {
      const RecordImage& file = Image(kind);
      SeenTexts seen(static_cast<size_t>(na));
      for (int a = 1; a <= na; ++a) {
        wordings[a] = kb::TrimmedField(file.Record(a));
        if (wordings[a].empty()) {
          Say(kind, "attribute " + Num(a) + " has no wording");
          continue;
        }
        const std::string problem = kb::NameProblem(wordings[a]);
        if (!problem.empty())
          Say(kind, "attribute " + Num(a) + " has the wording " + Quoted(wordings[a]) + ", which " +
                        problem);
        if (!seen.Insert(wordings[a]))
          Say(kind, "the attribute wording " + Quoted(wordings[a]) + " is used twice");
      }
    });
  }

  void Costs() {
    const kb::FileKind& kind = kb::files::kCost;
    Guard(kind, [&] {
      const RecordImage& file = Image(kind);
      for (int a = 1; a <= na && a <= file.RecordCount(); ++a) {
        const std::string_view record = file.Record(a);
        const float cost = platform::FromMbf(reinterpret_cast<const uint8_t*>(record.data()));
        const std::string problem = kb::CostProblem(cost);
        if (!problem.empty())
          Say(kind, "attribute " + Num(a) + " has the cost " + platform::NumberText(cost) +
                        ", which " + problem);
      }
    });
  }

  void DrgTables() {
    auto each = [&](const kb::FileKind& kind, std::string (*problemOf)(std::string_view)) {
      Guard(kind, [&] {
        const RecordImage& file = Image(kind);
        for (int n = 1; n <= kb::kDrgCount && n <= file.RecordCount(); ++n) {
          const std::string text = kb::TrimField(file.Record(n));
          const std::string problem = problemOf(text);
          if (!problem.empty())
            Say(kind, "DRG " + Num(n) + " has the text " + Quoted(text) + ", which " + problem);
        }
      });
    };
    each(kb::files::kLengthOfStay, kb::LengthOfStayProblem);
    each(kb::files::kDrgWeight, kb::WeightProblem);
    Guard(kb::files::kStandardAmount, [&] { kb::ReadStandardAmount(k); });
  }

  void Serial() {
    Guard(kb::files::kShortLists, [&] {
      std::string record = Image(kb::files::kShortLists).Read(kb::kMaxAttributes + 1);
      if (record.empty()) return;  // reported with the record counts
      std::string serial = kb::TrimField(record.substr(0, 5));
      if (!IsSerial(serial))
        Say(kb::files::kShortLists,
            "record 1201 does not hold the data base's serial (one to five printable characters)");
    });
  }

  void Orders() {
    int live = 0;
    for (int d = 1; d <= nd; ++d) live += removed[d] && fixedCount ? 0 : 1;
    auto check = [&](const kb::FileKind& kind, int n, const std::vector<std::string_view>& text) {
      Guard(kind, [&] {
        auto order = kb::ReadOrderArray(k, kind, n);
        if (order[0] != n)
          Say(kind, "the order array holds " + Num(order[0]) + " entries, not all " + Num(n));
        for (int i = 1; i < order[0]; ++i)
          if (kb::CompareNames(text[order[i]], text[order[i + 1]]) > 0)
            Say(kind, "the order array is not sorted at position " + Num(i) + " (" +
                          Quoted(text[order[i]]) + " before " + Quoted(text[order[i + 1]]) + ")");
      });
    };
    check(kb::files::kDiseaseOrder, live, names);
    check(kb::files::kAttributeOrder, na, wordings);
  }

  void Keys(bool messagesRead) {
    auto check = [&](const kb::FileKind& kind, int n, const std::vector<std::string_view>& text,
                     bool second, const std::vector<bool>* skip) {
      Guard(kind, [&] {
        auto keys = kb::ReadArrayImage(k, kind);
        for (int i = 1; i <= n; ++i) {
          if (skip && (*skip)[i]) continue;
          int want = second ? kb::SecondWordKey(text[i], alphabet) : kb::NameKey(text[i], alphabet);
          if (kb::KeyValue(keys[i]) != want)
            Say(kind, "the key of " + Num(i) + " is " + Num(kb::KeyValue(keys[i])) +
                          " but its name " + Quoted(text[i]) + " gives " + Num(want));
        }
      });
    };
    if (!messagesRead) return;  // the message files' fault is reported already
    if (alphabet.empty()) {
      Say(kb::files::kStrings2, "line 7, the alphabet of the name keys, is empty");
      return;
    }
    check(kb::files::kDiseaseKeys, nd, names, false, &removed);
    check(kb::files::kFirstWordKeys, na, wordings, false, nullptr);
    check(kb::files::kSecondWordKeys, na, wordings, true, nullptr);
    Guard(kb::files::kPrevalence, [&] { kb::ReadArrayImage(k, kb::files::kPrevalence); });
  }

  void AttributeLists() {
    const kb::FileKind& kind = kb::files::kAttributeList;
    // In disease order first, then placed by attribute (in disease order still). Storage
    // for the most a list holds, left uninitialised: each entry is written before it is read.
    struct Pending {
      int16_t attribute;
      Listing listing;
    };
    constexpr size_t kMostEntries = 50;  // in a record's 100 bytes, as the decoder reads them
    const size_t most = static_cast<size_t>(nd) * kMostEntries;
    std::unique_ptr<Pending[]> byDisease(new Pending[most]);
    size_t count = 0;
    Guard(kind, [&] {
      const RecordImage& file = Image(kind);
      const std::string name = k.FileName(kind);
      const CheckedAttributeListDecoder decoder(na);
      for (int d = 1; d <= nd; ++d) {
        if (removed[d]) continue;
        // A damaged record is left out whole: its entries count only once it is read.
        const size_t start = count;
        const bool sound = Guard(kind, [&] {
          decoder.ForEach(file.Record(d), d, name, [&](int attribute, int sensitivity, bool) {
            byDisease[count++] = {static_cast<int16_t>(attribute),
                                  {static_cast<int16_t>(d), kb::DiseaseReference(d, sensitivity)}};
          });
        });
        if (!sound) count = start;
      }
    });
    forwardStart.assign(static_cast<size_t>(na) + 2, 0);
    for (size_t i = 0; i < count; ++i)
      ++forwardStart[static_cast<size_t>(byDisease[i].attribute) + 1];
    for (size_t a = 1; a < forwardStart.size(); ++a) forwardStart[a] += forwardStart[a - 1];
    forward.reset(new Listing[count]);
    std::vector<int> next(forwardStart.begin(), forwardStart.end() - 1);
    for (size_t i = 0; i < count; ++i) {
      const Pending& p = byDisease[i];
      forward[static_cast<size_t>(next[static_cast<size_t>(p.attribute)]++)] = p.listing;
    }
  }

  void DiseaseListsBothWays() {
    Guard(kb::files::kShortLists, [&] {
      // Opened as a reader: a missing list file is reported, never created.
      kb::DiseaseLists lists = kb::DiseaseLists::OpenForReading(
          k, nd, na, kb::ReadCodesFile(k, kb::files::kMediumCodes, na),
          kb::ReadCodesFile(k, kb::files::kLongCodes, na));
      std::set<int> medium(lists.MediumOwners().begin(), lists.MediumOwners().end());
      for (int a : lists.LongOwners())
        if (medium.count(a))
          Say(kb::files::kLongCodes, "attribute " + Num(a) + " owns a slot here and in " +
                                         k.FileName(kb::files::kMediumCodes));
      // By disease, the attribute whose lists were last marked: "listed" when its attribute
      // list names that attribute, as the attribute and the reference it calls for
      // (kListedBy x attribute + reference), "namedBy" when the attribute's disease list names
      // the disease. A sound reference costs one comparison.
      constexpr int kListedBy = 1 << 14;  // above every reference (at most 12009)
      std::vector<int> listed(static_cast<size_t>(nd) + 1, 0);
      std::vector<int> namedBy(static_cast<size_t>(nd) + 1, 0);
      std::vector<std::pair<int, int>> lacking;  // (disease, attribute)
      std::vector<const kb::FileKind*> listFile(na + 1, &kb::files::kShortLists);
      // The three list files read once each.
      const RecordImage& shortImage = Image(kb::files::kShortLists);
      const RecordImage& mediumImage = Image(kb::files::kMediumLists);
      const RecordImage& longImage = Image(kb::files::kLongLists);
      std::vector<int16_t> refs;
      refs.reserve(kb::kLongSlots);
      for (int a = 1; a <= na; ++a) {
        auto place = lists.FindSizeClass(a);
        const RecordImage& image = place.size == kb::SizeClass::kShort    ? shortImage
                                   : place.size == kb::SizeClass::kMedium ? mediumImage
                                                                          : longImage;
        lists.DecodeReferences(place, image.Record(place.record), refs);
        const kb::FileKind& file = place.size == kb::SizeClass::kShort    ? kb::files::kShortLists
                                   : place.size == kb::SizeClass::kMedium ? kb::files::kMediumLists
                                                                          : kb::files::kLongLists;
        listFile[a] = &file;
        int n = static_cast<int>(refs.size());
        if (place.size == kb::SizeClass::kMedium && n <= kb::kShortSlots)
          Say(file, "attribute " + Num(a) + " keeps " + Num(n) +
                        " references in a medium slot; 20 or fewer belong in \"ds.\"");
        if (place.size == kb::SizeClass::kLong && n <= kb::kMediumSlots &&
            lists.MediumSlotCount() < kb::kMaxMediumLists)
          Say(file, "attribute " + Num(a) + " keeps " + Num(n) +
                        " references in a long slot while a medium slot is free");
        const std::span<const Listing> listing(forward.get() + forwardStart[a],
                                               forward.get() + forwardStart[a + 1]);
        for (const Listing& l : listing)
          listed[static_cast<size_t>(l.disease)] = kListedBy * a + l.reference;
        for (int16_t r : refs) {
          const int d = kb::ReferenceDisease(r);
          const auto at = static_cast<size_t>(d);  // 1 ... nd, as the read checked
          if (namedBy[at] == a)
            Say(file, "attribute " + Num(a) + " lists disease " + Num(d) + " twice");
          namedBy[at] = a;
          if (listed[at] == kListedBy * a + r) continue;
          if (listed[at] / kListedBy != a)
            Say(file, "attribute " + Num(a) + " lists disease " + Num(d) +
                          ", but that disease does not list the attribute");
          else
            Say(file,
                "attribute " + Num(a) + " lists disease " + Num(d) + " with sensitivity " +
                    Num(kb::ReferenceSensitivity(r)) + ", the disease with " +
                    Num(kb::ReferenceSensitivity(static_cast<int16_t>(listed[at] % kListedBy))));
        }
        for (const Listing& l : listing)
          if (namedBy[static_cast<size_t>(l.disease)] != a) lacking.push_back({l.disease, a});
      }
      std::sort(lacking.begin(), lacking.end());  // by disease, then attribute
      for (const auto& [d, a] : lacking)
        Say(*listFile[a], "disease " + Num(d) + " lists attribute " + Num(a) +
                              ", but the attribute's disease list lacks it");
    });
  }

  // The editors rewrite a chain in place, so a record reached from two chains would change
  // the text of both.
  void SharedChainRecords(const std::vector<kb::ChainStarts>& starts) {
    for (int ch = 0; ch < 4; ++ch) {
      auto chain = static_cast<kb::Chain>(ch);
      const kb::FileKind& kind = kb::ChainFile(chain);
      Guard(kind, [&] {
        const RecordImage& file = Image(kind);
        const std::string name = k.FileName(kind);
        std::vector<int> owner(file.RecordCount() + 1, 0);
        for (int d = 1; d <= nd; ++d) {
          for (long r = starts[d][ch]; r > 0 && r < static_cast<long>(owner.size());) {
            if (owner[r] == d) break;  // a cycle, reported by the chain reader
            if (owner[r] != 0) {
              Say(kind, "record " + Num(r) + " lies in the chains of disease " + Num(owner[r]) +
                            " and of disease " + Num(d));
              break;
            }
            owner[r] = d;
            r = kb::RecordNumberField(file.Record(r), 0, name);
          }
        }
      });
    }
  }

  void ChainsAndDrgs() {
    std::vector<kb::ChainStarts> all(nd + 1, kb::ChainStarts{0, 0, 0, 0});
    // Each chain file read once. One that cannot be read is left to the chain reader, which
    // reports it at each chain that needs it.
    std::array<std::optional<std::string_view>, 4> chainBytes;
    std::array<std::string, 4> chainNames;
    std::array<long, 4> nextFree{};
    std::array<std::vector<uint32_t>, 4> visited;
    uint32_t walk = 0;
    for (int ch = 0; ch < 4; ++ch) {
      const auto chain = static_cast<kb::Chain>(ch);
      const kb::FileKind& kind = kb::ChainFile(chain);
      chainNames[ch] = k.FileName(kind);
      kb::Counts copy = counts;
      nextFree[ch] = kb::NextFreeRecord(copy, chain);
      try {
        chainBytes[ch] = Bytes(kind);
      } catch (const std::exception&) {
        chainBytes[ch].reset();
      }
    }
    Guard(kb::files::kChainStarts, [&] {
      const RecordImage& starts = Image(kb::files::kChainStarts);
      const RecordImage& drg = Image(kb::files::kDrg);
      const std::string startsName = k.FileName(kb::files::kChainStarts);
      for (int d = 1; d <= nd; ++d) {
        if (removed[d]) continue;
        Guard(kb::files::kChainStarts, [&] {
          const std::string_view record = starts.Record(d);
          if (record.size() < 16) return;  // reported with the record counts
          for (int ch = 0; ch < 4; ++ch) {
            auto chain = static_cast<kb::Chain>(ch);
            long first = kb::RecordNumberField(record, 4 * ch, startsName);
            all[d][ch] = first;
            if (first != 0)
              Guard(kb::ChainFile(chain), [&] {
                if (chainBytes[ch]) {
                  kb::FollowChain(*chainBytes[ch], chain, chainNames[ch], first, nextFree[ch],
                                  visited[ch], ++walk);
                } else {
                  kb::ReadChain(k, chain, first, nextFree[ch]);
                }
              });
          }
        });
        const std::string text = kb::TrimField(drg.Record(d));
        const std::string problem = kb::DrgTextProblem(text);
        if (!problem.empty())
          Say(kb::files::kDrg,
              "disease " + Num(d) + " has the DRG text " + Quoted(text) + ", which " + problem);
      }
    });
    SharedChainRecords(all);
  }

  void Classifications() {
    const kb::FileKind& kind = kb::files::kClass;
    Guard(kind, [&] {
      auto classes = kb::ReadClassifications(k);
      auto sorted = classes;
      kb::ShellSortLines(sorted, 1);
      if (sorted != classes) Say(kind, "the file is not sorted");
      std::vector<int> owner(na + 1, -1);  // the classification listing it, by index
      std::vector<std::string> seen;
      for (size_t c = 0; c < classes.size(); ++c) {
        const std::string& cl = classes[c];
        const std::string problem = kb::ClassificationNameProblem(cl);
        if (!problem.empty()) Say(kind, "the classification name " + Quoted(cl) + " " + problem);
        if (kb::IsDuplicateClassification(seen, cl))
          Say(kind, "the classification " + Quoted(cl) +
                        " clashes with another classification or a file name");
        seen.push_back(cl);
        const std::string classFile = k.ClassFileName(cl);
        Guard(classFile, [&] {
          auto entries = kb::ReadClassFile(k, cl, na);
          for (auto& e : entries) {
            if (owner[e.attribute] >= 0)
              Say(classFile, "attribute " + Num(e.attribute) + " is in classification " +
                                 Quoted(classes[owner[e.attribute]]) + " and in " + Quoted(cl));
            owner[e.attribute] = static_cast<int>(c);
            if (e.wording != wordings[e.attribute])
              Say(classFile, "the class file of " + Quoted(cl) + " words attribute " +
                                 Num(e.attribute) + " " + Quoted(e.wording) + ", \"attriran.\" " +
                                 Quoted(wordings[e.attribute]));
          }
          if (!InSortedOrder(entries))
            Say(classFile, "the class file of " + Quoted(cl) + " is not sorted");
        });
      }
      for (int a = 1; a <= na; ++a)
        if (owner[a] < 0) Say(kind, "attribute " + Num(a) + " is in no classification");
    });
  }

  // True when the editors' sort of the class file's lines (by the wording after the five
  // digits) leaves them as they are. Wordings in strictly rising order stay; a fall anywhere
  // moves a line; equal wordings are left to the sort itself, which may swap them.
  static bool InSortedOrder(const std::vector<kb::ClassEntry>& entries) {
    bool ties = false;
    for (size_t i = 1; i < entries.size(); ++i) {
      const int order = entries[i - 1].wording.compare(entries[i].wording);
      if (order > 0) return false;
      ties = ties || order == 0;
    }
    if (!ties) return true;
    std::vector<std::string> lines;
    for (const auto& e : entries) lines.push_back(kb::ClassLine(e));
    auto sorted = lines;
    kb::ShellSortLines(sorted, 6);
    return sorted == lines;
  }

  void HelpKinds() {
    for (char letter : kHelpLetters) {
      std::string help = "help" + k.DataBaseName + letter;
      const std::optional<PlainFile> plain = ReadPlainFile(drives, help);
      if (!plain && !fs::exists(drives.Resolve(help))) continue;  // reported with the files
      Guard(help, [&] {
        std::string text;
        if (!plain) {
          platform::OpenExistingRandomFile(drives, help, foundation::kHelpRecordLength);
          text = platform::ReadWholeFile(drives, help);
        }
        const RecordImage file(plain ? plain->Bytes() : std::string_view(text),
                               foundation::kHelpRecordLength);
        for (long r = 1; r <= file.RecordCount(); ++r) {
          char kind = file.Record(r)[0];
          if (kind != 'C' && kind != 'P' && kind != 'S')
            Say(help, "record " + Num(r) + " has the unknown kind " + Quoted(std::string(1, kind)));
        }
      });
    }
  }
};
}  // namespace

std::string Violation::Message() const {
  return file + ": " + sentence + " (FORMAT.md, " + Quoted(section) + ")";
}

std::vector<std::string> CheckKnowledgeBase(const fs::path& dir, const std::string& givenName) {
  std::string name;
  try {
    name = FindDataBaseName(dir, givenName);
  } catch (const std::exception& e) {
    return {e.what()};
  }
  std::vector<std::string> messages;
  for (const Violation& violation : FindViolations(dir, name))
    messages.push_back(violation.Message());
  return messages;
}

std::vector<Violation> FindViolations(const fs::path& dir, const std::string& name) {
  platform::Drives drives(dir);
  kb::KnowledgeBase k(drives, "C:", "C:", name);
  Checker c(drives, k);
  c.FilesAndLengths();
  if (!c.Guard(kb::files::kKey, [&] { c.counts = kb::ReadCounts(k); })) return c.v;
  c.nd = c.counts.DiseaseCount;
  c.na = c.counts.AttributeCount;
  c.fixedCount = c.counts.FixedDiseaseCount == c.nd;
  c.names.resize(c.nd + 1);
  c.removed.resize(c.nd + 1);
  c.wordings.resize(c.na + 1);
  const bool messagesRead = c.Guard(kb::files::kStrings2, [&] {
    c.alphabet = kb::ReadMessageTexts(k).set2[kb::kNameKeyAlphabet];
  });
  c.RecordCounts();
  c.DiseaseNames();
  c.AttributeWordings();
  c.Costs();
  c.Serial();
  c.Orders();
  c.Keys(messagesRead);
  c.AttributeLists();
  c.DiseaseListsBothWays();
  c.ChainsAndDrgs();
  c.Classifications();
  c.DrgTables();
  c.HelpKinds();
  const std::string color = "color." + name;
  if (platform::FileExists(drives, color))  // a missing file is reported already
    c.Guard(color, [&] { foundation::ReadColorFile(drives, color); });
  return c.v;
}

}  // namespace zel::zelkb
