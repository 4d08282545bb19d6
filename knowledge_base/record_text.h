#pragma once
// Small helpers shared by the record readers and writers.
#include <string>
#include <string_view>

#include "knowledge_base/location.h"
#include "platform/files.h"

namespace zel::knowledge_base {

// A text field as read: trailing blanks (and the zero bytes of a never-written record) dropped.
std::string TrimField(std::string_view field);
// The same as a view of `field`.
std::string_view TrimmedField(std::string_view field);

// Opens a file of the set for one record access. Readers use an existing file (53 when it is
// missing); writers create it when needed.
platform::RandomFile OpenForReading(const KnowledgeBase& kb, const FileKind& kind);
platform::RandomFile OpenForWriting(const KnowledgeBase& kb, const FileKind& kind);

// A record number stored as a real: whole (within 0.1), 0 … 16777215; else damage.
long RecordNumberField(const std::string& record, size_t offset, const std::string& fileName);
long RecordNumberField(std::string_view record, size_t offset, const std::string& fileName);
void PutRecordNumber(std::string& record, size_t offset, long number);

}  // namespace zel::knowledge_base
