#pragma once
// The file operations of the system: sequential text files and fixed-record random files.
// Every failure raises SystemError with the system's error number.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"

namespace zel::platform {

enum class Privacy { kNormal, kOwnerOnly };  // owner-only for files holding patient data

// Reads a text file: lines ended by CR LF or LF, a missing last line end and a trailing
// Ctrl-Z accepted.
class TextInput {
 public:
  TextInput(const Drives& drives, const std::string& pcName);  // 53 when missing
  bool AtEnd() const { return pos_ >= data_.size(); }
  // One comma-separated value: blanks around it trimmed, double quotes honoured.
  // A value ends at a comma or a line end.
  std::string ReadValue();
  double ReadNumber();  // a value read as NumericValue
  // The rest of the current line.
  std::string ReadLine();
  // The same as a view of the file's bytes, valid as long as this input.
  std::string_view ReadLineView();

 private:
  // Where the value from the current position ends: at a quote, CR or LF for a quoted one,
  // at a comma, CR or LF otherwise, or at the end.
  size_t EndOfValue(bool quoted) const;
  std::string data_;
  size_t pos_ = 0;
};

enum class TextMode { kOutput, kAppend };

// Writes a text file. kOutput writes to a temporary file renamed into place by Close(), so a
// crash never leaves half a file; kAppend appends in place.
class TextOutput {
 public:
  TextOutput(const Drives& drives, const std::string& pcName, TextMode mode = TextMode::kOutput,
             Privacy privacy = Privacy::kNormal);
  ~TextOutput();  // without Close() an output file is abandoned and the old one stays
  void Write(const std::string& text);      // as is
  void WriteLine(const std::string& text);  // text + CR LF
  // Values joined by ",", numbers in the numeric print form, a CR LF at the end.
  void WriteNumbers(const std::vector<double>& values);
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A random file of fixed-length records numbered from 1.
class RandomFile {
 public:
  RandomFile(const Drives& drives, const std::string& pcName, int recordLength,
             Privacy privacy = Privacy::kNormal);  // created when missing, as BASIC does
  // An existing file only: a missing one (or one that is no regular file) raises 53.
  struct ExistingOnly {};
  RandomFile(const Drives& drives, const std::string& pcName, int recordLength, ExistingOnly);
  ~RandomFile();
  RandomFile(RandomFile&&) noexcept;
  RandomFile& operator=(RandomFile&&) noexcept;
  int RecordLength() const;
  long RecordCount() const;  // whole records present
  // The whole records the file held when an existing file was opened, without another look;
  // otherwise as RecordCount.
  long RecordCountAtOpen() const;
  // Reading past the end gives a record of zero bytes.
  std::string Read(long recordNumber) const;
  // The same into `record`, whose storage is reused from one read to the next.
  void ReadInto(long recordNumber, std::string& record) const;
  // Writes a whole record; shorter data is padded with blanks, longer data is an error.
  void Write(long recordNumber, const std::string& data);

 private:
  // An existing file opened under its exact name, when that finds a plain file (no link): its
  // one fstat also gives the size. False when the full resolution must decide.
  bool OpenExactName(const Drives& drives, const std::string& pcName, int recordLength);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Opens a random file for reading only; a missing file raises 53 instead of being created.
RandomFile OpenExistingRandomFile(const Drives& drives, const std::string& pcName,
                                  int recordLength);

bool FileExists(const Drives& drives, const std::string& pcName);
void RemoveFile(const Drives& drives, const std::string& pcName);
void RenameFile(const Drives& drives, const std::string& from, const std::string& to);
// Writes a whole file's bytes through a temporary file and a rename.
void WriteWholeFile(const Drives& drives, const std::string& pcName, const std::string& bytes,
                    Privacy privacy = Privacy::kNormal);
std::string ReadWholeFile(const Drives& drives, const std::string& pcName);
// True when writing `bytes` owner-only (WriteWholeFile, a TextOutput) would leave `pcName`
// exactly as it is: a plain file of this user with one name and no link, readable and writable
// by its owner alone, holding those bytes. Anything else, a failure to look included, is
// false, and the file is to be written.
bool OwnerOnlyFileHolds(const Drives& drives, const std::string& pcName,
                        const std::string& bytes) noexcept;
// At most `maxBytes` bytes of a file from `offset` on (nothing past the end).
std::string ReadFileFrom(const Drives& drives, const std::string& pcName, int64_t offset,
                         size_t maxBytes = SIZE_MAX);

// Little-endian 16-bit integers inside records.
inline int16_t ReadInt16(const std::string& record, size_t offset) {
  return static_cast<int16_t>(static_cast<uint8_t>(record[offset]) |
                              (static_cast<uint8_t>(record[offset + 1]) << 8));
}
inline void PutInt16(std::string& record, size_t offset, int16_t value) {
  record[offset] = static_cast<char>(value & 0xFF);
  record[offset + 1] = static_cast<char>((static_cast<uint16_t>(value) >> 8) & 0xFF);
}

// Directory listing by a pattern with the PC's wildcard rules ("B:*.*", "C:DIS?ASE.*"):
// the names (upper-case 8.3 form when they fit) in name order; hidden and temporary files
// are left out.
std::vector<std::string> ListDirectory(const Drives& drives, const std::string& pattern);

}  // namespace zel::platform
