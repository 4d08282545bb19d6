#pragma once
// The inverted index: for each attribute the diseases that have it, as DiseaseReference values
// (10 x disease + sensitivity - 1) in "ds." (20 slots, record = attribute), "dm." (80 slots)
// or "dl." (400 slots), with "dmcodes."/"dlcodes." naming each slot's owner attribute.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge_base/location.h"
#include "platform/file_transaction.h"
#include "platform/files.h"

namespace zel::knowledge_base {

inline constexpr int kShortSlots = 20;
inline constexpr int kMediumSlots = 80;
inline constexpr int kLongSlots = 400;
inline constexpr int kMaxMediumLists = 250;
inline constexpr int kMaxLongLists = 50;

inline int16_t DiseaseReference(int disease, int sensitivity) {
  return static_cast<int16_t>(10 * disease + sensitivity - 1);
}
inline int ReferenceDisease(int16_t reference) {
  return reference / 10;
}
inline int ReferenceSensitivity(int16_t reference) {
  return reference % 10 + 1;
}

enum class SizeClass : char { kShort = 'S', kMedium = 'M', kLong = 'L' };

struct ListPlace {
  SizeClass size = SizeClass::kShort;
  int record = 0;  // the attribute for "S", the slot number for "M" and "L"
};

// One list record's slots (the references, then zeros).
using ListSlots = std::vector<int16_t>;

// The bytes of one list record of a size class: the references as 16-bit little-endian values,
// then zero slots up to the class's capacity.
std::string EncodeListRecord(const ListSlots& references, SizeClass size);

// First slot (1-based) holding `value` among slots 1 … capacity; 0 gives the first free slot,
// or the capacity when the list is full and no slot holds 0.
int FindReference(const ListSlots& slots, int16_t value);
// References before the first 0 (all of them when full).
int CountReferences(const ListSlots& slots);

// The three list files kept open and the two codes tables, as the editor uses them. The
// KnowledgeBase must outlive the object.
class DiseaseLists {
 public:
  // Reads "dmcodes." and "dlcodes." and opens "ds.", "dm.", "dl." for writing, creating a
  // missing one. `callSuffix` is MsgCallSuffix. Codes lines must be unique attributes
  // 1 … attributeCount, at most 250/50 lines, within the records present.
  DiseaseLists(const KnowledgeBase& kb, int diseaseCount, int attributeCount,
               std::string callSuffix);
  // For readers: opens the three list files as they are (a missing one raises 53 and nothing
  // is created) with the codes tables the caller has read and checked with ReadCodesFile.
  // Only the reading members may be used.
  static DiseaseLists OpenForReading(const KnowledgeBase& kb, int diseaseCount, int attributeCount,
                                     std::vector<int> mediumOwners, std::vector<int> longOwners);
  // Re-reads the codes files (after each completed change) with the new counts.
  void Reload(int diseaseCount, int attributeCount);
  // References are checked against diseases 1 … diseaseCount; the editor creating disease
  // DiseaseCount + 1 passes that number before adding its references.
  void SetCounts(int diseaseCount, int attributeCount);

  ListPlace FindSizeClass(int attribute) const;
  // The references of an attribute's list (slots before the first 0).
  std::vector<int16_t> References(int attribute) const;
  // The same into `references` (its storage reused), the record decoded and checked in one
  // pass; returns the list's capacity (20, 80 or 400).
  int ReadReferences(int attribute, std::vector<int16_t>& references) const;
  // The same for a record read already: `record` as its file holds it at `place` (empty
  // past the file's end, a partial record completed with zero bytes).
  int DecodeReferences(const ListPlace& place, std::string_view record,
                       std::vector<int16_t>& references) const;
  ListSlots ReadSlots(int attribute) const;
  // A record of "ds." as it is (its serial record 1201 among them), through the open file.
  std::string ReadShortRecord(int record) const { return short_.Read(record); }

  // Stores `reference` in the attribute's list, moving it up a size when full. Returns the
  // limit message when the reference cannot be stored (it is then not stored).
  std::optional<std::string> AddReference(int attribute, int16_t reference);
  // Removes `reference` (nothing when absent), moving the list down a size at 20 or 80
  // remaining. Returns the limit message when a long list of 80 cannot move down because all
  // "dm." slots are in use; it then stays in its long slot.
  std::optional<std::string> RemoveReference(int attribute, int16_t reference);

  // Replaces `from` by `to` in its slot (the deletion of a disease renumbers the references of
  // the disease that takes the deleted one's number). False, and nothing written, when `from`
  // is absent.
  bool ReplaceReference(int attribute, int16_t from, int16_t to);

  // Frees the medium or long slot of an attribute being deleted (its references are dropped).
  void FreeSlotOf(int attribute);
  // Deleting attribute `a` with `z` the highest number: z's list takes number a (codes line
  // rewritten, or "ds." record z copied to a); "ds." record z is zeroed in every case.
  void RenumberAttribute(int z, int a);

  // Inside a transaction: when it rolls back, the codes tables kept here return to what they
  // were now, as the files do. The lists must outlive the transaction.
  void FollowRollback(platform::FileTransaction& transaction);

  const std::vector<int>& MediumOwners() const { return medium_; }  // line k-1 = owner of slot k
  const std::vector<int>& LongOwners() const { return long_; }
  int MediumSlotCount() const { return static_cast<int>(medium_.size()); }
  int LongSlotCount() const { return static_cast<int>(long_.size()); }

 private:
  enum class Access { kRead, kWrite };
  DiseaseLists(const KnowledgeBase& kb, int diseaseCount, int attributeCount, Access access);
  void CheckCodesAgainstFiles(const std::vector<int>& medium,
                              const std::vector<int>& longOwners) const;
  void RequireWriting() const;
  ListSlots ReadRecord(const ListPlace& place) const;
  void WriteRecord(const ListPlace& place, const ListSlots& slots);
  std::optional<int> AllocateMedium(int attribute, std::string& message);
  void FreeSlot(SizeClass size, int slot);
  void WriteCodes(SizeClass size);
  void CheckReferences(const ListSlots& slots, const ListPlace& place) const;

  const KnowledgeBase* kb_;
  int diseaseCount_;
  int attributeCount_;
  std::string callSuffix_;
  Access access_;
  std::vector<int> medium_;
  std::vector<int> long_;
  // For readers, whose codes tables never change: each attribute's place (index = attribute).
  std::vector<ListPlace> places_;
  mutable std::string record_;  // the reused buffer of ReadReferences
  platform::RandomFile short_;
  platform::RandomFile mediumFile_;
  platform::RandomFile longFile_;
};

// Every attribute's references (index a - 1 for attribute a), read with one pass over each
// list file: the fast path for the workstation's analyses.
std::vector<std::vector<int16_t>> ReadAllDiseaseLists(const KnowledgeBase& kb, int diseaseCount,
                                                      int attributeCount);
// The owners of the codes files, checked as DiseaseLists does.
std::vector<int> ReadCodesFile(const KnowledgeBase& kb, const FileKind& kind, int attributeCount);

}  // namespace zel::knowledge_base
