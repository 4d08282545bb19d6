#pragma once
// The per-disease records: name, attribute list, chain starts, ICD-9-CM code, DRG text.
// A disease whose name record is "$" (removed) or empty has no attributes, chains, DRG or
// ICD-9-CM code for every reader here.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "knowledge_base/location.h"

namespace zel::knowledge_base {

inline constexpr int16_t kListSentinel = 8224;  // two blanks
inline constexpr int kMaxAttributesPerDisease = 50;
inline constexpr int kEssentialOffset = 12010;

struct AttributeEntry {
  int attribute = 0;    // 1-1200
  int sensitivity = 0;  // 1-10 (10 %-100 %)
  bool essential = false;

  // 1201 x (sensitivity - 1) + attribute (+ 12010 when essential); attribute 1018 at
  // sensitivity 7 is always stored essential, since its plain value is the sentinel.
  int16_t Encode() const;
  static AttributeEntry Decode(int16_t value);
  bool operator==(const AttributeEntry&) const = default;
};

// Inline: the check and the analyses decode every entry of every disease.
inline int16_t AttributeEntry::Encode() const {
  if (attribute < 1 || attribute > kMaxAttributes || sensitivity < 1 || sensitivity > 10) {
    throw std::out_of_range("attribute entry out of range");
  }
  int value = 1201 * (sensitivity - 1) + attribute;
  // The plain value 8224 would read as the end of the list.
  if (essential || value == kListSentinel) value += kEssentialOffset;
  return static_cast<int16_t>(value);
}

inline AttributeEntry AttributeEntry::Decode(int16_t value) {
  AttributeEntry entry;
  entry.attribute = value % 1201;
  entry.sensitivity = (value % kEssentialOffset) / 1201 + 1;
  entry.essential = value > kEssentialOffset;
  return entry;
}

// The removed-record mark written by the editor's deletion.
inline constexpr const char* kRemovedMark = "$";

// True when the name record of `disease` is "$" or blank (or past the file's end).
bool IsRemovedDisease(const KnowledgeBase& kb, int disease);

std::string ReadDiseaseName(const KnowledgeBase& kb, int disease);  // trailing blanks dropped
void WriteDiseaseName(const KnowledgeBase& kb, int disease, const std::string& name);

// Entries before the first sentinel; every attribute number must lie in 1 … attributeCount.
std::vector<AttributeEntry> ReadAttributeList(const KnowledgeBase& kb, int disease,
                                              int attributeCount);
// The entries of one "attribin." record as ReadAttributeList checks them (for callers that
// keep the file open across many diseases).
std::vector<AttributeEntry> ParseAttributeList(const std::string& record, int disease,
                                               int attributeCount, const std::string& fileName);
// At most 50 entries; the record is padded with blanks.
void WriteAttributeList(const KnowledgeBase& kb, int disease,
                        const std::vector<AttributeEntry>& entries);
// The record bytes themselves (for fixtures and for the tool's checks).
std::string EncodeAttributeList(const std::vector<AttributeEntry>& entries);
std::vector<AttributeEntry> DecodeAttributeList(const std::string& record);

enum class Chain { kPredisposing = 0, kSimilar = 1, kComplication = 2, kComment = 3 };
using ChainStarts = std::array<long, 4>;  // 0 = no chain; indexed by Chain

ChainStarts ReadChainStarts(const KnowledgeBase& kb, int disease);
void WriteChainStarts(const KnowledgeBase& kb, int disease, const ChainStarts& starts);

std::string ReadIcdCode(const KnowledgeBase& kb, int disease);  // "" for a removed disease
void WriteIcdCode(const KnowledgeBase& kb, int disease, const std::string& code);
std::string ReadDrgText(const KnowledgeBase& kb, int disease);  // up to the first blank
void WriteDrgText(const KnowledgeBase& kb, int disease, const std::string& text);

// Writes the removed mark into "disease.", "attribin.", "icd9cm.", "drg." and zero starts
// into "dispoint." for record `disease`.
void WriteRemovedDisease(const KnowledgeBase& kb, int disease);

inline constexpr const char* kDefaultIcdCode = "000.00";
inline constexpr const char* kDefaultDrgText = "470";

}  // namespace zel::knowledge_base
