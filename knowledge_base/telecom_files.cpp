/*
 * Keeps the settings, telephone directory and log-on files by turning values into fixed-width
 * fields and back. Encoding cuts or pads each field to its width, so that decoding can find it by
 * offset alone. The settings and the log-on names are replaced as whole files, while a telephone
 * entry is written as a single record. Missing directories read as empty, but missing settings or
 * a missing sequence are errors.
 */
#include "knowledge_base/telecom_files.h"

#include <algorithm>

#include "knowledge_base/record_text.h"
#include "platform/files.h"

namespace zel::knowledge_base {

namespace {

// Gives exactly `width` characters: "300" in a field of 4 becomes "300 ", and a longer value loses
// its end.
std::string Fitted(const std::string& value, int width) {
  std::string field = value.substr(0, static_cast<size_t>(width));
  field.resize(static_cast<size_t>(width), ' ');
  return field;
}

// The cut comes first, so the number of blanks cannot fall below zero; "5551234" in 32 gets 25 of
// them.
std::string RightAligned(const std::string& value, int width) {
  const std::string field = value.substr(0, static_cast<size_t>(width));
  return std::string(static_cast<size_t>(width) - field.size(), ' ') + field;
}

// The order must match kComWidths, since the encoder and the decoder pair the two by index;
// modemInit, at index 6, gets 29 characters.
std::string* Field(CommSettings& settings, int index) {
  std::string* fields[kComFields] = {
      &settings.port,     &settings.baud,        &settings.parity,    &settings.dataBits,
      &settings.stopBits, &settings.lineOptions, &settings.modemInit, &settings.phoneType,
      &settings.duplex,   &settings.escapeCode};
  return fields[index];
}

}  // namespace

std::string LogonSequenceFileName(const KnowledgeBase& kb, int sequence) {
  return kb.DataBaseDrive + "logon" + std::to_string(sequence) + "." + kb.DataBaseName;
}

std::string EncodeCommSettings(const CommSettings& settings) {
  // Field hands out pointers to non-const strings, hence the copy of the const settings.
  CommSettings copy = settings;
  std::string record;
  // The ten widths add up to 73, the record length of "com."; the two must change together.
  for (int i = 0; i < kComFields; ++i) record += Fitted(*Field(copy, i), kComWidths[i]);
  return record;
}

CommSettings DecodeCommSettings(const std::string& record) {
  CommSettings settings;
  // Offset of the current field: port at 0, baud rate at 5, parity at 9. Fields that start past
  // the end of a short record come out empty.
  size_t at = 0;
  for (int i = 0; i < kComFields; ++i) {
    const size_t width = static_cast<size_t>(kComWidths[i]);
    *Field(settings, i) = at < record.size() ? TrimField(record.substr(at, width)) : std::string();
    at += width;
  }
  return settings;
}

CommSettings ReadCommSettings(const KnowledgeBase& kb) {
  const std::string name = kb.FileName(files::kComSettings);
  const std::string record = OpenForReading(kb, files::kComSettings).Read(1);
  // Checked here because DecodeCommSettings accepts a short record and would give empty settings.
  if (static_cast<int>(record.size()) != files::kComSettings.recordLength)
    ThrowDamaged(name, "it holds no 73-byte record");
  return DecodeCommSettings(record);
}

void WriteCommSettings(const KnowledgeBase& kb, const CommSettings& settings) {
  platform::WriteWholeFile(kb.drives(), kb.FileName(files::kComSettings),
                           EncodeCommSettings(settings));
}

std::string PortDeviceText(const CommSettings& settings) {
  // No comma is put before lineOptions, which brings its own, as in ",RS,CS0"; when it is empty
  // the text ends with the stop bits.
  return settings.port + settings.baud + "," + settings.parity + "," + settings.dataBits + "," +
         settings.stopBits + settings.lineOptions;
}

bool IsFreeTelephoneRecord(const TelephoneRecord& record) {
  // The test for an empty name must come first, since the next one looks at its first character.
  return record.name.empty() || record.name[0] == '-';
}

std::vector<TelephoneRecord> ReadTelephoneDirectory(const KnowledgeBase& kb) {
  // All 45 entries exist from the start with empty names, so those the file does not reach count
  // as free.
  std::vector<TelephoneRecord> records(kTelephoneRecords);
  const std::string name = kb.FileName(files::kTelephoneDirectory);
  if (!platform::FileExists(kb.drives(), name)) return records;
  const platform::RandomFile file = OpenForReading(kb, files::kTelephoneDirectory);
  std::string record;
  for (int r = 1; r <= kTelephoneRecords && r <= file.RecordCount(); ++r) {
    file.ReadInto(r, record);
    // Record 1 goes to index 0. Both parts keep their padding, so a caller wanting the bare text
    // must trim it.
    records[static_cast<size_t>(r - 1)] = {record.substr(0, kTelephoneNameWidth),
                                           record.substr(kTelephoneNameWidth)};
  }
  return records;
}

std::string EncodeTelephoneRecord(const std::string& name, const std::string& number) {
  return Fitted(name, kTelephoneNameWidth) + RightAligned(number, kTelephoneNumberWidth);
}

void WriteTelephoneRecord(const KnowledgeBase& kb, int position, const std::string& name,
                          const std::string& number) {
  OpenForWriting(kb, files::kTelephoneDirectory)
      .Write(position, EncodeTelephoneRecord(name, number));
}

std::vector<std::string> ReadLogonNames(const KnowledgeBase& kb) {
  std::vector<std::string> names;
  const std::string name = kb.FileName(files::kLogonNames);
  if (!platform::FileExists(kb.drives(), name)) return names;
  const platform::RandomFile file = OpenForReading(kb, files::kLogonNames);
  for (int r = 1; r <= kLogonRecords && r <= file.RecordCount(); ++r) {
    const std::string record = file.Read(r);
    // Names behind the first "-" record are not read, even if the file holds some.
    if (record.empty() || record[0] == '-') break;
    // Single blanks inside a name survive. The trim matters for a 29-character name, whose one
    // padding blank is no double blank.
    names.push_back(TrimField(record.substr(0, record.find("  "))));
  }
  return names;
}

void WriteLogonNames(const KnowledgeBase& kb, const std::vector<std::string>& names) {
  std::string bytes;
  for (int r = 1; r <= kLogonRecords; ++r) {
    // Always 15 records, 450 bytes: names past the fifteenth are dropped, and unused records get
    // the "-" that ends the list on reading.
    const bool used = r <= static_cast<int>(names.size());
    bytes +=
        Fitted(used ? names[static_cast<size_t>(r - 1)] : "-", files::kLogonNames.recordLength);
  }
  platform::WriteWholeFile(kb.drives(), kb.FileName(files::kLogonNames), bytes,
                           platform::Privacy::kOwnerOnly);
}

std::string ReadLogonSequence(const KnowledgeBase& kb, int sequence) {
  std::string text = platform::ReadWholeFile(kb.drives(), LogonSequenceFileName(kb, sequence));
  const size_t end = text.find(kLogonEnd);
  // Keeps the ending character itself: found at index 4, it leaves five characters.
  if (end != std::string::npos) text.resize(end + 1);
  return text;
}

void WriteLogonSequence(const KnowledgeBase& kb, int sequence, const std::string& recorded) {
  // The text is stored as given; no ending character is added here.
  platform::WriteWholeFile(kb.drives(), LogonSequenceFileName(kb, sequence), recorded,
                           platform::Privacy::kOwnerOnly);
}

}  // namespace zel::knowledge_base
