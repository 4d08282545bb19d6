// "teldir." as the telephone directory reads it on every entry: 45 records whatever the file
// holds, each within its widths, and the dial command of every number: "ATDT " or "ATDP "
// and the number without control characters. A record written back reads back as the same
// stored record.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "knowledge_base/telecom_files.h"
#include "platform/system_error.h"
#include "telecom/directory/telephone_directory.h"

namespace kb = zel::knowledge_base;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = zel::fuzz::EmptyDirectory("teldir");
  static const zel::platform::Drives drives(dir);
  static const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
  zel::fuzz::PutFile(dir / "teldir.zel", zel::fuzz::Bytes(data, size));
  std::vector<kb::TelephoneRecord> records;
  try {
    records = kb::ReadTelephoneDirectory(base);
  } catch (const zel::platform::SystemError&) {
    return 0;
  }
  if (records.size() != kb::kTelephoneRecords) std::abort();
  for (const kb::TelephoneRecord& record : records) {
    if (record.name.size() > kb::kTelephoneNameWidth) std::abort();
    if (record.number.size() > kb::kTelephoneNumberWidth) std::abort();
    if (kb::IsFreeTelephoneRecord(record)) continue;
    for (const char* type : {"1", "2"}) {
      const std::string dial = zel::telecom::DialCommandFor(record.number, type);
      if (dial.rfind(type[0] == '1' ? "ATDT " : "ATDP ", 0) != 0) std::abort();
      for (const char c : dial)
        if (static_cast<unsigned char>(c) < 32 || c == 127) std::abort();
    }
  }
  const kb::TelephoneRecord first = records.front();
  try {
    kb::WriteTelephoneRecord(base, 1, first.name, first.number);
    const kb::TelephoneRecord again = kb::ReadTelephoneDirectory(base).front();
    // A record the file did not hold reads as empty, a written one blank-padded: the same
    // record either way, as stored.
    if (kb::EncodeTelephoneRecord(again.name, again.number) !=
        kb::EncodeTelephoneRecord(first.name, first.number))
      std::abort();
  } catch (const zel::platform::SystemError&) {
  }
  return 0;
}
