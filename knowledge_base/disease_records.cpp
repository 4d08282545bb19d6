/*
 * Keeps one disease's data in parallel files, each addressed by the disease number: name,
 * attribute list, chain starts, ICD-9-CM code and DRG text. The name record governs the rest, so
 * the readers of the other records ask IsRemovedDisease first and return an empty result without
 * looking at their own file. Attribute lists pass through a two-byte code per entry, encoded and
 * decoded here with AttributeEntry. The writers do no such check: they store what they are given
 * under the number they are given.
 */
#include "knowledge_base/disease_records.h"

#include <stdexcept>

#include "knowledge_base/record_text.h"
#include "platform/system_error.h"

namespace zel::knowledge_base {

// Reads the name record anew on each call, so a caller that uses several readers for one disease
// reads that record once per reader.
bool IsRemovedDisease(const KnowledgeBase& kb, int disease) {
  const std::string name = ReadDiseaseName(kb, disease);
  return name.empty() || name == kRemovedMark;
}

// Makes no removal check: for a removed disease it returns the mark itself, which is what
// IsRemovedDisease compares with.
std::string ReadDiseaseName(const KnowledgeBase& kb, int disease) {
  return TrimField(OpenForReading(kb, files::kDisease).Read(disease));
}

void WriteDiseaseName(const KnowledgeBase& kb, int disease, const std::string& name) {
  OpenForWriting(kb, files::kDisease).Write(disease, name);
}

// Attribute 5 at sensitivity 3, essential, becomes 1201 x 2 + 5 + 12010 = 14417. An entry outside
// the ranges of Encode() throws.
std::string EncodeAttributeList(const std::vector<AttributeEntry>& entries) {
  if (entries.size() > kMaxAttributesPerDisease) {
    throw platform::SystemError(platform::kFieldOverflow, "A disease holds at most 50 attributes");
  }
  // 100 bytes are 50 slots of two. Two blanks read as 8224, the sentinel, so unused slots end the
  // list by themselves; a full list has no sentinel and ends at byte 100.
  std::string record(100, ' ');
  for (size_t i = 0; i < entries.size(); ++i) {
    platform::PutInt16(record, 2 * i, entries[i].Encode());
  }
  return record;
}

// Does no range check, unlike ParseAttributeList. A short record ends the list early, and a single
// odd byte at its end is ignored.
std::vector<AttributeEntry> DecodeAttributeList(const std::string& record) {
  std::vector<AttributeEntry> entries;
  for (size_t offset = 0; offset + 1 < record.size() && offset < 100; offset += 2) {
    const int16_t value = platform::ReadInt16(record, offset);
    if (value == kListSentinel) break;
    entries.push_back(AttributeEntry::Decode(value));
  }
  return entries;
}

std::vector<AttributeEntry> ParseAttributeList(const std::string& record, int disease,
                                               int attributeCount, const std::string& fileName) {
  std::vector<AttributeEntry> entries;
  if (record.empty()) return entries;
  for (size_t offset = 0; offset < 100; offset += 2) {
    const int16_t value = platform::ReadInt16(record, offset);
    if (value == kListSentinel) break;
    // Decoded before the check so that the error can name the attribute.
    const AttributeEntry entry = AttributeEntry::Decode(value);
    // The highest code an editor writes: essential, sensitivity 100%, attribute 1200.
    constexpr int kHighestEntryCode = kEssentialOffset + 1201 * 9 + 1200;
    // The upper bound is needed besides the attribute range: 24021 mod 1201 is 1, so it would
    // otherwise pass as attribute 1. With 300 attributes, 1501 (attribute 300, sensitivity 2) is
    // accepted and 1502 is damage.
    if (value <= 0 || value == kEssentialOffset || value > kHighestEntryCode ||
        entry.attribute < 1 || entry.attribute > attributeCount) {
      ThrowDamaged(fileName, "record " + std::to_string(disease) + " names attribute " +
                                 std::to_string(entry.attribute) + " of " +
                                 std::to_string(attributeCount));
    }
    entries.push_back(entry);
  }
  return entries;
}

std::vector<AttributeEntry> ReadAttributeList(const KnowledgeBase& kb, int disease,
                                              int attributeCount) {
  // Must come before the parsing: a removed disease has the mark in its attribute record, which is
  // not a list of codes.
  if (IsRemovedDisease(kb, disease)) return {};
  return ParseAttributeList(OpenForReading(kb, files::kAttributeList).Read(disease), disease,
                            attributeCount, kb.FileName(files::kAttributeList));
}

void WriteAttributeList(const KnowledgeBase& kb, int disease,
                        const std::vector<AttributeEntry>& entries) {
  // A list that the encoder rejects throws before Write runs, so the stored record stays as it
  // was.
  OpenForWriting(kb, files::kAttributeList).Write(disease, EncodeAttributeList(entries));
}

ChainStarts ReadChainStarts(const KnowledgeBase& kb, int disease) {
  ChainStarts starts{0, 0, 0, 0};
  if (IsRemovedDisease(kb, disease)) return starts;
  const std::string record = OpenForReading(kb, files::kChainStarts).Read(disease);
  const std::string name = kb.FileName(files::kChainStarts);
  // Four fields of four bytes in the order of Chain: predisposing at 0, similar at 4, complication
  // at 8, comment at 12. Renumbering the enumerators would change which field each chain is read
  // from.
  for (size_t i = 0; i < 4; ++i) starts[i] = RecordNumberField(record, 4 * i, name);
  return starts;
}

void WriteChainStarts(const KnowledgeBase& kb, int disease, const ChainStarts& starts) {
  std::string record(16, '\0');
  for (size_t i = 0; i < 4; ++i) PutRecordNumber(record, 4 * i, starts[i]);
  OpenForWriting(kb, files::kChainStarts).Write(disease, record);
}

std::string ReadIcdCode(const KnowledgeBase& kb, int disease) {
  // Without this the removed mark would come back as if it were a code.
  if (IsRemovedDisease(kb, disease)) return "";
  return TrimField(OpenForReading(kb, files::kIcd).Read(disease));
}

void WriteIcdCode(const KnowledgeBase& kb, int disease, const std::string& code) {
  OpenForWriting(kb, files::kIcd).Write(disease, code);
}

std::string ReadDrgText(const KnowledgeBase& kb, int disease) {
  if (IsRemovedDisease(kb, disease)) return "";
  const std::string field = TrimField(OpenForReading(kb, files::kDrg).Read(disease));
  // When there is no blank, find returns npos and substr keeps the whole text.
  return field.substr(0, field.find(' '));
}

void WriteDrgText(const KnowledgeBase& kb, int disease, const std::string& text) {
  OpenForWriting(kb, files::kDrg).Write(disease, text);
}

// The writes are separate; an open Edit makes them one change. The text records of the chains are
// not touched here, just the starts that lead to them.
void WriteRemovedDisease(const KnowledgeBase& kb, int disease) {
  OpenForWriting(kb, files::kDisease).Write(disease, kRemovedMark);
  OpenForWriting(kb, files::kAttributeList).Write(disease, kRemovedMark);
  OpenForWriting(kb, files::kIcd).Write(disease, kRemovedMark);
  OpenForWriting(kb, files::kDrg).Write(disease, kRemovedMark);
  // The starts are binary numbers, so this record gets zeros (no chain) instead of the mark.
  WriteChainStarts(kb, disease, ChainStarts{0, 0, 0, 0});
}

}  // namespace zel::knowledge_base
