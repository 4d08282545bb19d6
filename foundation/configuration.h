#pragma once
// Start-up configuration: the data-base name in "spec", the drives file, the colour file, the
// names of program, data and help files, and the start sequence of the programs that are
// started by name (infer, kbmgr, comms, and the patient filer chart).
#include <optional>
#include <string>

#include "foundation/console.h"
#include "platform/drives.h"

namespace zel::foundation {

// The name of a program of the family ("infer", "kbmgr", ...) as another one starts it; empty
// for the launcher.
std::string ProgramName(ProgramId program);

// DataBaseName + the program's name: the file name of a program in the current directory
// (as the launcher starts it).
std::string ProgramBaseName(const std::string& dataBaseName, ProgramId program);
// ProgramDrive + DataBaseName + the program's name.
std::string ProgramFileName(const Configuration& config, ProgramId program);
// drive + base name + DataBaseName, e.g. "B:" + "disease." + "zel".
std::string DataFileName(const std::string& drive, const std::string& baseName,
                         const std::string& dataBaseName);

// Letters and digits, starting with a letter: the only names that make sound file names.
bool IsValidDataBaseName(const std::string& name);
// A letter A-Z or a-z followed by ":".
bool IsDriveText(const std::string& drive);
using platform::DriveNumber;

// Reads the first value of "spec" in the current directory (53 when it is missing).
std::string ReadSpecValue(const platform::Drives& drives);

// The values of a drives file; nothing when it does not hold two drive texts, so that a
// damaged file counts as not configured. Raises what the file system raises.
struct DrivePair {
  std::string programDrive;
  std::string dataBaseDrive;
};
std::optional<DrivePair> ReadDrivesFile(const platform::Drives& drives, const std::string& name);

// The line written into drives files: "A:,B:" or the unconfigured "$,$".
void WriteDrivesFile(const platform::Drives& drives, const std::string& name,
                     const std::string& programDrive, const std::string& dataBaseDrive);

// The colour file line: the two numbers in the numeric print form joined by ",".
std::string ColorFileLine(int foreground, int background);
// The colour file's rule, shared by its reader, the colour menu and the data-base check: two
// whole numbers 0-7, foreground and background, that differ (equal colours hide every text).
bool IsColorNumber(double value);
bool AreColorsUsable(int foreground, int background);
// Foreground and background of a colour file; whatever breaks the rule raises kDamagedFile with
// a sentence naming the file (a missing file raises kFileNotFound).
std::pair<int, int> ReadColorFile(const platform::Drives& drives, const std::string& name);

// Recomputes both drive numbers from the drive texts.
void ComputeDriveNumbers(Configuration& config);

// A start that cannot go on: the message is shown on the normal screen after the terminal is
// restored and the program ends with a non-zero status.
struct FatalStartup {
  std::string message;      // the fatal line as the program shows it
  std::string detail = {};  // the file or device concerned, for standard error; may be empty
};

// The launcher's fatal line: "Error", the number, " in line", the number, "." with both
// numbers in the numeric print form.
std::string FatalErrorLine(int errorNumber, int statementNumber);

// Steps 3 (and the re-entry test of step 4) of the start: reads "spec" and checks the name.
// Raises FatalStartup when "spec" is missing or holds an invalid name.
std::string ReadDataBaseNameAtStart(Console& console);

// Steps 5-9 of the start of infer, kbmgr, comms (and chart): drives file, System
// Configuration Menu when not configured, colour file, the loading message, drive numbers.
// DataBaseName must be set. OwnProgramName is set here (after any re-entry test).
void ConfigureAtStart(Console& console);

// The whole common start (steps 1-9) for a program started anew.
void ReadStartupConfiguration(Console& console);

}  // namespace zel::foundation
