/*
 * Converts between record bytes and values for the record readers and writers: trims text fields,
 * opens files with their kind's record length, and stores record numbers as 4-byte reals.
 */
#include "knowledge_base/record_text.h"

#include <cmath>

#include "platform/mbf.h"

namespace zel::knowledge_base {

// The view points into the caller's bytes and must not outlive them; blanks and zero bytes before
// the last other character stay.
std::string_view TrimmedField(std::string_view field) {
  size_t end = field.size();
  while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
  return field.substr(0, end);
}

std::string TrimField(std::string_view field) {
  return std::string(TrimmedField(field));
}

platform::RandomFile OpenForReading(const KnowledgeBase& kb, const FileKind& kind) {
  return platform::OpenExistingRandomFile(kb.drives(), kb.FileName(kind), kind.recordLength);
}

platform::RandomFile OpenForWriting(const KnowledgeBase& kb, const FileKind& kind) {
  return platform::RandomFile(kb.drives(), kb.FileName(kind), kind.recordLength);
}

long RecordNumberField(const std::string& record, size_t offset, const std::string& fileName) {
  return RecordNumberField(std::string_view(record), offset, fileName);
}

long RecordNumberField(std::string_view record, size_t offset, const std::string& fileName) {
  // A record too short for the field counts as 0, which chain readers take as the end.
  if (record.size() < offset + 4) return 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(record.data() + offset);
  const float value = platform::FromMbf(bytes);
  const long number = platform::RecordNumberFromReal(value);
  // A stored 7.25 is damage, being more than 0.1 from any whole number.
  if (number < 0 || number > 16777215 || std::fabs(value - static_cast<float>(number)) > 0.1f) {
    ThrowDamaged(fileName, "it holds a record number that is not a whole number");
  }
  return number;
}

// The record must already hold offset + 4 bytes, as they are overwritten in place.
void PutRecordNumber(std::string& record, size_t offset, long number) {
  const auto bytes = platform::ToMbf(static_cast<float>(number));
  for (size_t i = 0; i < 4; ++i) record[offset + i] = static_cast<char>(bytes[i]);
}

}  // namespace zel::knowledge_base
