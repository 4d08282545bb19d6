#include "foundation/patient_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "foundation/configuration.h"
#include "platform/fatal_exit.h"
#include "platform/files.h"
#include "platform/system_error.h"

namespace zel::foundation {

PatientFileNames PatientFilesOf(const Configuration& config) {
  return {DataFileName(config.DataBaseDrive, "pf.", config.DataBaseName),
          DataFileName(config.DataBaseDrive, "pfdata.", config.DataBaseName),
          config.DataBaseDrive + "pfdata.sav"};
}

std::vector<std::string> ReadPatientLines(const platform::Drives& drives, const std::string& name) {
  std::vector<std::string> lines;
  try {
    platform::TextInput in(drives, name);
    while (!in.AtEnd()) lines.push_back(in.ReadLine());
  } catch (const platform::SystemError& failure) {
    if (failure.number() != platform::kFileNotFound) throw;
  }
  return lines;
}

void WritePatientLines(const platform::Drives& drives, const std::string& name,
                       const std::vector<std::string>& lines) {
  platform::TextOutput out(drives, name, platform::TextMode::kOutput,
                           platform::Privacy::kOwnerOnly);
  for (const std::string& line : lines) out.WriteLine(line);
  out.Close();
}

namespace {

// Writes the lines unless the file already holds exactly what writing them leaves (a reset
// after a run that entered nothing): then it writes and syncs nothing.
void ResetPatientFile(const platform::Drives& drives, const std::string& name,
                      const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";  // as TextOutput::WriteLine
  if (platform::OwnerOnlyFileHolds(drives, name, bytes)) return;
  WritePatientLines(drives, name, lines);
}

}  // namespace

void ResetPatientFiles(const platform::Drives& drives, const Configuration& config) {
  const PatientFileNames names = PatientFilesOf(config);
  ResetPatientFile(drives, names.attributes, {});
  ResetPatientFile(drives, names.data, ReadPatientLines(drives, names.templ));
}

std::vector<std::string> ClearPatientFiles(const platform::Drives& drives,
                                           const Configuration& config) noexcept {
  if (config.DataBaseDrive == "$" || config.DataBaseName.empty()) return {};
  const PatientFileNames names = PatientFilesOf(config);
  std::vector<std::string> notCleared;
  try {
    ResetPatientFile(drives, names.attributes, {});
  } catch (...) {
    notCleared.push_back(names.attributes);
  }
  try {
    ResetPatientFile(drives, names.data, ReadPatientLines(drives, names.templ));
  } catch (...) {
    // The template could not be read or copied (a full disk): at least leave no patient's
    // data behind.
    try {
      ResetPatientFile(drives, names.data, {});
    } catch (...) {
      notCleared.push_back(names.data);
    }
  }
  return notCleared;
}

bool ResetPatientFilesQuietly(const platform::Drives& drives,
                              const Configuration& config) noexcept {
  return ClearPatientFiles(drives, config).empty();
}

namespace {

// A signal handler can reach no object: the one armed reset lives here, prepared so that the
// action only calls open, write, sync and close. It runs for every fatal signal, the crash signals
// included, before the terminal is restored.
constexpr size_t kPathBytes = 4096;
char armedAttributes[kPathBytes];
char armedData[kPathBytes];
char* armedTemplate = nullptr;
size_t armedTemplateSize = 0;
int armedHandle = 0;

void WriteAll(const char* path, const char* bytes, size_t size) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
  if (fd < 0) return;
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written <= 0) break;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  // Synced like every other reset: a quit that finds the files already reset writes and
  // syncs nothing, so a power loss after it must not bring back what they held before.
  ::fdatasync(fd);
  ::close(fd);
}

void ResetOnFatalExit(void*) {
  WriteAll(armedAttributes, "", 0);
  WriteAll(armedData, armedTemplate, armedTemplateSize);
}

bool CopyPath(char* into, const std::string& path) {
  if (path.size() >= kPathBytes) return false;
  std::memcpy(into, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

void ArmPatientResetOnSignals(const platform::Drives& drives, const Configuration& config) {
  DisarmPatientResetOnSignals();
  const PatientFileNames names = PatientFilesOf(config);
  try {
    if (!CopyPath(armedAttributes, drives.Resolve(names.attributes).string()) ||
        !CopyPath(armedData, drives.Resolve(names.data).string())) {
      return;
    }
  } catch (const platform::SystemError&) {
    return;  // names no file can have
  }
  std::string templ;
  try {
    for (const std::string& line : ReadPatientLines(drives, names.templ)) templ += line + "\r\n";
  } catch (const platform::SystemError&) {
    templ.clear();  // without the template the data file is still emptied
  }
  armedTemplate = new char[templ.size() + 1];
  std::memcpy(armedTemplate, templ.data(), templ.size());
  armedTemplateSize = templ.size();
  armedHandle =
      platform::RegisterFatalExitAction(platform::FatalExitStage::kData, ResetOnFatalExit, nullptr);
}

void DisarmPatientResetOnSignals() {
  platform::UnregisterFatalExitAction(armedHandle);
  armedHandle = 0;
  delete[] armedTemplate;
  armedTemplate = nullptr;
  armedTemplateSize = 0;
}

std::string AttributeEntryText(char marker, int attributeNumber, const std::string& wording) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05d", attributeNumber);
  return std::string(1, marker) + digits + wording;
}

}  // namespace zel::foundation
