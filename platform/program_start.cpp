/*
 * Finds the executable behind a program name and collects what the previous program handed over.
 * ResolveProgramFile first has ProgramFilePath turn the name into a host path, then reads the
 * file's first line to see whether it points to another executable, and checks that the result can
 * be run. The handover is separate: it is read once and then discarded.
 */
#include "platform/program_start.h"

#include <unistd.h>

#include <cctype>
#include <fstream>

#include "platform/system_error.h"
#include "platform/terminal/handover_transport.h"

namespace zel::platform {

std::optional<Handover> TakeHandover() {
  std::optional<terminal::HandoverRecord> record = terminal::PeekHandover();
  // Comes after the peek, which has already returned the record; discarding first would lose it.
  terminal::DiscardHandover();
  if (!record) return std::nullopt;
  return std::move(record->handover);
}

namespace {
constexpr char kPointerMark[] = "#!zel ";
// Bounds the read, since a binary executable may have no newline for a long way.
constexpr size_t kMaxFirstLine = 4096;

std::string FirstLine(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  char c;
  while (line.size() < kMaxFirstLine && in.get(c) && c != '\n') line += c;
  // Without this a pointer file with CR LF endings would name a path ending in a carriage return.
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
    line.pop_back();
  }
  return line;
}
bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}
}  // namespace

std::filesystem::path ProgramFilePath(const Drives& drives, const std::string& pcName) {
  namespace fs = std::filesystem;
  fs::path directory = drives.WorkingDirectory();
  std::string name = pcName;
  // "C:zelinfer" looks for "zelinfer" in the directory of drive C; a name without a drive uses the
  // working directory.
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    directory = drives.DriveDirectory(name[0]);
    name = name.substr(2);
  }
  // Refusing separators and dot names keeps the lookup inside the chosen directory.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\:") != std::string::npos) {
    throw SystemError(kBadFileName, "Bad file name: " + pcName);
  }
  std::error_code error;
  fs::path exact = directory / name;
  // An exact match wins over one differing in case. symlink_status does not follow links, so a
  // dangling link is found here too and ResolveProgramFile then reports it as missing.
  if (fs::exists(fs::symlink_status(exact, error))) return exact;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    if (EqualIgnoringCase(entry.path().filename().string(), name)) return entry.path();
  }
  // Nothing matched: the path is returned anyway, and the caller must check that it exists.
  return exact;
}

std::filesystem::path ResolveProgramFile(const Drives& drives, const std::string& pcName) {
  const std::filesystem::path file = ProgramFilePath(drives, pcName);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw SystemError(kFileNotFound, "program file not found: " + pcName);
  }
  const std::string line = FirstLine(file);
  std::filesystem::path executable = file;
  // The size less one leaves out the terminating null, so "#!zel /opt/app" yields "/opt/app".
  if (line.compare(0, sizeof kPointerMark - 1, kPointerMark) == 0) {
    executable = line.substr(sizeof kPointerMark - 1);
    if (!executable.is_absolute()) {
      throw SystemError(kPathAccessError, "program file " + pcName + " names no absolute path");
    }
    if (!std::filesystem::is_regular_file(executable, error)) {
      throw SystemError(kFileNotFound, "program not found: " + executable.string());
    }
  }
  if (::access(executable.c_str(), X_OK) != 0) {
    throw SystemError(kPathAccessError, "program cannot be run: " + executable.string());
  }
  return executable;
}

}  // namespace zel::platform
