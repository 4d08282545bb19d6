#pragma once
// The capture file (file 2 of command mode): received bytes as they came, created owner-only.
// Appending and a new file are written in place; overwriting writes a temporary file beside
// the old one that replaces it when the capture ends, so a failed capture never loses the
// file it was to replace.
// A write that fails (a full disk) keeps what it could not write: Resume writes on from the
// last byte written, so nothing is lost or written twice.
#include <filesystem>
#include <string>

#include "platform/drives.h"

namespace zel::telecom {

class CaptureFile {
 public:
  // Raises SystemError when the file cannot be made.
  CaptureFile(const platform::Drives& drives, const std::string& pcName, bool append);
  ~CaptureFile();  // closes (and puts an overwrite in place) without raising
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;

  // Writes `bytes` after everything not yet written; raises SystemError (61 when the disk is
  // full) with the rest kept.
  void Write(const std::string& bytes);
  // Writes what a failure left; raises again when it still cannot.
  void Resume() { Write({}); }
  // Drops what a failure left (the write is given up) and closes.
  void Abandon();
  // Ends the capture: the rest written (raises when it cannot; the rest is then kept), the
  // file closed and, when overwriting, put in place.
  void Close();

  const std::string& Name() const { return name_; }
  size_t Unwritten() const { return unwritten_.size(); }
  bool IsOpen() const { return fd_ >= 0; }

 private:
  void Finish();

  const platform::Drives& drives_;
  std::string name_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;  // empty when appending
  int fd_ = -1;
  std::string unwritten_;
};

}  // namespace zel::telecom
