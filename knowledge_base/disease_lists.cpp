/*
 * Stores each attribute's disease references in a short, medium or long record and moves the list
 * to another size as it grows or shrinks. An attribute is first looked up in the two owner tables,
 * which mirror the codes files, and the record found there is checked before it is used or edited.
 * A move writes the new record, then the codes line, and only then frees the old slot. Medium and
 * long slots stay numbered without gaps, so freeing one moves the last slot into it. Readers work
 * from a place table filled once, and the bulk reader applies the same rules to whole files held
 * in memory.
 */
#include "knowledge_base/disease_lists.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "knowledge_base/record_text.h"

namespace zel::knowledge_base {
namespace {

int Capacity(SizeClass size) {
  switch (size) {
    case SizeClass::kShort:
      return kShortSlots;
    case SizeClass::kMedium:
      return kMediumSlots;
    case SizeClass::kLong:
      break;
  }
  return kLongSlots;
}

const FileKind& ListFile(SizeClass size) {
  switch (size) {
    case SizeClass::kShort:
      return files::kShortLists;
    case SizeClass::kMedium:
      return files::kMediumLists;
    case SizeClass::kLong:
      break;
  }
  return files::kLongLists;
}

// A number as the system's STR$ writes it: a blank before a positive number.
std::string DecimalText(int value) {
  return (value < 0 ? "" : " ") + std::to_string(value);
}

// Slots the bytes do not reach stay zero, so an empty record decodes as an empty list and a short
// one as if completed with zeros; an odd last byte is ignored.
ListSlots SlotsFromBytes(const std::string& bytes, int capacity) {
  ListSlots slots(static_cast<size_t>(capacity), 0);
  for (size_t i = 0; i < slots.size() && 2 * i + 1 < bytes.size(); ++i) {
    slots[i] = platform::ReadInt16(bytes, 2 * i);
  }
  return slots;
}

// References 1 … n without gaps, zeros after them, diseases 1 … diseaseCount.
void CheckSlots(const ListSlots& slots, int diseaseCount, const std::string& fileName,
                long record) {
  bool ended = false;
  for (const int16_t reference : slots) {
    if (reference == 0) {
      ended = true;
      continue;
    }
    // The last digit is the sensitivity part, so 127 names disease 12. Values 1 to 9 divide to
    // disease 0 and are refused.
    const int disease = reference / 10;
    if (ended || reference < 0 || disease < 1 || disease > diseaseCount) {
      ThrowDamaged(fileName, "record " + std::to_string(record) + " holds the reference " +
                                 std::to_string(reference) + " with " +
                                 std::to_string(diseaseCount) + " diseases");
    }
  }
}

// A list record's slots checked in one pass: references 1 ... n naming diseases
// 1 ... diseaseCount (10 x disease + 0 ... 9), zeros after them. Eight slots at a time and
// without branches: a slot is a zero or a reference in range, and no zero is followed by a
// reference; then the references are the slots that are not zero.
struct ListCheck {
  bool sound;
  size_t references;
};
// Gives the same verdict as CheckSlots but no message; DecodeReferences runs the slower check when
// it needs to name the offending slot.
ListCheck CheckListRecord(const char* bytes, size_t slots, int diseaseCount) {
  using Lanes = int16_t __attribute__((vector_size(16)));
  using UnsignedLanes = uint16_t __attribute__((vector_size(16)));
  constexpr size_t kLanes = 8;
  auto slot = [bytes](size_t i) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  };
  // References 10 ... highest as the distance from 10; with no disease nothing is in range.
  if (diseaseCount < 1) {
    size_t nonZero = 0;
    for (size_t i = 0; i < slots; ++i) nonZero += slot(i) != 0;
    return {nonZero == 0, 0};
  }
  // With 3 diseases the highest reference is 39 and span is 29: 39 lies 29 from 10 and passes, 40
  // lies 30 away and fails, and 5 wraps to 65531 and fails. One unsigned comparison thus tests
  // both ends. The cap at 32767 is the largest value a slot can hold.
  const uint16_t span = static_cast<uint16_t>(std::min(10 * diseaseCount + 9, 32767) - 10);
  size_t nonZero = 0;
  bool bad = false;
  size_t i = 0;
  // The lanes take the file's bytes in the machine's own order, so a big-endian machine does all
  // slots in the plain loop below.
  if constexpr (std::endian::native == std::endian::little) {
    Lanes badLanes{};
    Lanes nonZeroLanes{};
    // Each block with the slot after it, so a block's last zero sees its follower.
    for (; i + kLanes < slots; i += kLanes) {
      Lanes here;
      Lanes next;
      std::memcpy(&here, bytes + 2 * i, sizeof here);
      std::memcpy(&next, bytes + 2 * i + 2, sizeof next);
      const Lanes zero = here == 0;
      // The distance from 10 in unsigned lanes: a slot of -32768 must not overflow.
      const Lanes inRange = ((UnsignedLanes)here - static_cast<uint16_t>(10)) <= span;
      // A lane turns bad when its slot is neither zero nor in range, or when it is zero and the
      // next slot is not. Bad marks are only ever added, so one test after the loop is enough.
      badLanes |= ~(zero | inRange) | (zero & (next != 0));
      nonZeroLanes -= ~zero;  // a mask lane is -1
    }
    for (size_t k = 0; k < kLanes; ++k) {
      bad |= badLanes[k] != 0;
      nonZero += static_cast<size_t>(static_cast<uint16_t>(nonZeroLanes[k]));
    }
  }
  for (; i < slots; ++i) {
    const int16_t here = slot(i);
    const bool zero = here == 0;
    // The cast wraps anything below 10 to a large number. Even -32768 becomes 32758, one more than
    // the largest possible span.
    bad |= !zero && static_cast<uint16_t>(here - 10) > span;
    bad |= zero && i + 1 < slots && slot(i + 1) != 0;
    nonZero += !zero;
  }
  // In a sound record the references stand before the first zero, so the number of nonzero slots
  // is also the length of the list.
  return {!bad, nonZero};
}

// The position in an owner table plus one is the slot number: with medium owners 7 and 12,
// attribute 12 is in medium record 2, while attribute 9, in neither table, is in short record 9.
// During a move between medium and long an attribute stands in both tables for a moment, and the
// long slot then counts.
ListPlace PlaceOf(int attribute, const std::vector<int>& medium, const std::vector<int>& long_) {
  if (auto it = std::find(long_.begin(), long_.end(), attribute); it != long_.end()) {
    return {SizeClass::kLong, static_cast<int>(it - long_.begin()) + 1};
  }
  if (auto it = std::find(medium.begin(), medium.end(), attribute); it != medium.end()) {
    return {SizeClass::kMedium, static_cast<int>(it - medium.begin()) + 1};
  }
  return {SizeClass::kShort, attribute};
}

platform::RandomFile OpenList(const KnowledgeBase& kb, const FileKind& kind, bool forWriting) {
  if (forWriting) return OpenForWriting(kb, kind);
  return platform::OpenExistingRandomFile(kb.drives(), kb.FileName(kind), kind.recordLength);
}

}  // namespace

// References past the class's capacity are dropped without notice, so a list must be brought to a
// fitting size class before it is encoded.
std::string EncodeListRecord(const ListSlots& references, SizeClass size) {
  const size_t capacity = static_cast<size_t>(Capacity(size));
  std::string bytes(2 * capacity, '\0');
  for (size_t i = 0; i < references.size() && i < capacity; ++i)
    platform::PutInt16(bytes, 2 * i, references[i]);
  return bytes;
}

int FindReference(const ListSlots& slots, int16_t value) {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] == value) return static_cast<int>(i) + 1;
  }
  return value == 0 ? static_cast<int>(slots.size()) : 0;
}

int CountReferences(const ListSlots& slots) {
  const auto zero = std::find(slots.begin(), slots.end(), int16_t{0});
  return static_cast<int>(zero - slots.begin());
}

// The order of the lines is kept because line k names the owner of slot k. A blank line is
// therefore refused, not skipped: skipping it would shift the slots after it.
std::vector<int> ReadCodesFile(const KnowledgeBase& kb, const FileKind& kind, int attributeCount) {
  const std::string name = kb.FileName(kind);
  const size_t limit = std::string_view(kind.baseName) == files::kLongCodes.baseName
                           ? kMaxLongLists
                           : kMaxMediumLists;
  platform::TextInput in(kb.drives(), name);
  std::vector<int> owners;
  owners.reserve(limit + 1);
  std::vector<char> seen(static_cast<size_t>(std::max(attributeCount, 0)) + 1, 0);
  while (!in.AtEnd()) {
    std::string_view line = in.ReadLineView();
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    int owner = 0;
    // Five digits at most keep the sum far from overflow. A longer line leaves owner at 0 and is
    // refused below like any other bad line.
    if (!line.empty() && line.size() <= 5) {
      for (char c : line) {
        if (c < '0' || c > '9') {
          owner = 0;
          break;
        }
        owner = owner * 10 + (c - '0');
      }
    }
    // The range tests come first so that `seen` is indexed only with a number it has room for.
    if (owner < 1 || owner > attributeCount || seen[static_cast<size_t>(owner)]) {
      ThrowDamaged(name, "line " + std::to_string(owners.size() + 1) + " \"" + std::string(line) +
                             "\" is not a distinct attribute number from 1 to " +
                             std::to_string(attributeCount));
    }
    seen[static_cast<size_t>(owner)] = 1;
    owners.push_back(owner);
    if (owners.size() > limit) {
      ThrowDamaged(name, "it holds more than " + std::to_string(limit) + " lines");
    }
  }
  return owners;
}

DiseaseLists::DiseaseLists(const KnowledgeBase& kb, int diseaseCount, int attributeCount,
                           Access access)
    : kb_(&kb),
      diseaseCount_(diseaseCount),
      attributeCount_(attributeCount),
      access_(access),
      short_(OpenList(kb, files::kShortLists, access == Access::kWrite)),
      mediumFile_(OpenList(kb, files::kMediumLists, access == Access::kWrite)),
      longFile_(OpenList(kb, files::kLongLists, access == Access::kWrite)) {}

// The files are opened before Reload, which compares the codes tables with the number of records
// they hold.
DiseaseLists::DiseaseLists(const KnowledgeBase& kb, int diseaseCount, int attributeCount,
                           std::string callSuffix)
    : DiseaseLists(kb, diseaseCount, attributeCount, Access::kWrite) {
  callSuffix_ = std::move(callSuffix);
  Reload(diseaseCount, attributeCount);
}

DiseaseLists DiseaseLists::OpenForReading(const KnowledgeBase& kb, int diseaseCount,
                                          int attributeCount, std::vector<int> mediumOwners,
                                          std::vector<int> longOwners) {
  DiseaseLists lists(kb, diseaseCount, attributeCount, Access::kRead);
  lists.CheckCodesAgainstFiles(mediumOwners, longOwners);
  lists.medium_ = std::move(mediumOwners);
  lists.long_ = std::move(longOwners);
  // Entry 0 belongs to no attribute; it is there so that the attribute number can be the index.
  lists.places_.reserve(static_cast<size_t>(std::max(attributeCount, 0)) + 1);
  for (int a = 0; a <= attributeCount; ++a) lists.places_.push_back({SizeClass::kShort, a});
  // Long before medium, as PlaceOf decides.
  // Long before medium and the first line of a repeated owner, as PlaceOf decides; an owner
  // outside the table is left to PlaceOf.
  auto mark = [&](const std::vector<int>& owners, SizeClass size) {
    for (size_t k = owners.size(); k-- > 0;) {
      if (owners[k] >= 1 && owners[k] <= attributeCount) {
        lists.places_[static_cast<size_t>(owners[k])] = {size, static_cast<int>(k) + 1};
      }
    }
  };
  mark(lists.medium_, SizeClass::kMedium);
  mark(lists.long_, SizeClass::kLong);
  return lists;
}

void DiseaseLists::CheckCodesAgainstFiles(const std::vector<int>& medium,
                                          const std::vector<int>& longOwners) const {
  // More records than owners is normal, because a freed slot is zeroed but its record stays in the
  // file. Only an owner without a record is damage.
  if (static_cast<long>(medium.size()) > mediumFile_.RecordCountAtOpen()) {
    ThrowDamaged(
        kb_->FileName(files::kMediumCodes),
        "it names more slots than the file " + kb_->FileName(files::kMediumLists) + " holds");
  }
  if (static_cast<long>(longOwners.size()) > longFile_.RecordCountAtOpen()) {
    ThrowDamaged(kb_->FileName(files::kLongCodes), "it names more slots than the file " +
                                                       kb_->FileName(files::kLongLists) + " holds");
  }
}

void DiseaseLists::RequireWriting() const {
  if (access_ != Access::kWrite) {
    throw std::logic_error("the list files of " + kb_->DataBaseName + " are open for reading");
  }
}

// Both codes files are read and checked before either table is replaced, so an error leaves the
// two old tables together. The counts are already the new ones by then.
void DiseaseLists::Reload(int diseaseCount, int attributeCount) {
  SetCounts(diseaseCount, attributeCount);
  std::vector<int> medium = ReadCodesFile(*kb_, files::kMediumCodes, attributeCount);
  std::vector<int> longOwners = ReadCodesFile(*kb_, files::kLongCodes, attributeCount);
  CheckCodesAgainstFiles(medium, longOwners);
  medium_ = std::move(medium);
  long_ = std::move(longOwners);
}

void DiseaseLists::SetCounts(int diseaseCount, int attributeCount) {
  diseaseCount_ = diseaseCount;
  attributeCount_ = attributeCount;
}

// Only OpenForReading fills places_. For a writer it is empty, and each call searches the owner
// tables, which change with every move.
ListPlace DiseaseLists::FindSizeClass(int attribute) const {
  if (attribute >= 1 && static_cast<size_t>(attribute) < places_.size()) return places_[attribute];
  return PlaceOf(attribute, medium_, long_);
}

ListSlots DiseaseLists::ReadRecord(const ListPlace& place) const {
  const platform::RandomFile& file = place.size == SizeClass::kShort    ? short_
                                     : place.size == SizeClass::kMedium ? mediumFile_
                                                                        : longFile_;
  ListSlots slots = SlotsFromBytes(file.Read(place.record), Capacity(place.size));
  // Adding, removing and replacing all read through here, so a damaged list stops them before they
  // write anything.
  CheckReferences(slots, place);
  return slots;
}

void DiseaseLists::CheckReferences(const ListSlots& slots, const ListPlace& place) const {
  CheckSlots(slots, diseaseCount_, kb_->FileName(ListFile(place.size)), place.record);
}

void DiseaseLists::WriteRecord(const ListPlace& place, const ListSlots& slots) {
  RequireWriting();
  platform::RandomFile& file = place.size == SizeClass::kShort    ? short_
                               : place.size == SizeClass::kMedium ? mediumFile_
                                                                  : longFile_;
  file.Write(place.record, EncodeListRecord(slots, place.size));
}

ListSlots DiseaseLists::ReadSlots(int attribute) const {
  return ReadRecord(FindSizeClass(attribute));
}

std::vector<int16_t> DiseaseLists::References(int attribute) const {
  ListSlots slots = ReadSlots(attribute);
  slots.resize(static_cast<size_t>(CountReferences(slots)));
  return slots;
}

// Although const, this call overwrites the shared buffer record_, so one object must not serve two
// threads at the same time.
int DiseaseLists::ReadReferences(int attribute, std::vector<int16_t>& references) const {
  const ListPlace place = FindSizeClass(attribute);
  const platform::RandomFile& file = place.size == SizeClass::kShort    ? short_
                                     : place.size == SizeClass::kMedium ? mediumFile_
                                                                        : longFile_;
  file.ReadInto(place.record, record_);
  return DecodeReferences(place, record_, references);
}

int DiseaseLists::DecodeReferences(const ListPlace& place, std::string_view record,
                                   std::vector<int16_t>& references) const {
  const int capacity = Capacity(place.size);
  // A partial record is checked only as far as it goes, since the slots beyond it would count as
  // zeros and cannot make it unsound.
  const size_t slots = std::min(static_cast<size_t>(capacity), record.size() / 2);
  const ListCheck check = CheckListRecord(record.data(), slots, diseaseCount_);
  if (!check.sound) {
    // The first offending slot, named as the full check names it.
    ListSlots all = SlotsFromBytes(std::string(record), capacity);
    CheckReferences(all, place);
  }
  const size_t end = check.references;
  references.resize(end);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(references.data(), record.data(), 2 * end);  // the file's byte order
  } else {
    for (size_t i = 0; i < end; ++i) {
      references[i] = static_cast<int16_t>(static_cast<uint8_t>(record[2 * i]) |
                                           (static_cast<uint8_t>(record[2 * i + 1]) << 8));
    }
  }
  return capacity;
}

// The whole table is written again, one owner a line in slot order: owners 7 and 12 give two
// lines, for slots 1 and 2. Every change of medium_ or long_ must be followed by this call, or the
// file would name the wrong owners.
void DiseaseLists::WriteCodes(SizeClass size) {
  RequireWriting();
  const std::vector<int>& owners = size == SizeClass::kMedium ? medium_ : long_;
  std::string bytes;
  for (const int owner : owners) bytes += std::to_string(owner) + "\r\n";
  platform::WriteWholeFile(
      kb_->drives(),
      kb_->FileName(size == SizeClass::kMedium ? files::kMediumCodes : files::kLongCodes), bytes);
}

// Nothing is reserved here: the slot is simply the one after the last in use. The caller must
// write its record, append the owner and write the codes before another slot is asked for.
std::optional<int> DiseaseLists::AllocateMedium(int attribute, std::string& message) {
  if (MediumSlotCount() >= kMaxMediumLists) {
    message = "dmcodes." + kb_->DataBaseName + " max at" + DecimalText(attribute) + callSuffix_;
    return std::nullopt;
  }
  return MediumSlotCount() + 1;
}

// The list in the slot is lost, so it must already be stored elsewhere or be meant to go. Example:
// with owners 7, 12 and 30, freeing slot 1 leaves owners 30 and 12, copies record 3 to record 1
// and zeroes record 3. Slot numbers found earlier for this size class may be out of date
// afterwards.
void DiseaseLists::FreeSlot(SizeClass size, int slot) {
  std::vector<int>& owners = size == SizeClass::kMedium ? medium_ : long_;
  const int last = static_cast<int>(owners.size());
  owners[static_cast<size_t>(slot - 1)] = owners[static_cast<size_t>(last - 1)];
  owners.pop_back();
  WriteCodes(size);
  if (slot != last) {
    WriteRecord({size, slot},
                SlotsFromBytes((size == SizeClass::kMedium ? mediumFile_ : longFile_).Read(last),
                               Capacity(size)));
  }
  // Zeroed after the copy above, which still reads this record.
  WriteRecord({size, last}, ListSlots(static_cast<size_t>(Capacity(size)), 0));
}

// No search for a duplicate is made, so a reference already in the list would be stored again. A
// full list moves up one size to make room for the new reference.
std::optional<std::string> DiseaseLists::AddReference(int attribute, int16_t reference) {
  const ListPlace place = FindSizeClass(attribute);
  ListSlots slots = ReadRecord(place);
  const int n = CountReferences(slots);
  if (n < Capacity(place.size)) {
    slots[static_cast<size_t>(n)] = reference;
    WriteRecord(place, slots);
    return std::nullopt;
  }
  const std::string base = kb_->DataBaseName;
  if (place.size == SizeClass::kShort) {
    std::string message;
    const std::optional<int> slot = AllocateMedium(attribute, message);
    if (!slot) return message;
    // The record first: until the codes line exists the list still reads from "ds.".
    slots.resize(kMediumSlots, 0);
    // The 21st reference goes to index 20, just after the 20 carried over. The short record keeps
    // its old content but is no longer read; a later move down overwrites it.
    slots[kShortSlots] = reference;
    WriteRecord({SizeClass::kMedium, *slot}, slots);
    medium_.push_back(attribute);
    WriteCodes(SizeClass::kMedium);
    return std::nullopt;
  }
  if (place.size == SizeClass::kMedium) {
    if (LongSlotCount() >= kMaxLongLists) {
      return std::string("dlcodes.") + base + " max at" + DecimalText(attribute) + callSuffix_;
    }
    const int slot = LongSlotCount() + 1;
    slots.resize(kLongSlots, 0);
    slots[kMediumSlots] = reference;
    // The medium slot is freed last, once the long record and its codes line hold the list.
    // Appending to the long table moves no medium slot, so place.record is still right then.
    WriteRecord({SizeClass::kLong, slot}, slots);
    long_.push_back(attribute);
    WriteCodes(SizeClass::kLong);
    FreeSlot(SizeClass::kMedium, place.record);
    return std::nullopt;
  }
  // There is no larger size than 400 slots. This message gives the refused reference, while the
  // other two give the attribute.
  return std::string("dl.") + base + " full at" + DecimalText(reference) + callSuffix_;
}

// The last reference fills the hole, so the order of a list is not kept: removing 31 from 31, 52,
// 74 leaves 74, 52.
std::optional<std::string> DiseaseLists::RemoveReference(int attribute, int16_t reference) {
  const ListPlace place = FindSizeClass(attribute);
  ListSlots slots = ReadRecord(place);
  const int n = CountReferences(slots);
  const auto end = slots.begin() + n;
  const auto found = std::find(slots.begin(), end, reference);
  if (found == end) return std::nullopt;
  *found = slots[static_cast<size_t>(n - 1)];
  slots[static_cast<size_t>(n - 1)] = 0;
  // Written in the old place first, so the removal holds even if the list then finds no medium
  // slot to move to.
  WriteRecord(place, slots);
  // n still counts the removed reference: 21 before means 20 left, which just fit a short record,
  // and the resize cuts off only zeros.
  if (place.size == SizeClass::kMedium && n <= kShortSlots + 1) {
    slots.resize(kShortSlots);
    WriteRecord({SizeClass::kShort, attribute}, slots);
    FreeSlot(SizeClass::kMedium, place.record);
  } else if (place.size == SizeClass::kLong && n <= kMediumSlots + 1) {
    // A list that had to stay long at 80 tries again at its next removal, since the test above
    // also accepts fewer than 81.
    std::string message;
    const std::optional<int> slot = AllocateMedium(attribute, message);
    // With every medium slot taken the list stays long rather than losing 80 references.
    if (!slot) return message;
    slots.resize(kMediumSlots);
    WriteRecord({SizeClass::kMedium, *slot}, slots);
    medium_.push_back(attribute);
    WriteCodes(SizeClass::kMedium);
    FreeSlot(SizeClass::kLong, place.record);
  }
  return std::nullopt;
}

// The number of references stays the same, so the list never changes size here.
bool DiseaseLists::ReplaceReference(int attribute, int16_t from, int16_t to) {
  const ListPlace place = FindSizeClass(attribute);
  ListSlots slots = ReadRecord(place);
  const auto end = slots.begin() + CountReferences(slots);
  const auto found = std::find(slots.begin(), end, from);
  if (found == end) return false;
  *found = to;
  WriteRecord(place, slots);
  return true;
}

void DiseaseLists::FollowRollback(platform::FileTransaction& transaction) {
  // The tables and counts are copied at this call, so it must come before the first change that a
  // rollback has to undo.
  transaction.OnRollback([this, medium = medium_, longOwners = long_, diseases = diseaseCount_,
                          attributes = attributeCount_] {
    medium_ = medium;
    long_ = longOwners;
    SetCounts(diseases, attributes);
  });
}

// A short list has no slot to free. Call this before RenumberAttribute gives the number to another
// list, or that list's slot could be the one freed.
void DiseaseLists::FreeSlotOf(int attribute) {
  const ListPlace place = FindSizeClass(attribute);
  if (place.size != SizeClass::kShort) FreeSlot(place.size, place.record);
}

void DiseaseLists::RenumberAttribute(int z, int a) {
  RequireWriting();
  const ListPlace place = FindSizeClass(z);
  if (place.size != SizeClass::kShort) {
    std::vector<int>& owners = place.size == SizeClass::kMedium ? medium_ : long_;
    owners[static_cast<size_t>(place.record - 1)] = a;
    WriteCodes(place.size);
  }
  if (place.size != SizeClass::kLong && a != z) {
    // A record past the end of the file reads as empty and is written as 40 zero bytes, the 20
    // slots of an empty short list.
    const std::string record = short_.Read(z);
    short_.Write(a, record.empty() ? std::string(40, '\0') : record);
  }
  // Number z is vacated: zeroed even when z's list is long (its short record is stale then),
  // so the next attribute created with that number starts with an empty list.
  short_.Write(z, std::string(40, '\0'));
}

std::vector<std::vector<int16_t>> ReadAllDiseaseLists(const KnowledgeBase& kb, int diseaseCount,
                                                      int attributeCount) {
  const std::vector<int> medium = ReadCodesFile(kb, files::kMediumCodes, attributeCount);
  const std::vector<int> longOwners = ReadCodesFile(kb, files::kLongCodes, attributeCount);
  const platform::Drives& drives = kb.drives();
  const std::string shortBytes = platform::ReadWholeFile(drives, kb.FileName(files::kShortLists));
  const std::string mediumBytes = platform::ReadWholeFile(drives, kb.FileName(files::kMediumLists));
  const std::string longBytes = platform::ReadWholeFile(drives, kb.FileName(files::kLongLists));
  // Checked before the loop so that each medium or long slot named by an owner lies wholly inside
  // the bytes read. Short records have no such rule: one past the end is an empty list.
  if (medium.size() * files::kMediumLists.recordLength > mediumBytes.size()) {
    ThrowDamaged(kb.FileName(files::kMediumCodes), "it names more slots than the list file holds");
  }
  if (longOwners.size() * files::kLongLists.recordLength > longBytes.size()) {
    ThrowDamaged(kb.FileName(files::kLongCodes), "it names more slots than the list file holds");
  }
  std::vector<std::vector<int16_t>> lists(static_cast<size_t>(attributeCount));
  for (int a = 1; a <= attributeCount; ++a) {
    const ListPlace place = PlaceOf(a, medium, longOwners);
    const FileKind& kind = ListFile(place.size);
    const std::string& bytes = place.size == SizeClass::kShort    ? shortBytes
                               : place.size == SizeClass::kMedium ? mediumBytes
                                                                  : longBytes;
    // Records are numbered from 1, so record 3 starts after two whole records.
    const size_t offset = static_cast<size_t>(place.record - 1) * kind.recordLength;
    const std::string record =
        offset < bytes.size() ? bytes.substr(offset, kind.recordLength) : std::string();
    ListSlots slots = SlotsFromBytes(record, Capacity(place.size));
    CheckSlots(slots, diseaseCount, kb.FileName(kind), place.record);
    slots.resize(static_cast<size_t>(CountReferences(slots)));
    lists[static_cast<size_t>(a - 1)] = std::move(slots);
  }
  return lists;
}

}  // namespace zel::knowledge_base
