#pragma once
// The telecommunications program's files beside the data base: the port settings ("com."), the
// telephone directory ("teldir."), the log-on directory ("logonnam.") and the recorded log-on
// sequences ("logon" + n + ".").
#include <string>
#include <vector>

#include "knowledge_base/location.h"

namespace zel::knowledge_base {

namespace files {
inline constexpr FileKind kComSettings{"com.", DriveRole::kProgram, Organisation::kRandom, 73};
inline constexpr FileKind kTelephoneDirectory{"teldir.", DriveRole::kData, Organisation::kRandom,
                                              62};
inline constexpr FileKind kLogonNames{"logonnam.", DriveRole::kData, Organisation::kRandom, 30};
inline constexpr FileKind kTelecommunications[] = {kComSettings, kTelephoneDirectory, kLogonNames};
}  // namespace files

// "com." record 1: ten blank-padded fields (port, baud rate, parity, data bits, stop bits,
// line-signal options, modem initialization, phone type, duplex, escape code).
inline constexpr int kComFields = 10;
inline constexpr int kComWidths[kComFields] = {5, 4, 1, 1, 1, 29, 29, 1, 1, 1};
// "teldir.": 45 records of a 30-character name and a 32-character number aligned right.
inline constexpr int kTelephoneRecords = 45;
inline constexpr int kTelephoneNameWidth = 30;
inline constexpr int kTelephoneNumberWidth = 32;
// "logonnam.": 15 records of a 30-character name; a name beginning with "-" ends either list.
inline constexpr int kLogonRecords = 15;
// A log-on sequence: one character a record, ended by character 26.
inline constexpr int kLogonSequenceRecordLength = 1;

// DataBaseDrive + "logon" + n + "." + DataBaseName.
std::string LogonSequenceFileName(const KnowledgeBase& kb, int sequence);

// The ten settings of "com." as comms holds them: trailing blanks gone, the two long fields
// (line-signal options, modem initialization) empty when they begin with a blank.
struct CommSettings {
  std::string port;         // "COM1:"
  std::string baud;         // "1200"
  std::string parity;       // "N"
  std::string dataBits;     // "8"
  std::string stopBits;     // "1"
  std::string lineOptions;  // ",RS,CS0,DS0,CD0"
  std::string modemInit;    // "ATE1V1Q0"
  std::string phoneType;    // "1" touch-tone, "2" dial
  std::string duplex;       // "1" full, "2" half
  std::string escapeCode;   // "+"; empty: no escape sequence
  bool operator==(const CommSettings&) const = default;
};

// The 73-byte record and back. Decoding drops only trailing blanks (and the zero bytes of a
// record never written), so an initialization string with blanks inside stays whole; longer
// values are cut to their fields' widths by the encoding.
std::string EncodeCommSettings(const CommSettings& settings);
CommSettings DecodeCommSettings(const std::string& record);
// Reads record 1 of "com." (53 when the file is missing; kDamagedFile without a whole record).
CommSettings ReadCommSettings(const KnowledgeBase& kb);
// Replaces "com." with the record, through a temporary file.
void WriteCommSettings(const KnowledgeBase& kb, const CommSettings& settings);
// The serial device text the port is opened from: port name + baud rate + "," + parity + ","
// + data bits + "," + stop bits + line-signal options ("COM1:1200,N,8,1,RS,CS0,DS0,CD0").
std::string PortDeviceText(const CommSettings& settings);

// One record of "teldir." as stored: the 30-character name and the 32-character number,
// blank-padded (the number right-aligned).
struct TelephoneRecord {
  std::string name;
  std::string number;
};
// A name beginning with "-" marks a free record; so does a record the file does not hold.
bool IsFreeTelephoneRecord(const TelephoneRecord& record);
// All 45 records; a missing file is an empty directory.
std::vector<TelephoneRecord> ReadTelephoneDirectory(const KnowledgeBase& kb);
// Writes record `position` (1-45): the name left-aligned, the number right-aligned, each cut
// to its width.
void WriteTelephoneRecord(const KnowledgeBase& kb, int position, const std::string& name,
                          const std::string& number);
// The record's bytes, as WriteTelephoneRecord stores them.
std::string EncodeTelephoneRecord(const std::string& name, const std::string& number);

// The names of the log-on sequences (at most 15), each cut at its first double blank; the
// list ends at a name beginning with "-", at a record the file does not hold, or after 15.
// A missing file is an empty list.
std::vector<std::string> ReadLogonNames(const KnowledgeBase& kb);
// Replaces "logonnam." with the names and "-" records after them, owner-only (the names go
// with the sequences, which hold passwords), through a temporary file.
void WriteLogonNames(const KnowledgeBase& kb, const std::vector<std::string>& names);
// Sequence n's recorded text up to and with its ending character 26, or the whole file when
// it holds none (53 when the file is missing).
std::string ReadLogonSequence(const KnowledgeBase& kb, int sequence);
// Replaces sequence n's file with `recorded`, owner-only, through a temporary file.
void WriteLogonSequence(const KnowledgeBase& kb, int sequence, const std::string& recorded);
inline constexpr char kLogonEnd = 26;

}  // namespace zel::knowledge_base
