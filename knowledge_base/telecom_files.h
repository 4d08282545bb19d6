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

}  // namespace zel::knowledge_base
