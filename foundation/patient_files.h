#pragma once
// The hand-over files of the patient filer on the data base drive: "pf." (attributes handed to
// the workstation, one text-form entry a line), "pfdata." (the 24 patient items printed on
// reports) and its template "pfdata.sav". Files holding patient data are readable by their
// owner only.
#include <string>
#include <vector>

#include "foundation/console.h"

namespace zel::foundation {

constexpr int kPatientItemCount = 24;

struct PatientFileNames {
  std::string attributes;  // DataBaseDrive + "pf." + DataBaseName
  std::string data;        // DataBaseDrive + "pfdata." + DataBaseName
  std::string templ;       // DataBaseDrive + "pfdata.sav"
};
PatientFileNames PatientFilesOf(const Configuration& config);

// The lines of a text file read whole (commas included); nothing when it is missing.
std::vector<std::string> ReadPatientLines(const platform::Drives& drives, const std::string& name);
// Writes the lines, owner-only.
void WritePatientLines(const platform::Drives& drives, const std::string& name,
                       const std::vector<std::string>& lines);

// Empties "pf." and rewrites "pfdata." as a copy of "pfdata.sav" (empty when the template is
// missing), so that no patient's data outlives the run. A file that already holds exactly
// what its reset would leave (OwnerOnlyFileHolds) is not written again. Raises the file
// system's failures.
void ResetPatientFiles(const platform::Drives& drives, const Configuration& config);
// The same without raising anything: "pfdata." is emptied when the template cannot be read
// or copied. Returns the names (with their drive) of the files that still could not be
// cleared and may hold the patient's data; empty when both were.
std::vector<std::string> ClearPatientFiles(const platform::Drives& drives,
                                           const Configuration& config) noexcept;
// For the ways out that can no longer report anything (fatal paths, signals): false when a
// file could not be cleared.
bool ResetPatientFilesQuietly(const platform::Drives& drives, const Configuration& config) noexcept;

// Arms a reset of the hand-over files for the ends that run no code of the program: when the
// process is ended by a signal (SIGHUP, SIGTERM, SIGINT, SIGQUIT, and a crash: SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT), "pf." is emptied and "pfdata." gets the template's lines
// (read now), before the terminal is restored. One reset is armed per process; arming again
// replaces it.
void ArmPatientResetOnSignals(const platform::Drives& drives, const Configuration& config);
void DisarmPatientResetOnSignals();

// One entered attribute in its text form: marker ("*", "+" or "-"), the number as five digits,
// the wording.
std::string AttributeEntryText(char marker, int attributeNumber, const std::string& wording);

}  // namespace zel::foundation
